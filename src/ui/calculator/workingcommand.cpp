// The Working command of a calculator window and what its panel shows
// (CalculatorWindow).

#include "ui/calculator/calculatorwindow.h"

#include "ui/calculator/windowgeometry.h"
#include "ui/calculator/workingpanel.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <string>
#include <vector>

namespace gu {

namespace calculatorworking {

// Shown when recordWorking reports None or reports Steps with an empty list; reportWorking also
// uses it as the default note.
constexpr const char* kNoWorking = "No working is recorded for this calculator.";
// Replaces the steps whenever recordWorking reports Refused, both in the panel and in the printed
// report.
constexpr const char* kRefused =
    "The calculation was refused, so there are no figures to explain: put right the value its message named and "
    "calculate again.";
// Shown only with "Only the figure in focus" checked while no figure field has taken the focus
// yet.
constexpr const char* kChooseFigure = "Click a result field: the working of its figure shows here.";

// The working command is usable while the command it reruns is.
class FollowsEnabled : public QObject {
public:
    // Parented to the follower, so it is deleted with the Working button; the state is copied at
    // once because the filter sees only later changes.
    FollowsEnabled(QWidget* source, QWidget* follower) : QObject(follower), follower_(follower) {
        source->installEventFilter(this);
        follower->setEnabled(source->isEnabled());
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // EnabledChange arrives after the change, so isEnabled() already gives the new state;
        // returning false lets the source handle the event as usual.
        if (event->type() == QEvent::EnabledChange) follower_->setEnabled(static_cast<QWidget*>(watched)->isEnabled());
        return false;
    }

private:
    QWidget* follower_;
};

}  // namespace calculatorworking

// This definition records nothing, so the panel shows kNoWorking.
CalculatorWindow::WorkingRecorded CalculatorWindow::recordWorking(Working&) { return WorkingRecorded::None; }

// An empty list: no field is followed for text changes and figureInFocus_ never gets set.
std::vector<CalculatorWindow::FigureField> CalculatorWindow::figureFields() const { return {}; }

void CalculatorWindow::addWorkingCommand() {
    // The command goes after Print when there is one, else after Calculate; with neither, no
    // button and no panel are made.
    QPushButton* beside = commands_.print ? commands_.print : commands_.calculate;
    if (!beside) return;
    QWidget* row = beside->parentWidget();
    workingCommand_ = new QPushButton(QStringLiteral("Wor&king"), row);
    workingCommand_->setObjectName(QStringLiteral("cmdWorking"));
    workingCommand_->setAutoDefault(beside->autoDefault());
    // A row in a box layout takes it just after `beside`; a row placed by hand is rearranged by
    // PlaceInRow.
    if (QBoxLayout* box = calculatorgeometry::BoxHolding(row->layout(), beside))
        box->insertWidget(box->indexOf(beside) + 1, workingCommand_);
    else
        calculatorgeometry::PlaceInRow(workingCommand_, beside);
    // Tab then reaches Working straight after the command it sits beside.
    setTabOrder(beside, workingCommand_);
    if (commands_.calculate) new calculatorworking::FollowsEnabled(commands_.calculate, workingCommand_);
    connect(workingCommand_, &QPushButton::clicked, this, &CalculatorWindow::openWorking);

    working_ = new WorkingPanel(this);
    connect(working_, &WorkingPanel::closeRequested, this, &CalculatorWindow::closeWorking);
    connect(working_, &WorkingPanel::filterChanged, this, &CalculatorWindow::refreshWorking);
    // The focus change is seen application-wide; `this` as context ends the connection when the
    // window is destroyed.
    focusFollowed_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });
}

void CalculatorWindow::openWorking() {
    // Inputs the window refuses leave the panel as it was.
    if (!inputsAccepted()) return;
    // Worked out first: the steps are those of the figures the window shows.
    if (commands_.calculate && commands_.calculate->isEnabled()) calculate();
    // Only a hidden panel widens the window, so a second click does not add the strip twice;
    // placeWorking needs the strip width that growForWorking sets.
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

void CalculatorWindow::followFigureFields() {
    // Connects textChanged once; each extra connection would queue another refresh.
    if (figureFieldsFollowed_) return;
    figureFieldsFollowed_ = true;
    // A figure shown afresh (a calculation the window runs by itself, an
    // option that recalculates) brings the working up to date.
    for (const FigureField& f : figureFields())
        if (auto* edit = qobject_cast<QLineEdit*>(f.field))
            connect(edit, &QLineEdit::textChanged, this, &CalculatorWindow::refreshWorkingSoon);
}

void CalculatorWindow::followFocus(QWidget* now) {
    // Focus outside the window or on a non-figure control leaves figureInFocus_ on the last
    // figure, so the filtered view keeps showing it.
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
    // Coalesces a burst of textChanged signals into one queued refresh; a direct refreshWorking in
    // between clears the flag, so the queued call does nothing.
    if (workingRefreshDue_ || !working_ || working_->isHidden()) return;
    workingRefreshDue_ = true;
    QMetaObject::invokeMethod(
        this, [this] { if (workingRefreshDue_) refreshWorking(); }, Qt::QueuedConnection);
}

void CalculatorWindow::refreshWorking() {
    workingRefreshDue_ = false;
    if (!working_ || working_->isHidden()) return;
    // setText ignores identical text, so the reader's scroll and selection survive a refresh.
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
    // The figure name comes from the matching field; an empty name gives the prompt to choose a
    // figure.
    for (const FigureField& f : figureFields())
        if (f.field == figureInFocus_) figure = f.figure;
    if (figure.empty()) return QString::fromLatin1(kChooseFigure);
    const std::vector<WorkingStep> steps = working.stepsOf(figure);
    if (steps.empty()) return QStringLiteral("No working is recorded for %1.").arg(QString::fromStdString(figure));
    return QString::fromStdString(WorkingText(steps));
}

ReportWorking CalculatorWindow::reportWorking() {
    using namespace calculatorworking;
    // The report starts with the window title, no steps and kNoWorking as its note; the Steps case
    // fills the steps and keeps that note.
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
