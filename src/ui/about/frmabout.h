#pragma once
// The About box: the program's version and the choice whether the box
// appears at every start. The choice lives in GlobalState::ViewAbout while
// the box is open and goes back into bcdv.mdb when it closes, however it is
// closed.

#include <QWidget>

#include <memory>

namespace Ui {
class frmAbout;
}

namespace gu {

struct AppContext;
class MDIForm1;

class frmAbout : public QWidget {
    Q_OBJECT

public:
    explicit frmAbout(AppContext& context, QWidget* parent = nullptr);
    ~frmAbout() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void check1Click(bool ticked);
    void saveViewAbout();
    // The box's size is its outer size, frame included.
    void fitFrame();

    AppContext& context_;
    std::unique_ptr<Ui::frmAbout> ui_;
};

// Start-up's About check: reads ViewAbout from bcdv.mdb into the global
// state and, when it is true, places and shows the About box under the busy
// pointer. When the preference cannot be read, ViewAbout is left as it is
// (unset at start-up) and nothing is shown or said.
void ViewAboutCheck(MDIForm1& main);

}  // namespace gu
