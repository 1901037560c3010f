#pragma once
// One spin button with an up half (top) and a down half (bottom). It never
// takes the focus, so pressing it leaves the focus where the window wants it.
// Promoted widget: header "spinbutton.h", class gu::SpinButton.

#include <QWidget>

namespace gu {

class SpinButton : public QWidget {
    Q_OBJECT

public:
    explicit SpinButton(QWidget* parent = nullptr);

    // The field the button steps: Up and Down in it do what a press of the
    // upper and lower half does, the focus staying in the field.
    void setField(QWidget* field);

    QRect upRect() const;
    QRect downRect() const;
    QSize sizeHint() const override;

signals:
    void spinUp();
    void spinDown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Half { None, Up, Down };
    Half pressed_ = Half::None;
    QWidget* field_ = nullptr;
};

}  // namespace gu
