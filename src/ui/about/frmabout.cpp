#include "ui/about/frmabout.h"

#include "ui_frmabout.h"

#include "store/aboutpreference.h"
#include "ui/controls/busyguard.h"
#include "ui/controls/controlnames.h"
#include "ui/controls/messageservice.h"
#include "ui/controls/twips.h"
#include "ui/context/appcontext.h"
#include "ui/context/globalstate.h"
#include "ui/shell/mdiform1.h"
#include "ui/shell/version.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>

namespace gu {

namespace {
const QSize kAboutSize(4965, 4680);  // twips, outer
}  // namespace

frmAbout::frmAbout(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), ui_(std::make_unique<Ui::frmAbout>()) {
    ui_->setupUi(this);
    ApplyArrayNames(this);
    // A fixed frame with a close box only.
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixels(*this, kAboutSize).expandedTo(minimumSizeHint()));

    const std::optional<bool>& view = context_.state.ViewAbout;
    ui_->Check1->setChecked(view.has_value() && !*view);
    ui_->Label1_3->setText(QStringLiteral("Version: ") + VersionNumber());

    // clicked, not toggled: only the user's choice changes the preference.
    connect(ui_->Check1, &QCheckBox::clicked, this, &frmAbout::check1Click);
    connect(ui_->Command1, &QPushButton::clicked, this, &QWidget::close);
}

frmAbout::~frmAbout() = default;

void frmAbout::showEvent(QShowEvent* event) {
    fitFrame();
    QWidget::showEvent(event);
}

void frmAbout::fitFrame() {
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (frame == nullptr) return;
    const QSize borders = frame->size() - size();
    if (borders.width() <= 0 || borders.height() <= 0) return;  // not laid out yet
    // A large system font may need more room than the box has: it grows
    // rather than cut its texts off.
    const QSize outer = TwipsToPixels(*this, kAboutSize).expandedTo(minimumSizeHint() + borders);
    setFixedSize(outer - borders);
    frame->resize(outer);
}

void frmAbout::keyPressEvent(QKeyEvent* event) {
    // Enter is OK, wherever the focus is; Escape closes as well.
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            event->accept();
            ui_->Command1->click();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void frmAbout::check1Click(bool ticked) { context_.state.ViewAbout = !ticked; }

void frmAbout::closeEvent(QCloseEvent* event) {
    saveViewAbout();
    event->accept();
}

void frmAbout::saveViewAbout() {
    // Unset means the preference was never read and the user has not chosen:
    // there is nothing to store.
    const std::optional<bool> view = context_.state.ViewAbout;
    if (!view.has_value()) return;
    std::string error;
    if (SaveViewAbout(context_.state.StateDbPath, *view, error)) return;
    const QString text = QStringLiteral("Your choice whether to show this box at start up could not be saved. %1")
                             .arg(QString::fromStdString(error));
    context_.messages.show(this, Message{text, QString(), QMessageBox::Warning, QMessageBox::Ok});
}

void ViewAboutCheck(MDIForm1& main) {
    GlobalState& state = main.context().state;
    bool view = false;
    std::string error;
    if (!ReadViewAbout(state.StateDbPath, view, error)) return;
    state.ViewAbout = view;
    if (!view) return;
    BusyGuard busy;
    main.showAbout();
}

}  // namespace gu
