#include "ui/calculator/calculatorwindow.h"

#include "ui/controls/accessiblenames.h"
#include "ui/controls/datefield.h"
#include "ui/controls/escaperestore.h"
#include "ui/controls/messageservice.h"
#include "ui/controls/numberfield.h"
#include "ui/controls/printpanel.h"
#include "ui/controls/setupframe.h"
#include "ui/report/printfromwindow.h"
#include "ui/context/appcontext.h"
#include "ui/context/globalstate.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMap>
#include <QMdiSubWindow>
#include <QPushButton>

#include <algorithm>
#include <string>

namespace gu {

namespace {
void InstallMnemonicKeys();
}  // namespace

CalculatorWindow::CalculatorWindow(AppContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    InstallMnemonicKeys();
    InstallClickableButtons();
}

CalculatorWindow::~CalculatorWindow() = default;

void CalculatorWindow::setUpCalculator(const Commands& commands, const Choices& choices) {
    commands_ = commands;
    choices_ = choices;
    escape_ = new EscapeRestore(this, choices.escapeIgnores);

    // The main window deletes a closed calculator with its case.
    if (commands_.ok) {
        connect(commands_.ok, &QPushButton::clicked, this, &QWidget::close);
        commands_.ok->setProperty(NumberField::kLeavesUnchecked, true);
    }
    if (commands_.calculate)
        connect(commands_.calculate, &QPushButton::clicked, this, &CalculatorWindow::calculateCommand);
    // Text a field keeps out (a paste that is no amount, a minus it does
    // not take) is told, never dropped without a word.
    for (NumberField* field : findChildren<NumberField*>())
        connect(field, &NumberField::inputRefused, this, [this, field](const QString& message) {
            showRefusal(message.toStdString(), "Incorrect Value!", field);
        });
    if (commands_.print) connect(commands_.print, &QPushButton::clicked, this, &CalculatorWindow::openPrintPanel);
    if (PrintPanel* panel = commands_.printPanel) {
        connect(panel, &PrintPanel::viewRequested, this, [this] { printTo(kToPreview); });
        connect(panel, &PrintPanel::printRequested, this, [this] { printTo(kToPrinter); });
        connect(panel, &PrintPanel::cancelled, this, &CalculatorWindow::closePrintPanel);
    }
    if (commands_.setup) {
        if (commands_.settings)
            connect(commands_.settings, &QPushButton::clicked, this, &CalculatorWindow::openSettings);
        connect(commands_.setup, &SetupFrame::changed, this, &CalculatorWindow::applySettings);
        connect(commands_.setup, &SetupFrame::okClicked, this, &CalculatorWindow::saveSettings);
        connect(commands_.setup, &SetupFrame::refused, this, [this](const QString& message, QWidget* field) {
            showRefusal(message.toStdString(), "Incorrect Setting!", field);
        });
        loadSettings();
    }
}

void CalculatorWindow::setUpCalculator(const Commands& commands) { setUpCalculator(commands, Choices{}); }

void CalculatorWindow::applySettings(const SetupRecord&) {}

void CalculatorWindow::calculateCommand() {
    if (inputsAccepted()) calculate();
}

// ---------------------------------------------------------------- the check

void CalculatorWindow::declare(NumberField* field, const CalculatorInput& input) {
    field->setRange(input.minimum, input.maximum);
    if (input.whole) field->setWholeNumber(true);
    if (!input.message.empty()) {
        connect(field, &NumberField::outOfRange, this,
                [this, field, input] { showRefusal(input.message, input.title, field); });
        return;
    }
    if (input.label.empty()) return;
    const std::string text = std::string(input.label) + ": enter a value from " +
                             field->format(input.minimum).toStdString() + " to " +
                             field->format(input.maximum).toStdString() + ".";
    connect(field, &NumberField::outOfRange, this,
            [this, field, text] { showRefusal(text, "Incorrect Value!", field); });
}

bool CalculatorWindow::inputsAccepted(const QWidget* within, bool tell) {
    const QWidget* root = within ? within : this;
    const QList<NumberField*> fields = InputFieldsOf(root);
    // The field the cursor is in, read as leaving it reads it (not on a
    // silent check, such as an activation: the text stays as typed).
    auto* focused = qobject_cast<NumberField*>(focusWidget());
    NumberField* refused = nullptr;
    if (tell && focused && fields.contains(focused) && !focused->commit()) refused = focused;
    for (NumberField* field : fields)
        if (!refused && !field->accepts()) refused = field;
    if (!refused) return dateFieldsAccepted(root, tell);
    if (tell && !refused->refuse())
        showRefusal("The value " + refused->text().toStdString() + " is outside what the field takes (" +
                        refused->format(refused->minimum()).toStdString() + " to " +
                        refused->format(refused->maximum()).toStdString() + ").",
                    "Incorrect Value!", refused);
    return false;
}

bool CalculatorWindow::dateFieldsAccepted(const QWidget* root, bool tell) {
    const QList<DateField*> fields = DateFieldsOf(root);
    // The field the cursor is in first; each check tells the window, which
    // shows its message and gives the field the focus.
    auto* focused = qobject_cast<DateField*>(focusWidget());
    if (focused && fields.contains(focused) && !focused->accepts()) return tell ? focused->checkEntry() : false;
    for (DateField* field : fields)
        if (!field->accepts()) return tell ? field->checkEntry() : false;
    return true;
}

void CalculatorWindow::restoreRefusedFields() {
    for (NumberField* field : InputFieldsOf(this))
        if (!field->accepts()) field->restoreAccepted();
    for (DateField* field : DateFieldsOf(this))
        if (!field->accepts()) field->restoreAccepted();
}

void CalculatorWindow::closeEvent(QCloseEvent* event) {
    restoreRefusedFields();
    QWidget::closeEvent(event);
}

// ---------------------------------------------------------------- activation

void CalculatorWindow::activated() { calculate(); }

void CalculatorWindow::activate() {
    // A refused value is not worked out, and its message came when it was
    // refused: an activation says nothing more.
    if (inputsAccepted(nullptr, false)) activated();
}

// ---------------------------------------------------------------- keyboard

namespace {

// Whether the user can reach the control now.
bool Reachable(const QWidget* w) { return w->isVisible() && w->isEnabled(); }

// The mnemonic letter of a caption ("&Calculate": Alt+C), as Qt reads it.
bool HasMnemonic(const QString& caption, const QKeySequence& pressed) {
    return !caption.isEmpty() && QKeySequence::mnemonic(caption) == pressed;
}

// Tab stops within `frame`, in the window's tab order.
QList<QWidget*> TabStops(QWidget* frame) {
    QList<QWidget*> stops;
    for (QWidget* w = frame->nextInFocusChain(); w && w != frame; w = w->nextInFocusChain()) {
        if (!frame->isAncestorOf(w) || !Reachable(w) || !(w->focusPolicy() & Qt::TabFocus)) continue;
        // Of a group of option buttons only the one chosen is a stop.
        if (auto* option = qobject_cast<QRadioButton*>(w); option && option->autoExclusive() && !option->isChecked())
            continue;
        if (!stops.contains(w)) stops.append(w);
    }
    return stops;
}

// A letter of a calculator's own controls wins over the main window's menus
// (and over a control of the same letter in another calculator) while the
// calculator has the focus; the menus keep F10 and every letter the window
// does not use. Seen by the whole program before any widget: the field
// being typed in would otherwise take Alt and a letter as the letter.
class MnemonicKeys : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        CalculatorWindow* window = nullptr;
        for (QWidget* w = widget; w && !window; w = w->parentWidget()) window = qobject_cast<CalculatorWindow*>(w);
        if (!window) return false;
        return window->takeMnemonic(static_cast<QKeyEvent*>(event));
    }
};

void InstallMnemonicKeys() {
    static MnemonicKeys* keys = nullptr;
    if (keys) return;
    keys = new MnemonicKeys(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(keys);
}

}  // namespace

bool CalculatorWindow::takeMnemonic(QKeyEvent* event) {
    QWidget* target = mnemonicTarget(event);
    if (!target) return false;
    event->accept();
    // The override keeps the key from the shortcuts; the press itself works it.
    if (event->type() == QEvent::KeyPress) pressMnemonic(target);
    return true;
}

QWidget* CalculatorWindow::frontFrame() const {
    return frontFrame_ && frontFrame_->isVisible() ? frontFrame_.data() : nullptr;
}

QWidget* CalculatorWindow::mnemonicTarget(const QKeyEvent* event) const {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::AltModifier) return nullptr;
    const int key = event->key();
    if (!((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))) return nullptr;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key)));
    // With a frame up, only its controls: the others lie under it.
    const QWidget* within = frontFrame() ? frontFrame() : this;
    for (QWidget* w : within->findChildren<QWidget*>()) {
        if (!Reachable(w)) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w); button && HasMnemonic(button->text(), pressed))
            return button;
        if (auto* label = qobject_cast<QLabel*>(w);
            label && label->buddy() && Reachable(label->buddy()) && HasMnemonic(label->text(), pressed))
            return label->buddy();
        if (auto* group = qobject_cast<QGroupBox*>(w); group && HasMnemonic(group->title(), pressed))
            if (const QList<QWidget*> stops = TabStops(group); !stops.isEmpty()) return stops.first();
    }
    return nullptr;
}

void CalculatorWindow::pressMnemonic(QWidget* target) {
    auto* button = qobject_cast<QAbstractButton*>(target);
    // A command runs as if clicked; the field being typed in is read by the
    // command's own check. An option or a box takes the focus as it is set.
    if (button && !qobject_cast<QPushButton*>(button)) button->setFocus(Qt::ShortcutFocusReason);
    if (button)
        button->click();
    else
        target->setFocus(Qt::ShortcutFocusReason);
}

bool CalculatorWindow::focusNextPrevChild(bool next) {
    QWidget* frame = frontFrame();
    if (!frame) return QWidget::focusNextPrevChild(next);
    // Tab goes round the controls of the frame in front.
    const QList<QWidget*> stops = TabStops(frame);
    if (stops.isEmpty()) return true;
    const qsizetype at = stops.indexOf(focusWidget());
    const qsizetype count = stops.size();
    const qsizetype to = at < 0 ? 0 : (at + (next ? 1 : count - 1)) % count;
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void CalculatorWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (openedOnce_) return;
    openedOnce_ = true;
    // A control laid out below the window's visible area holds a figure
    // only the report uses: out of sight, and out of a screen reader's.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->isVisibleTo(this) && !rect().intersects(QRect(w->mapTo(this, QPoint(0, 0)), w->size()))) w->hide();
    fitButtonRows();
    NameFieldsByTheirLabels(this);
    // The window opens in its first field, ready to be typed over.
    if (focusWidget()) return;
    if (const QList<QWidget*> stops = TabStops(this); !stops.isEmpty()) {
        QWidget* first = stops.first();
        for (QWidget* stop : stops)
            if (qobject_cast<QLineEdit*>(stop)) {
                first = stop;
                break;
            }
        first->setFocus(Qt::OtherFocusReason);
    }
}

void CalculatorWindow::followedByFrame(const QResizeEvent* event) {
    // A window that grows by itself (a line of results that shows, a row of
    // buttons widened for their captions) takes the main window's frame
    // round it along, so nothing of it is cut off.
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!frame || !event->oldSize().isValid()) return;
    const QSize grown = (event->size() - event->oldSize()).expandedTo(QSize(0, 0));
    if (grown == QSize(0, 0) || frame->isMaximized()) return;
    frame->resize(frame->size() + grown);
}

void CalculatorWindow::fitButtonRows() {
    // The buttons placed in a row along one line, each as wide as its
    // caption needs in the font in use: a row that has grown pushes the
    // window wider rather than cut a caption off.
    QMap<std::pair<const QWidget*, int>, QList<QPushButton*>> rows;
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button->isVisibleTo(this) && !button->parentWidget()->layout())
            rows[{button->parentWidget(), button->y()}].append(button);
    int widest = width();
    for (QList<QPushButton*> row : rows) {
        bool cut = false;
        for (const QPushButton* b : row) cut = cut || b->width() < b->sizeHint().width();
        if (!cut) continue;
        std::sort(row.begin(), row.end(), [](const QPushButton* a, const QPushButton* b) { return a->x() < b->x(); });
        int x = row.first()->x();
        for (int i = 0; i < row.size(); ++i) {
            const int gap = i + 1 < row.size() ? row[i + 1]->x() - row[i]->geometry().right() - 1 : 0;
            const int wide = std::max(row[i]->width(), row[i]->sizeHint().width());
            row[i]->setGeometry(x, row[i]->y(), wide, row[i]->height());
            x = row[i]->geometry().right() + 1 + std::max(gap, 0);
        }
        widest = std::max(widest, row.last()->mapTo(this, QPoint(row.last()->width(), 0)).x() + row.first()->x());
    }
    if (widest <= width()) return;
    if (minimumWidth() == maximumWidth()) setFixedWidth(widest);
    else resize(widest, height());
}

bool CalculatorWindow::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Resize) followedByFrame(static_cast<QResizeEvent*>(event));
    if (!choices_.recalculateOnActivate) return handled;
    switch (event->type()) {
        case QEvent::ParentChange:
            followActivation();
            break;
        case QEvent::WindowActivate:
            // A window of its own (as in the tests); inside the main window
            // the frame's activation counts, below.
            if (isWindow()) activate();
            break;
        default:
            break;
    }
    return handled;
}

void CalculatorWindow::followActivation() {
    if (activationSource_) disconnect(activationSource_, nullptr, this, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    activationSource_ = frame;
    if (!frame) return;
    // The main window activates its child windows by their frames; only a
    // frame that was not active before brings the recalculation.
    connect(frame, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive)) activate();
            });
}

// ---------------------------------------------------------------- Setup frame

void CalculatorWindow::loadSettings() {
    SetupRecord record;
    std::string error;
    if (!LoadSettings(context_.state.SettingsDbPath, commands_.setup->fields(), record, error)) {
        // The window stays usable: it calculates with zero settings until the
        // user enters them in the Setup frame, whose O&K writes them back.
        const QString text = QStringLiteral("The settings could not be read: %1 The calculator starts with zero "
                                            "settings until they are entered under Settings.")
                                 .arg(QString::fromStdString(error));
        context_.messages.show(this, {text, QString(), QMessageBox::Critical});
        record = SetupRecord{};
    }
    commands_.setup->load(record);
    applySettings(commands_.setup->record());
}

void CalculatorWindow::openSettings() {
    showFrame(commands_.setup);
    setCommandsEnabled(false, true);
}

void CalculatorWindow::saveSettings() {
    if (!inputsAccepted(commands_.setup)) return;
    std::string error;
    if (!SaveSettings(context_.state.SettingsDbPath, commands_.setup->fields(), commands_.setup->recordToSave(),
                      error)) {
        // The frame has no other way out: it closes and the window goes on
        // with the values it shows, saved or not.
        context_.messages.show(
            this, {QStringLiteral("The settings could not be saved: %1").arg(QString::fromStdString(error)), QString(),
                   QMessageBox::Critical});
    }
    commands_.setup->hide();
    setCommandsEnabled(true, true);
    QCoreApplication::processEvents();
    calculate();
}

// ---------------------------------------------------------------- printing

void CalculatorWindow::openPrintPanel() {
    if (!inputsAccepted()) return;
    if (choices_.printRecalculates) calculate();
    if (!printAllowed()) return;
    if (choices_.recordFirst) {
        prepared_ = printRequest(kToPreview);
        if (!prepared_) return;
        if (!PrepareFromWindow(context_, this, *prepared_)) {
            prepared_.reset();
            return;
        }
    }
    PrintPanel* panel = commands_.printPanel;
    showFrame(panel);
    setCommandsEnabled(false, false);
    // The focus goes into the panel: the window's choice, else its name
    // field, else its first button.
    QWidget* focus = choices_.printPanelFocus;
    if (!focus || !Reachable(focus))
        focus = panel->nameEdit() && Reachable(panel->nameEdit()) ? panel->nameEdit() : nullptr;
    if (!focus) {
        const QList<QWidget*> stops = TabStops(panel);
        focus = stops.isEmpty() ? nullptr : stops.first();
    }
    if (focus) focus->setFocus(Qt::OtherFocusReason);
}

void CalculatorWindow::printTo(int destination) {
    if (!inputsAccepted()) return;
    if (choices_.setsPrintDestination) context_.state.PrintDestination = static_cast<std::int16_t>(destination);
    if (printDocument(destination)) return closePrintPanel();
    // A record-first window's record is in the store already.
    std::optional<PrintRequest> request = choices_.recordFirst ? prepared_ : printRequest(destination);
    if (!request) return;
    request->destination = destination;
    // The busy pointer is PrintFromWindow's, taken down before any message.
    PrintFromWindow(context_, this, *request);
    closePrintPanel();
}

void CalculatorWindow::closePrintPanel() {
    const bool focusInPanel = commands_.printPanel->isAncestorOf(focusWidget());
    commands_.printPanel->hide();
    setCommandsEnabled(true, false);
    if (focusInPanel && commands_.print) commands_.print->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- shared

void CalculatorWindow::setCommandsEnabled(bool enabled, bool withPrint) {
    QList<QPushButton*> buttons = commands_.others;
    buttons << commands_.ok << commands_.calculate << commands_.settings;
    if (withPrint) buttons << commands_.print;
    for (QPushButton* button : buttons)
        if (button) button->setEnabled(enabled);
}

void CalculatorWindow::showFrame(QWidget* frame) {
    // As large as its contents ask, within the window, over its middle.
    const QSize wanted = frame->sizeHint().expandedTo(frame->minimumSizeHint()).boundedTo(size());
    frame->resize(wanted);
    frame->move(std::max(0, (width() - wanted.width()) / 2), std::max(0, (height() - wanted.height()) / 2));
    // A frame in front covers what lies behind it, its title's line too.
    frame->setAutoFillBackground(true);
    frame->show();
    frontFrame_ = frame;
    NameFieldsByTheirLabels(frame);
    frame->raise();
}

void CalculatorWindow::showRefusal(std::string_view message, std::string_view title, QWidget* focus) {
    context_.messages.show(this,
                           {QString::fromUtf8(message.data(), static_cast<int>(message.size())),
                            QString::fromUtf8(title.data(), static_cast<int>(title.size())), QMessageBox::Critical},
                           focus);
}

void CalculatorWindow::keyPressEvent(QKeyEvent* event) {
    // Escape takes down the print panel, as its cancel button does.
    if (event->key() == Qt::Key_Escape && commands_.printPanel && commands_.printPanel->isVisible()) {
        event->accept();
        return closePrintPanel();
    }
    if (event->key() == Qt::Key_Escape && escape_ && escape_->restoreFocused()) return event->accept();
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return QWidget::keyPressEvent(event);
    event->accept();
    // Fields let Enter through to the window; a button takes it for itself.
    if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button != commands_.calculate) {
        if (button->isEnabled()) button->click();
        return;
    }
    if (!commands_.calculate || !commands_.calculate->isEnabled()) return;
    if (!inputsAccepted()) return;
    commands_.calculate->click();
    if (choices_.focusAfterEnter) choices_.focusAfterEnter->setFocus();
}

}  // namespace gu
