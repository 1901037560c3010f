#pragma once
// The one pattern every calculator window is built on. What all calculators
// do alike lives here:
//
// - Enter runs the default command, Calculate, wherever the focus is; a
//   focused button takes Enter for itself. A disabled Calculate does nothing.
// - Escape in a field puts back what it held when it took the focus.
// - OK closes the window; the main window deletes it with its case.
// - One check of every value before anything uses it: Calculate (and
//   Enter), Print, the print panel's buttons, the Setup frame's O&K and the
//   recalculation on activation first read the field the cursor is in as
//   leaving it would, then make sure every field that takes typing holds a
//   value within its limits. The first that does not gets its message (the
//   window's own, through the field's outOfRange) once, and the focus with
//   its text selected; nothing is calculated, printed or saved. An
//   activation is refused without a message.
// - Never kept open by a refused value: the OK button takes the focus
//   without the check of leaving a field, and closing puts each refused
//   field back to the last value it accepted.
// - The keyboard: the window opens with the focus in its first visible
//   field, whatever order the main window shows and activates it in; a
//   hidden control never holds the focus (it goes to the frame in front,
//   else to the first field); Alt
//   and a mnemonic letter of the window's controls presses that control
//   (or enters the field of that caption), before the main window's menus,
//   which keep F10 and the letters the window does not use. A frame in
//   front (the print panel, the Setup frame) keeps Tab among its controls
//   and alone answers Alt letters.
// - The print panel: Print brings it up with the focus in it and the other
//   commands disabled until it closes (its cancel button or Escape); its
//   two buttons ask the window for its print request and hand it to the
//   report engine in one go, under the busy pointer, then hide the panel. A
//   record-first window writes its record when Print is pressed and only
//   runs the kept request from the panel. While a frame is in front (the
//   panel, the Setup frame), the mouse does not reach what lies behind it.
// - The Setup frame, where a window has one: the settings read from the
//   settings store when the window opens (a store that cannot be read is
//   told once and the window starts with zero settings, which its O&K then
//   never saves over that store), every change handed to the window, O&K
//   saving them (a failed save is told), closing the frame and recalculating.
//   Opening the frame puts the focus in its first field; Escape (in a field
//   only once the field has nothing to put back) closes it without saving,
//   the settings back as they were when it opened. Either way out gives the
//   focus back to the control that had it before.
// - A refusal's message with its title and the focus it sends back.
// - Where a window asks for it, a recalculation each time it becomes the
//   active window of the program (the finance windows).
// - The working: a command cmdWorking "Wor&king" beside Print (beside
//   Calculate in a window without Print), usable while Calculate is, first
//   calculates as Calculate does, then opens the Working panel beside the
//   results: the window grows to its right to hold it. The panel shows the
//   steps of every figure, or of the figure whose result field last had
//   the focus; it follows each recalculation while it is open, and closes
//   with its Close button, with Escape (in a field only once the field has
//   nothing to put back) and when a frame comes in front. The print
//   panel's "Include the &working" puts the same steps after the printed
//   report.
//
// A calculator supplies the right-hand side only:
//
//   class frmX : public CalculatorWindow {
//       frmX(AppContext& context, QWidget* parent = nullptr) {
//           ui_->setupUi(this);
//           setUpCalculator({ui_->cmdOk, ui_->cmdCalculate, ui_->cmdPrint, ui_->fraPrint}, choices);
//           ... bind the controls to the case ...
//           calculate();
//       }
//       void calculate() override;                      // core call, results shown
//       std::optional<PrintRequest> printRequest(int destination) override;  // the record
//       void applySettings(const SetupRecord&) override;                     // with a Setup frame
//       WorkingRecorded recordWorking(Working&) override;                    // the steps of its figures
//       std::vector<FigureField> figureFields() const override;             // which field shows which
//   };
//
// Where calculators differ on a shared behaviour, the difference is one of
// the Choices below, named after what it does.
//
// The class is written in a file for each concern: calculatorwindow.cpp
// (the commands, the check, activation, Enter and Escape), inputbinding.*
// (which field holds which input), mnemonickeys.* (Alt letters),
// windowfocus.* (tab stops and the focus on opening), windowgeometry.*
// (button rows, the frame, the Working panel's strip), calculatorframes.cpp
// (the frame in front: Setup frame and print panel) and workingcommand.cpp
// (the Working command and what its panel shows).

#include "core/common/calculatorinput.h"
#include "core/common/working.h"
#include "store/reportengine.h"
#include "store/settingsstore.h"
#include "ui/calculator/inputbinding.h"
#include "ui/controls/numberfield.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QPushButton;
class QResizeEvent;

namespace gu {

struct AppContext;
class EscapeRestore;
class FrameGlass;
class NumberField;
class PrintPanel;
class SetupFrame;
class WorkingPanel;

class CalculatorWindow : public QWidget {
    Q_OBJECT

public:
    // The window's Calculate command: the core calculation on the case and
    // its results shown, or a refusal's message with the results as they were.
    virtual void calculate() = 0;

    // Alt and a letter of the window's own controls: taken (true), pressed
    // when the event is the key press itself.
    bool takeMnemonic(QKeyEvent* event);

    // The window's fields of declared inputs, as it bound them.
    const InputBindings& inputBindings() const { return inputBindings_; }

protected:
    // The shared controls of the window's Designer file, as uic made them.
    struct Commands {
        QPushButton* ok = nullptr;         // "&OK": closes the window
        QPushButton* calculate = nullptr;  // the default command
        QPushButton* print = nullptr;      // brings up the print panel
        PrintPanel* printPanel = nullptr;
        QPushButton* settings = nullptr;  // opens the Setup frame
        SetupFrame* setup = nullptr;      // none: the window has no settings
        // Further commands an open frame disables with the others.
        QList<QPushButton*> others;
    };

    struct Choices {
        // Print calculates before the panel comes up, so the report's
        // figures are those of the inputs it prints; a calculation that
        // refuses (its message shown) stops the print. Every calculator
        // does: a window never prints the figures of inputs since changed.
        bool printRecalculates = true;
        // The record is written when Print is pressed; the panel's buttons
        // then only run the report (the loan buster, comparison, inflation
        // and daily balance windows).
        bool recordFirst = false;
        // The panel's buttons set GlobalState::PrintDestination before the
        // print (the tax, package and vehicle windows).
        bool setsPrintDestination = true;
        // Where the focus goes after Enter has calculated (none: it stays).
        QWidget* focusAfterEnter = nullptr;
        // Fields Escape leaves as they are.
        QList<QWidget*> escapeIgnores;
        // The field the print panel gives the focus when it comes up.
        QWidget* printPanelFocus = nullptr;
        // Each time the window becomes active (its first opening, and each
        // return to it from another window of the program) it runs
        // activated(), which recalculates (the finance windows).
        bool recalculateOnActivate = false;
    };

    CalculatorWindow(AppContext& context, QWidget* parent);
    ~CalculatorWindow() override;

    // Connects the shared controls; with a Setup frame, reads the settings
    // store and hands the record to applySettings. Call after setupUi.
    void setUpCalculator(const Commands& commands, const Choices& choices);
    void setUpCalculator(const Commands& commands);

    // What a print writes and runs, for the destination the panel chose
    // (kToPreview or kToPrinter; a record-first window is asked once, with
    // kToPreview, when Print is pressed). Nothing when the window refuses to
    // print; it has then told the user or moved the focus itself.
    virtual std::optional<PrintRequest> printRequest(int destination) = 0;
    // A print of more than one report (the payroll run's): the window runs
    // it to the destination itself, with reportWorking() after it when the
    // panel asks for the working (`withWorking`), and answers true;
    // printRequest() is then not asked. By default false.
    virtual bool printDocument(int /*destination*/, bool /*withWorking*/) { return false; }
    // The working as it is printed: the steps of the window's figures, or
    // why there are none.
    ReportWorking reportWorking();

    // Whether Print may bring up the panel, asked after the recalculation
    // of a window that recalculates first; a window that refuses has told
    // the user why already.
    virtual bool printAllowed() { return true; }

    // The Setup frame's record when the window opens and after each change.
    virtual void applySettings(const SetupRecord& record);

    // The working of the window's figures. A window that shows it reruns
    // its core calculation on a copy of its case with `working`, leaving
    // its own case and figures as they are, and says whether the
    // calculation refused the case; by default a window records none (the
    // panel and the print say so).
    enum class WorkingRecorded { Steps, Refused, None };
    virtual WorkingRecorded recordWorking(Working& working);
    // The result fields and the figures they show, by the names the
    // calculation gives its steps ("Tax", "TotalTaxDeduction"): the panel's
    // "figure in focus".
    struct FigureField {
        QWidget* field;
        std::string figure;
    };
    virtual std::vector<FigureField> figureFields() const;
    // A result field that shows more than one figure (a grid: that of its
    // current cell) now shows another: with "Only the figure in focus" the
    // panel follows it.
    void figureInFocusMoved();

    // With recalculateOnActivate: what an activation runs. The window
    // refills its fields from what it remembers, then calculates; by
    // default it only calculates.
    virtual void activated();

    // A refused input or calculation: the message with the error icon and
    // its title; the focus then goes to `focus`.
    void showRefusal(std::string_view message, std::string_view title, QWidget* focus);

    // Brings one of the window's frames to the front, inside the window.
    void showFrame(QWidget* frame);

    // Gives the field the limits of the input declared beside the
    // calculation, and the window's words for a value outside them: the
    // values gu2013 takes for the same input. The field is then bound to
    // the input (inputBindings()), as a field of bindInputs is.
    void declare(NumberField* field, const CalculatorInput& input);

    // Binds each field (a typed member of the window's Designer file) to
    // its declared input, {&kSalary, ui_->silgEdit10}: the field takes the
    // input's limits and words (declare) and each change goes into the case
    // at once, as gu2013 fills the case from its options. Every input of
    // `declared` has its field, in one call (InputBindings checks it). The
    // case is `target()`'s at the time of the change; none: the change is
    // the window's own showing of a value, and goes nowhere.
    template <class Case, std::size_t N>
    void bindInputsTo(const std::function<Case*()>& target, const std::array<CaseInput<Case>, N>& declared,
                      const InputFields<Case>& fields) {
        inputBindings_.add(declared, fields);
        for (const InputField<Case>& f : fields) {
            if (!f.input || !f.field) continue;  // a fault the binding has told
            limitField(f.field, f.input->input);
            connect(f.field, &NumberField::valueChanged, this, [target, write = f.input->write](double value) {
                if (Case* c = target()) write(*c, value);
            });
        }
    }
    template <class Case, std::size_t N, class Target>
    void bindInputs(Target& c, const std::array<CaseInput<Case>, N>& declared, const InputFields<Case>& fields) {
        bindInputsTo<Case>([&c]() -> Case* { return &c; }, declared, fields);
    }
    // Fields the window stores into the case by a rule of its own (the car
    // allowance's two payments, of which only one may be above 0): checked
    // as bound, without the declared limits or the store of each change.
    template <class Case, std::size_t N>
    void bindInputsByHand(const std::array<CaseInput<Case>, N>& declared, const InputFields<Case>& fields) {
        inputBindings_.add(declared, fields);
    }
    // The fields show the case's values.
    template <class Case, class Target>
    void showInputs(const Target& c, const InputFields<Case>& fields) {
        for (const InputField<Case>& f : fields)
            if (f.input && f.field) f.field->setValue(f.input->read(c));
    }

    // The check every command passes (see above), over the window's fields
    // or those of one frame; with `tell` false it refuses without a word.
    bool inputsAccepted(const QWidget* within = nullptr, bool tell = true);
    // Each field holding a refused value back on the last value it accepted
    // (a window that closes; a subclass's closeEvent runs it first).
    void restoreRefusedFields();

    PrintPanel* printPanel() const { return commands_.printPanel; }
    // Takes the Working panel down, the window back to its width.
    void closeWorking();

    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    AppContext& context_;

private:
    // The frame shown in front of the window's controls (showFrame), while
    // it is up.
    QWidget* frontFrame() const;
    // The field takes the input's limits and words.
    void limitField(NumberField* field, const CalculatorInput& input);
    // The control Alt and the key press stand for in this window: a button
    // of that mnemonic, or the field of a caption with it; none: the key is
    // the main window's.
    QWidget* mnemonicTarget(const QKeyEvent* event) const;
    void pressMnemonic(QWidget* target);
    void fitButtonRows();
    void followedByFrame(const QResizeEvent* event);
    bool dateFieldsAccepted(const QWidget* root, bool tell);
    // The control the window opens in: its first visible field, else its
    // first visible control.
    QWidget* firstStop();
    // A hidden control that took the focus gives it to one the user sees.
    void keepFocusInSight(QWidget* now);
    void calculateCommand();
    void activate();
    void loadSettings();
    void openSettings();
    void saveSettings();
    void cancelSettings();
    void closeSettings();
    void openPrintPanel();
    void printTo(int destination);
    void closePrintPanel();
    void setCommandsEnabled(bool enabled, bool withPrint);
    void followActivation();
    void addWorkingCommand();
    void openWorking();
    void growForWorking();
    void placeWorking();
    void refreshWorking();
    void refreshWorkingSoon();
    void followFigureFields();
    void followFocus(QWidget* now);
    QString workingText();

    Commands commands_;
    Choices choices_;
    InputBindings inputBindings_{this};
    EscapeRestore* escape_ = nullptr;
    std::optional<PrintRequest> prepared_;  // a record-first window's kept request
    QPointer<QObject> activationSource_;
    QPointer<QWidget> frontFrame_;
    FrameGlass* glass_ = nullptr;  // between the frame in front and what lies behind it
    bool openedOnce_ = false;   // the sub-window frame whose activation is followed
    QPushButton* workingCommand_ = nullptr;
    WorkingPanel* working_ = nullptr;
    QPointer<QWidget> figureInFocus_;  // the result field that last had the focus
    QMetaObject::Connection focusFollowed_;
    QMetaObject::Connection focusKeptInSight_;
    QPointer<QWidget> focusBeforeSetup_;  // where the focus goes back to as the Setup frame closes
    SetupRecord setupAtOpen_;             // what Escape puts back
    int workingStrip_ = 0;             // the width the open panel added to the window
    int widthWithWorking_ = 0;         // the window's width as the panel opened
    QSize frameBefore_;                // the sub-window frame's, before and after
    QSize frameWithWorking_;
    bool figureFieldsFollowed_ = false;
    int refusalsShown_ = 0;  // counts showRefusal, to tell a calculation that refused
    bool workingRefreshDue_ = false;
    // The settings store this window could not read when it opened: its
    // O&K never writes the window's zero settings over it.
    std::string unreadSettings_;
};

}  // namespace gu
