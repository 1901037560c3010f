#include "ui/calculator/calculatorwindow.h"

#include "ui/calculator/mnemonickeys.h"
#include "ui/calculator/workingpanel.h"
#include "ui/controls/accessiblenames.h"
#include "ui/controls/datefield.h"
#include "ui/controls/escaperestore.h"
#include "ui/controls/messageservice.h"
#include "ui/controls/numberfield.h"
#include "ui/controls/printpanel.h"
#include "ui/controls/setupframe.h"
#include "ui/context/appcontext.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QResizeEvent>

#include <string>

namespace gu {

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

// ---------------------------------------------------------------- shared

void CalculatorWindow::setCommandsEnabled(bool enabled, bool withPrint) {
    // The working command follows Calculate by itself.
    QList<QPushButton*> buttons = commands_.others;
    buttons << commands_.ok << commands_.calculate << commands_.settings;
    if (withPrint) buttons << commands_.print;
    for (QPushButton* button : buttons)
        if (button) button->setEnabled(enabled);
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

}  // namespace gu
