// The frames a calculator window brings to its front: the Setup frame and
// the print panel (CalculatorWindow).

#include "ui/calculator/calculatorwindow.h"

#include "ui/calculator/windowfocus.h"
#include "ui/controls/accessiblenames.h"
#include "ui/controls/frameglass.h"
#include "ui/controls/messageservice.h"
#include "ui/controls/printpanel.h"
#include "ui/controls/setupframe.h"
#include "ui/context/appcontext.h"
#include "ui/context/globalstate.h"
#include "ui/report/printfromwindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>

#include <algorithm>
#include <string>

namespace gu {

using calculatorfocus::Reachable;
using calculatorfocus::TabStops;

// ---------------------------------------------------------------- the frame in front

QWidget* CalculatorWindow::frontFrame() const {
    return frontFrame_ && frontFrame_->isVisible() ? frontFrame_.data() : nullptr;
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

}  // namespace gu
