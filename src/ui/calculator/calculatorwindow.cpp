#include "ui/calculator/calculatorwindow.h"

#include "ui/controls/accessiblenames.h"
#include "ui/controls/datefield.h"
#include "ui/controls/escaperestore.h"
#include "ui/controls/frameglass.h"
#include "ui/controls/messageservice.h"
#include "ui/controls/numberfield.h"
#include "ui/controls/printpanel.h"
#include "ui/controls/setupframe.h"
#include "ui/calculator/workingpanel.h"
#include "ui/report/printfromwindow.h"
#include "ui/context/appcontext.h"
#include "ui/context/globalstate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QMdiArea>
#include <QScreen>
#include <QTextEdit>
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
    focusKeptInSight_ = connect(qApp, &QApplication::focusChanged, this,
                                [this](QWidget*, QWidget* now) { keepFocusInSight(now); });
}

CalculatorWindow::~CalculatorWindow() {
    // The focus moving as the controls go asks nothing of a window that is going.
    disconnect(focusFollowed_);
    disconnect(focusKeptInSight_);
}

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
    if (commands_.print) connect(commands_.print, &QPushButton::clicked, this, &CalculatorWindow::openPrintPanel);
    addWorkingCommand();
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
    if (!inputsAccepted()) return;
    calculate();
    refreshWorking();
}

// ---------------------------------------------------------------- the check

void CalculatorWindow::declare(NumberField* field, const CalculatorInput& input) {
    inputBindings_.addSingle(input, field);
    if (field) limitField(field, input);
}

void CalculatorWindow::limitField(NumberField* field, const CalculatorInput& input) {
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
    // Told already as the click on the command took the focus from it.
    if (tell && refused->takeRefusalToldOnLeaving()) {
        refused->setFocus(Qt::OtherFocusReason);
        refused->selectAll();
        return false;
    }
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
    if (focused && fields.contains(focused) && !focused->accepts()) return tell ? focused->checkForCommand() : false;
    for (DateField* field : fields)
        if (!field->accepts()) return tell ? field->checkForCommand() : false;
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
    if (!inputsAccepted(nullptr, false)) return;
    activated();
    refreshWorking();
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
    fitButtonRows();
    NameFieldsByTheirLabels(this);
    // The window opens in its first field, ready to be typed over. The main
    // window's frame may have given the focus to the first control of the
    // focus chain as it showed the window, seen or not: only a control the
    // user sees keeps it.
    if (focusWidget() && focusWidget()->isVisibleTo(this)) return;
    if (QWidget* first = firstStop()) first->setFocus(Qt::OtherFocusReason);
}

QWidget* CalculatorWindow::firstStop() {
    const QList<QWidget*> stops = TabStops(this);
    for (QWidget* stop : stops)
        if (qobject_cast<QLineEdit*>(stop)) return stop;
    return stops.isEmpty() ? nullptr : stops.first();
}

void CalculatorWindow::keepFocusInSight(QWidget* now) {
    // Typing goes where the focus is: into a hidden frame's field it would
    // change a value nobody sees (and its frame's O&K would save it).
    if (!now || !isAncestorOf(now) || now->isVisibleTo(this)) return;
    QWidget* to = nullptr;
    if (QWidget* frame = frontFrame(); frame && frame != now && !frame->isAncestorOf(now))
        if (const QList<QWidget*> stops = TabStops(frame); !stops.isEmpty()) to = stops.first();
    if (!to) to = firstStop();
    if (to && to != now) to->setFocus(Qt::OtherFocusReason);
    else now->clearFocus();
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
    // Text a field keeps out (a paste that is no amount, a minus it does
    // not take) is told, never dropped without a word.
    if (event->type() == InputRefusedEvent::eventType()) {
        const auto* refused = static_cast<InputRefusedEvent*>(event);
        showRefusal(refused->message.toStdString(), "Incorrect Value!", refused->field);
        event->accept();
        return true;
    }
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Resize) {
        followedByFrame(static_cast<QResizeEvent*>(event));
        placeWorking();
    }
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
        // The window stays usable: it calculates with zero settings, or
        // those the user enters under Settings. None of them is ever saved
        // over the store: what it holds could not be read, not lost.
        const QString text = QStringLiteral("The settings could not be read: %1 The calculator starts with zero "
                                            "settings; those entered under Settings are used in this window only.")
                                 .arg(QString::fromStdString(error));
        context_.messages.show(this, {text, QString(), QMessageBox::Critical});
        record = SetupRecord{};
        unreadSettings_ = context_.state.SettingsDbPath;
    }
    commands_.setup->load(record);
    applySettings(commands_.setup->record());
}

void CalculatorWindow::openSettings() {
    QWidget* had = QApplication::focusWidget();
    focusBeforeSetup_ = had && isAncestorOf(had) ? had : nullptr;
    setupAtOpen_ = commands_.setup->record();
    showFrame(commands_.setup);
    setCommandsEnabled(false, true);
    // What is typed next goes into the frame, not into the field behind it.
    if (const QList<QWidget*> stops = TabStops(commands_.setup); !stops.isEmpty())
        stops.first()->setFocus(Qt::OtherFocusReason);
}

void CalculatorWindow::cancelSettings() {
    // Nothing typed in the frame stays: neither in the frame nor in the case.
    commands_.setup->load(setupAtOpen_);
    applySettings(commands_.setup->record());
    closeSettings();
}

void CalculatorWindow::closeSettings() {
    commands_.setup->hide();
    setCommandsEnabled(true, true);
    QWidget* back = focusBeforeSetup_;
    if (!back || !Reachable(back)) back = commands_.settings && Reachable(commands_.settings) ? commands_.settings
                                                                                               : firstStop();
    if (back) back->setFocus(Qt::OtherFocusReason);
    focusBeforeSetup_ = nullptr;
}

void CalculatorWindow::saveSettings() {
    if (!inputsAccepted(commands_.setup)) return;
    std::string error;
    if (!unreadSettings_.empty()) {
        context_.messages.show(
            this, {QStringLiteral("The settings were not saved: %1 could not be read when this window opened, and "
                                  "nothing is written over what it holds.")
                       .arg(QString::fromStdString(unreadSettings_)),
                   QString(), QMessageBox::Critical});
    } else if (!SaveSettings(context_.state.SettingsDbPath, commands_.setup->fields(),
                             commands_.setup->recordToSave(), error)) {
        // The frame has no other way out: it closes and the window goes on
        // with the values it shows, saved or not.
        context_.messages.show(
            this, {QStringLiteral("The settings could not be saved: %1").arg(QString::fromStdString(error)), QString(),
                   QMessageBox::Critical});
    }
    closeSettings();
    QCoreApplication::processEvents();
    calculate();
}

// ---------------------------------------------------------------- printing

void CalculatorWindow::openPrintPanel() {
    if (!inputsAccepted()) return;
    if (choices_.printRecalculates) {
        const int refusals = refusalsShown_;
        calculate();
        if (refusalsShown_ != refusals) return;
    }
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
    const bool withWorking = commands_.printPanel->includesWorking();
    if (printDocument(destination, withWorking)) return closePrintPanel();
    // A record-first window's record is in the store already.
    std::optional<PrintRequest> request = choices_.recordFirst ? prepared_ : printRequest(destination);
    if (!request) return;
    request->destination = destination;
    // Asked after the request: the working is that of the figures printed
    // (a window may keep what its print worked out for it).
    if (withWorking) request->working = reportWorking();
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
    // The working command follows Calculate by itself.
    QList<QPushButton*> buttons = commands_.others;
    buttons << commands_.ok << commands_.calculate << commands_.settings;
    if (withPrint) buttons << commands_.print;
    for (QPushButton* button : buttons)
        if (button) button->setEnabled(enabled);
}

void CalculatorWindow::showFrame(QWidget* frame) {
    // A frame in front takes the window: the Working panel goes.
    closeWorking();
    // As large as its contents ask, within the window, over its middle.
    const QSize wanted = frame->sizeHint().expandedTo(frame->minimumSizeHint()).boundedTo(size());
    frame->resize(wanted);
    frame->move(std::max(0, (width() - wanted.width()) / 2), std::max(0, (height() - wanted.height()) / 2));
    // A frame in front covers what lies behind it, its title's line too.
    frame->setAutoFillBackground(true);
    frame->show();
    frontFrame_ = frame;
    NameFieldsByTheirLabels(frame);
    // What lies behind it shows dimmed and takes no mouse: a field changed
    // there would print or save beside figures of what it held before.
    if (!glass_) glass_ = new FrameGlass(this);
    glass_->cover(frame);
}

void CalculatorWindow::showRefusal(std::string_view message, std::string_view title, QWidget* focus) {
    ++refusalsShown_;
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
    const bool workingOpen = working_ && !working_->isHidden();
    if (event->key() == Qt::Key_Escape && workingOpen && working_->isAncestorOf(focusWidget())) {
        event->accept();
        return closeWorking();
    }
    if (event->key() == Qt::Key_Escape && escape_ && escape_->restoreFocused()) return event->accept();
    if (event->key() == Qt::Key_Escape && commands_.setup && commands_.setup->isVisible()) {
        event->accept();
        return cancelSettings();
    }
    if (event->key() == Qt::Key_Escape && workingOpen) {
        event->accept();
        return closeWorking();
    }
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

// ---------------------------------------------------------------- working

namespace calculatorworking {

constexpr const char* kNoWorking = "No working is recorded for this calculator.";
constexpr const char* kRefused =
    "The calculation was refused, so there are no figures to explain: put right the value its message named and "
    "calculate again.";
constexpr const char* kChooseFigure = "Click a result field: the working of its figure shows here.";
// The panel's width beside the window, and the least it takes where the
// screen has less room.
constexpr int kPanelWidth = 400;
constexpr int kLeastPanelWidth = 260;

// The working command is usable while the command it reruns is.
class FollowsEnabled : public QObject {
public:
    FollowsEnabled(QWidget* source, QWidget* follower) : QObject(follower), follower_(follower) {
        source->installEventFilter(this);
        follower->setEnabled(source->isEnabled());
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange) follower_->setEnabled(static_cast<QWidget*>(watched)->isEnabled());
        return false;
    }

private:
    QWidget* follower_;
};

// The box layout under `layout` that holds `widget`.
QBoxLayout* BoxHolding(QLayout* layout, QWidget* widget) {
    if (!layout) return nullptr;
    if (auto* box = qobject_cast<QBoxLayout*>(layout); box && box->indexOf(widget) >= 0) return box;
    for (int i = 0; i < layout->count(); ++i)
        if (QBoxLayout* found = BoxHolding(layout->itemAt(i)->layout(), widget)) return found;
    return nullptr;
}

// Puts `button` after `beside` in the row of buttons placed by hand along
// its line: after the row when the window has room for it (a centred row
// centred again), else the row's buttons share its width evenly. A caption
// cut short by that is widened when the window first shows
// (fitButtonRows).
void PlaceInRow(QPushButton* button, QPushButton* beside) {
    QWidget* parent = beside->parentWidget();
    QList<QPushButton*> row;
    for (QPushButton* b : parent->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        if (b != button && !b->isHidden() && b->y() == beside->y()) row.append(b);
    std::sort(row.begin(), row.end(), [](const QPushButton* a, const QPushButton* b) { return a->x() < b->x(); });
    const int at = static_cast<int>(row.indexOf(beside));
    const int gap = at > 0 ? beside->x() - row[at - 1]->geometry().right() - 1 : 8;
    const int left = row.first()->x();
    const int right = row.last()->geometry().right() + 1;
    const int rightMargin = parent->width() - right;
    const bool centred = std::abs(left - rightMargin) <= 2;
    row.insert(at + 1, button);
    button->setGeometry(beside->x(), beside->y(), beside->width(), beside->height());

    // After the row, the buttons right of it moved along.
    const int added = beside->width() + gap;
    const int shift = centred ? added / 2 : 0;
    const int margin = std::min({8, left, rightMargin});
    if (left - shift >= margin && right + added - shift <= parent->width() - margin) {
        const int buttonX = beside->geometry().right() + 1 + gap;
        for (int i = 0; i < row.size(); ++i) {
            QPushButton* b = row[i];
            const int x = i <= at ? b->x() : (i == at + 1 ? buttonX : b->x() + added);
            b->move(x - shift, b->y());
        }
        return;
    }
    // Within the row's own width, in equal parts.
    const int count = static_cast<int>(row.size());
    const int wide = (right - left - gap * (count - 1)) / count;
    for (int i = 0; i < count; ++i) row[i]->setGeometry(left + i * (wide + gap), row[i]->y(), wide, row[i]->height());
}

}  // namespace calculatorworking

CalculatorWindow::WorkingRecorded CalculatorWindow::recordWorking(Working&) { return WorkingRecorded::None; }

std::vector<CalculatorWindow::FigureField> CalculatorWindow::figureFields() const { return {}; }

void CalculatorWindow::addWorkingCommand() {
    QPushButton* beside = commands_.print ? commands_.print : commands_.calculate;
    if (!beside) return;
    QWidget* row = beside->parentWidget();
    workingCommand_ = new QPushButton(QStringLiteral("Wor&king"), row);
    workingCommand_->setObjectName(QStringLiteral("cmdWorking"));
    workingCommand_->setAutoDefault(beside->autoDefault());
    if (QBoxLayout* box = calculatorworking::BoxHolding(row->layout(), beside))
        box->insertWidget(box->indexOf(beside) + 1, workingCommand_);
    else
        calculatorworking::PlaceInRow(workingCommand_, beside);
    setTabOrder(beside, workingCommand_);
    if (commands_.calculate) new calculatorworking::FollowsEnabled(commands_.calculate, workingCommand_);
    connect(workingCommand_, &QPushButton::clicked, this, &CalculatorWindow::openWorking);

    working_ = new WorkingPanel(this);
    connect(working_, &WorkingPanel::closeRequested, this, &CalculatorWindow::closeWorking);
    connect(working_, &WorkingPanel::filterChanged, this, &CalculatorWindow::refreshWorking);
    focusFollowed_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });
}

void CalculatorWindow::openWorking() {
    if (!inputsAccepted()) return;
    // Worked out first: the steps are those of the figures the window shows.
    if (commands_.calculate && commands_.calculate->isEnabled()) calculate();
    if (working_->isHidden()) {
        followFigureFields();
        growForWorking();
        placeWorking();
        working_->show();
        working_->raise();
    }
    refreshWorking();
    working_->textView()->setFocus(Qt::OtherFocusReason);
}

void CalculatorWindow::growForWorking() {
    // As wide as the screen leaves room for beside the window.
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    const auto room = [this, frame] {
        // A maximised frame keeps its size: the room is what it has beside the window.
        if (frame && frame->isMaximized()) return frame->contentsRect().width() - width();
        if (frame && frame->mdiArea()) return frame->mdiArea()->viewport()->width() - frame->width();
        if (const QScreen* shownOn = screen()) return shownOn->availableGeometry().width() - frameGeometry().width();
        return calculatorworking::kPanelWidth;
    };
    // A main window that leaves too little room (the width the company car
    // gives it) grows, unless it fills the screen already.
    QWidget* main = frame ? frame->window() : nullptr;
    if (main && room() < calculatorworking::kLeastPanelWidth && !frame->isMaximized() &&
        !(main->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        main->resize(main->width() + calculatorworking::kPanelWidth - room(), main->height());
    workingStrip_ = std::clamp(room(), calculatorworking::kLeastPanelWidth, calculatorworking::kPanelWidth);

    frameBefore_ = frame ? frame->size() : QSize();
    const int before = width();
    if (QLayout* own = layout()) {
        // A window laid out by its layout keeps the strip as a margin.
        QMargins margins = own->contentsMargins();
        margins.setRight(margins.right() + workingStrip_);
        own->setContentsMargins(margins);
        own->activate();
    }
    if (width() < before + workingStrip_) {
        if (minimumWidth() == maximumWidth()) setFixedWidth(before + workingStrip_);
        else resize(before + workingStrip_, height());
    }
    widthWithWorking_ = width();
    frameWithWorking_ = frame ? frame->size() : QSize();
    // The frame moves left where its right edge would leave the main window.
    if (frame && frame->mdiArea() && !frame->isMaximized()) {
        const int areaWidth = frame->mdiArea()->viewport()->width();
        if (frame->geometry().right() >= areaWidth) frame->move(std::max(0, areaWidth - frame->width()), frame->y());
    }
}

void CalculatorWindow::placeWorking() {
    if (!working_ || workingStrip_ == 0) return;
    working_->setGeometry(width() - workingStrip_, 0, workingStrip_ - 4, height() - 4);
}

void CalculatorWindow::closeWorking() {
    if (!working_ || working_->isHidden()) return;
    const bool focusInPanel = working_->isAncestorOf(focusWidget());
    working_->hide();
    if (QLayout* own = layout()) {
        QMargins margins = own->contentsMargins();
        margins.setRight(std::max(0, margins.right() - workingStrip_));
        own->setContentsMargins(margins);
        own->activate();
    }
    // A window that another command has resized since keeps its size.
    if (width() == widthWithWorking_) {
        if (minimumWidth() == maximumWidth()) setFixedWidth(width() - workingStrip_);
        else resize(width() - workingStrip_, height());
    }
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (frame && !frame->isMaximized() && frame->size() == frameWithWorking_) frame->resize(frameBefore_);
    workingStrip_ = 0;
    if (focusInPanel && workingCommand_) workingCommand_->setFocus(Qt::OtherFocusReason);
}

void CalculatorWindow::followFigureFields() {
    if (figureFieldsFollowed_) return;
    figureFieldsFollowed_ = true;
    // A figure shown afresh (a calculation the window runs by itself, an
    // option that recalculates) brings the working up to date.
    for (const FigureField& f : figureFields())
        if (auto* edit = qobject_cast<QLineEdit*>(f.field))
            connect(edit, &QLineEdit::textChanged, this, &CalculatorWindow::refreshWorkingSoon);
}

void CalculatorWindow::followFocus(QWidget* now) {
    if (!now || !isAncestorOf(now) || now == figureInFocus_) return;
    for (const FigureField& f : figureFields())
        if (f.field == now) {
            figureInFocus_ = now;
            if (working_->onlyFocusedFigure()) refreshWorking();
            return;
        }
}

void CalculatorWindow::figureInFocusMoved() {
    if (working_ && working_->onlyFocusedFigure()) refreshWorking();
}

void CalculatorWindow::refreshWorkingSoon() {
    if (workingRefreshDue_ || !working_ || working_->isHidden()) return;
    workingRefreshDue_ = true;
    QMetaObject::invokeMethod(
        this, [this] { if (workingRefreshDue_) refreshWorking(); }, Qt::QueuedConnection);
}

void CalculatorWindow::refreshWorking() {
    workingRefreshDue_ = false;
    if (!working_ || working_->isHidden()) return;
    working_->setText(workingText());
}

QString CalculatorWindow::workingText() {
    using namespace calculatorworking;
    Working working;
    switch (recordWorking(working)) {
        case WorkingRecorded::None:
            return QString::fromLatin1(kNoWorking);
        case WorkingRecorded::Refused:
            return QString::fromLatin1(kRefused);
        case WorkingRecorded::Steps:
            break;
    }
    if (!working_->onlyFocusedFigure())
        return working.steps().empty() ? QString::fromLatin1(kNoWorking)
                                       : QString::fromStdString(WorkingText(working));
    std::string figure;
    for (const FigureField& f : figureFields())
        if (f.field == figureInFocus_) figure = f.figure;
    if (figure.empty()) return QString::fromLatin1(kChooseFigure);
    const std::vector<WorkingStep> steps = working.stepsOf(figure);
    if (steps.empty()) return QStringLiteral("No working is recorded for %1.").arg(QString::fromStdString(figure));
    return QString::fromStdString(WorkingText(steps));
}

ReportWorking CalculatorWindow::reportWorking() {
    using namespace calculatorworking;
    ReportWorking printed{windowTitle().toStdString(), {}, kNoWorking};
    Working working;
    switch (recordWorking(working)) {
        case WorkingRecorded::None:
            break;
        case WorkingRecorded::Refused:
            printed.note = kRefused;
            break;
        case WorkingRecorded::Steps:
            printed.steps = working.steps();
            break;
    }
    return printed;
}

}  // namespace gu
