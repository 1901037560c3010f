/*
 * Runs one salary package window: net-to-gross (Grossup) or gross-to-net (Netplan), monthly or
 * annual, fixed when the window is built. The constructor sets the captions and hides what that
 * direction does not use. connectInputs makes every field change write straight into case_.
 * calculate() passes case_ to ShowPackageResults, and showResults copies the results back into the
 * fields. printRequest reads the figures off the fields through shownResults, and recordWorking
 * reruns the calculation on a copy of case_.
 */
#include "ui/package/packagewindow.h"

#include "ui_packagewindow.h"

#include "core/package/packageinputs.h"
#include "core/package/packagereport.h"
#include "ui/controls/busyguard.h"
#include "ui/controls/controlnames.h"
#include "ui/controls/messageservice.h"
#include "ui/controls/numberfield.h"
#include "ui/context/appcontext.h"

#include <algorithm>
#include <climits>

namespace gu {

namespace {

bool IsNetToGross(PackageDirection d) { return d == PackageDirection::NetToGross; }

// Picks one of four fixed object names by direction and period: gross-to-net annual gives
// "frmNTaxAnn".
const char* WindowName(PackageDirection d, PackagePeriod p) {
    const bool monthly = p == PackagePeriod::Monthly;
    if (IsNetToGross(d)) return monthly ? "frmGrossupMon" : "frmGrossupAnn";
    return monthly ? "frmNTaxMon" : "frmNTaxAnn";
}

QString Caption(PackageDirection d, PackagePeriod p) {
    const bool monthly = p == PackagePeriod::Monthly;
    if (IsNetToGross(d))
        return monthly ? QStringLiteral("Grossup : Monthly Calculation") : QStringLiteral("Grossup : Annual Calculation");
    return monthly ? QStringLiteral("Netplan : Monthly Calculation") : QStringLiteral("Netplan : Annual Calculation");
}

// The whole-number fields take no more digits than these hold; the clamp
// only keeps a conversion defined whatever a field is given.
int ToCount(double v) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(INT_MAX))); }

}  // namespace

PackageWindow::PackageWindow(AppContext& context, PackageDirection direction, PackagePeriod period, QWidget* parent)
    : CalculatorWindow(context, parent), ui_(std::make_unique<Ui::PackageWindow>()) {
    // case_ holds the direction and period before the UI is built, because the set-up below
    // branches on them.
    case_.direction = direction;
    case_.period = period;

    ui_->setupUi(this);
    ApplyArrayNames(this);
    setObjectName(QString::fromLatin1(WindowName(direction, period)));
    setWindowTitle(Caption(direction, period));
    // The monthly Grossup window can be neither minimised nor maximised.
    if (IsNetToGross(direction) && case_.Monthly())
        setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint);

    const bool netToGross = IsNetToGross(direction);
    if (netToGross)
        ui_->lblNetMonSalReq->setText(case_.Monthly() ? QStringLiteral("Net monthly salary required")
                                                      : QStringLiteral("Net annual salary required"));
    else
        ui_->lblNetMonSalReq->setText(QStringLiteral("Total package amount"));
    ui_->lblGrossSal->setText(netToGross ? QStringLiteral("Gross salary") : QStringLiteral("Net salary(take-home)"));
    // Medical deductions count only net-to-gross; the package amount is
    // itself a cost to the company only gross-to-net.
    for (QWidget* w : {static_cast<QWidget*>(ui_->lblMedDeduct), static_cast<QWidget*>(ui_->rMedDeduct),
                       static_cast<QWidget*>(ui_->numMedDeduct)})
        w->setVisible(netToGross);
    // The cost-to-company figure beside the package amount shows only in the gross-to-net windows.
    ui_->rCCNetMonSalReq->setVisible(!netToGross);
    ui_->numCCNetMonSalReq->setVisible(!netToGross);
    ui_->numAddBens->hide();

    ui_->lblOnceOff1->setText(QString::fromUtf8(kOnceOffLabel1));
    ui_->lblOnceOff2->setText(QString::fromUtf8(kOnceOffLabel2));
    // The once-off line shows only after some calculations; the window
    // grows to hold it, and its frame with it (CalculatorWindow).
    ui_->lblOnceOff1->hide();
    ui_->numOnceOff->hide();
    ui_->lblOnceOff2->hide();

    ui_->Frame4->setTitle(QString::fromUtf8(kRAExplainedCaption));
    // The three frames lie over the fields: they paint their own background.
    for (QGroupBox* frame : {static_cast<QGroupBox*>(ui_->Frame3), static_cast<QGroupBox*>(ui_->Frame1), ui_->Frame4}) {
        frame->setAutoFillBackground(true);
        frame->hide();
    }

    // The size is fixed from the start: the main window gives a fixed-size
    // window a frame without maximise.
    layout()->activate();

    Choices choices;
    // Each print recalculates first, and the print panel opens with its name field focused.
    choices.printRecalculates = true;
    choices.printPanelFocus = ui_->Frame1->nameEdit();
    setUpCalculator({.ok = ui_->cmdOk,
                     .calculate = ui_->cmdCalculate,
                     .print = ui_->cmdPrint,
                     .printPanel = ui_->Frame1,
                     .settings = ui_->cmdSettings,
                     .setup = ui_->Frame3,
                     .others = {ui_->cmdRAExpl}},
                    choices);
    // The inputs are cleared in case_ before any field is bound to it.
    ClearPackageInputs(case_);
    connectInputs();
    connect(ui_->cmdRAExpl, &QPushButton::clicked, this, &PackageWindow::explainRA);
    // OK on the RA explanation only hides its frame; nothing is recalculated.
    connect(ui_->cmdRAOK, &QPushButton::clicked, ui_->Frame4, &QWidget::hide);
}

PackageWindow::~PackageWindow() = default;

// i is not checked: the callers in this file pass 0 to 3, one for each of the four lines.
NumberField* PackageWindow::otherAmount(int i) const {
    NumberField* fields[] = {ui_->numOtherDet_0, ui_->numOtherDet_1, ui_->numOtherDet_2, ui_->numOtherDet_3};
    return fields[i];
}

NumberField* PackageWindow::otherCost(int i) const {
    NumberField* fields[] = {ui_->numOtherDetCC_0, ui_->numOtherDetCC_1, ui_->numOtherDetCC_2, ui_->numOtherDetCC_3};
    return fields[i];
}

void PackageWindow::applySettings(const SetupRecord& record) { case_.settings = record; }

void PackageWindow::connectInputs() {
    // Medical deductions count only net-to-gross: the other windows hide the field.
    const InputSight deductions = IsNetToGross(case_.direction) ? InputSight::Shown : InputSight::OutOfSight;
    // Each input definition is paired with its field. The medical deductions entry also carries
    // its sight, OutOfSight in the gross-to-net windows.
    bindInputs<PackageCase>(case_, kPackageInputs,
                            {{&kPackageAge, ui_->numAge},
                             {&kPackageAmount, ui_->numNetMonSalReq},
                             {&kPackageCarValue, ui_->numCompCar},
                             {&kPackageCarCost, ui_->numCCCompCar},
                             {&kPackageTravelAllowance, ui_->numTravAll},
                             {&kPackageEmployeeMedical, ui_->numMedAidCont},
                             {&kPackageEmployerMedical, ui_->numCCMedAidCont},
                             {&kPackageMembers, ui_->numPMems},
                             {&kPackageOtherFringeBenefits, ui_->numOTaxFB},
                             {&kPackageRA, ui_->numRADeduct},
                             {&kPackageMedicalDeductions, ui_->numMedDeduct, deductions}});
    // The cost column shows the amounts the company pays as they are typed.
    for (auto [amount, cost] : {std::pair{ui_->numNetMonSalReq, ui_->numCCNetMonSalReq},
                                std::pair{ui_->numTravAll, ui_->numCCTravAll},
                                std::pair{ui_->numOTaxFB, ui_->numCCOTaxFB}})
        connect(amount, &NumberField::valueChanged, cost, &NumberField::setValue);
    // AddBens holds a whole count, so the value goes through ToCount.
    connect(ui_->numAddBens, &NumberField::valueChanged, this, [this](double v) { case_.AddBens = ToCount(v); });

    TextField* descriptions[] = {ui_->txtOtherDet_0, ui_->txtOtherDet_1, ui_->txtOtherDet_2, ui_->txtOtherDet_3};
    for (int i = 0; i < 4; ++i) {
        // The four lines have one caption over them all: each its own name.
        const QString line = QStringLiteral("Other expense %1").arg(i + 1);
        descriptions[i]->setAccessibleName(line + QStringLiteral(", description"));
        otherAmount(i)->setAccessibleName(line + QStringLiteral(", amount"));
        otherCost(i)->setAccessibleName(line + QStringLiteral(", cost to company"));
        // Each description is stored in case_ as a std::string as it is typed.
        connect(descriptions[i], &QLineEdit::textChanged, this,
                [this, i](const QString& text) { case_.other[i].description = text.toStdString(); });
        // The cost column follows the amount; overtyping it changes only
        // what is printed beside the amount.
        connect(otherAmount(i), &NumberField::valueChanged, this, [this, i](double value) {
            // SetOtherAmount updates the case, and the cost field is then set to the same value.
            // An overtype in the cost field afterwards changes only costToCompany, through the
            // connection below.
            SetOtherAmount(case_, i, value);
            otherCost(i)->setValue(value);
        });
        connect(otherCost(i), &NumberField::valueChanged, this,
                [this, i](double value) { case_.other[i].costToCompany = value; });
    }

    connect(ui_->Option3_0, &QRadioButton::toggled, this,
            [this](bool yes) { case_.raDirective.assign(1, yes ? 'y' : 'n'); });
    connect(ui_->Frame1, &PrintPanel::nameChanged, this,
            [this](const QString& name) { case_.TPName = name.toStdString(); });
}

void PackageWindow::calculate() {
    // results lives outside the block, so the busy guard has ended before any message box opens.
    PackageResults results;
    {
        BusyGuard busy;
        results = ShowPackageResults(case_);
        // A search that found no salary has no results of its own: the
        // window keeps those of the last calculation that ran.
        if (results.status != PackageStatus::NetUnreachable) showResults(results);
    }
    // refusal_ keeps the message of the latest calculation, empty when it gave none.
    refusal_ = results.message;
    if (!results.message.empty())
        context_.messages.show(this, Message{QString::fromStdString(results.message), QString(), QMessageBox::NoIcon,
                                             QMessageBox::Ok});
}

void PackageWindow::showResults(const PackageResults& r) {
    ui_->numPenDeduct->setValue(r.PenDeduct);
    ui_->numCCPenDeduct->setValue(r.CCPenDeduct);
    ui_->numProvFund->setValue(r.ProvFund);
    ui_->numCCProvFund->setValue(r.CCProvFund);
    ui_->numRADeduct->setValue(r.RADeduct);
    ui_->numUIFCont->setValue(r.UIFCont);
    ui_->numCCUIFCont->setValue(r.CCUIFCont);
    ui_->numCCSkillLev->setValue(r.CCSkillLev);
    ui_->numMAns->setValue(r.MAns);
    ui_->numTaxCredit->setValue(r.TaxCredit);
    ui_->numTaxDeduct->setValue(r.TaxDeduct);
    ui_->numGrossSal->setValue(r.GrossSal);
    ui_->numOnceOff->setValue(r.OnceOff);
    ui_->lblOnceOff1->setVisible(r.OnceOffVisible);
    ui_->numOnceOff->setVisible(r.OnceOffVisible);
    ui_->lblOnceOff2->setVisible(r.OnceOffVisible);
    ui_->numTotCostComp->setValue(r.TotCostComp);

    // Inputs the calculation rewrote.
    ui_->numPMems->setValue(r.PMems);
    ui_->numPMems->setEnabled(r.PMemsEnabled);
    ui_->numMedDeduct->setValue(r.MedDeduct);
}

// The figures are read back from the fields, not from a stored result, so a print matches the
// screen, including figures kept after a search that found no salary. Members and medical
// deductions come from case_.
PackageResults PackageWindow::shownResults() const {
    PackageResults r;
    r.PenDeduct = ui_->numPenDeduct->value();
    r.CCPenDeduct = ui_->numCCPenDeduct->value();
    r.ProvFund = ui_->numProvFund->value();
    r.CCProvFund = ui_->numCCProvFund->value();
    r.RADeduct = ui_->numRADeduct->value();
    r.UIFCont = ui_->numUIFCont->value();
    r.CCUIFCont = ui_->numCCUIFCont->value();
    r.CCSkillLev = ui_->numCCSkillLev->value();
    r.MAns = ui_->numMAns->value();
    r.TaxCredit = ui_->numTaxCredit->value();
    r.TaxDeduct = ui_->numTaxDeduct->value();
    r.GrossSal = ui_->numGrossSal->value();
    r.TotCostComp = ui_->numTotCostComp->value();
    r.OnceOff = ui_->numOnceOff->value();
    // isHidden reads the field's own flag, so the answer holds even while the window itself is
    // hidden.
    r.OnceOffVisible = !ui_->numOnceOff->isHidden();
    r.PMems = case_.members;
    r.PMemsEnabled = ui_->numPMems->isEnabled();
    r.MedDeduct = case_.medicalDeductions;
    return r;
}

CalculatorWindow::WorkingRecorded PackageWindow::recordWorking(Working& working) {
    // The calculation runs on a copy so that recording the working leaves case_ unchanged. Only
    // the status Done counts as steps; every other status is refused.
    PackageCase copy = case_;
    return ShowPackageResults(copy, &working).status == PackageStatus::Done ? WorkingRecorded::Steps
                                                                             : WorkingRecorded::Refused;
}

std::vector<CalculatorWindow::FigureField> PackageWindow::figureFields() const {
    // The net-to-gross window's salary field shows the gross salary, the
    // gross-to-net window's the take-home pay.
    const char* salary = IsNetToGross(case_.direction) ? "GrossSalary" : "NetSalary";
    return {{ui_->numPenDeduct, "Pension"},         {ui_->numCCPenDeduct, "PensionER"},
            {ui_->numProvFund, "Provident"},        {ui_->numCCProvFund, "ProvidentER"},
            {ui_->numRADeduct, "RA"},               {ui_->numUIFCont, "UIF"},
            {ui_->numCCUIFCont, "UIFER"},           {ui_->numCCSkillLev, "SDL"},
            {ui_->numMAns, "TaxDue"},               {ui_->numTaxCredit, "TaxCredit"},
            {ui_->numTaxDeduct, "TaxDeduction"},    {ui_->numGrossSal, salary},
            {ui_->numOnceOff, "OnceOff"},           {ui_->numTotCostComp, "TotalCostToCompany"},
            {ui_->numPMems, "Members"},             {ui_->numMedDeduct, "MedicalDeductions"}};
}

// The destination is not used: every destination gets the same single SalPackage record, built
// from case_ and the figures shown.
std::optional<PrintRequest> PackageWindow::printRequest(int) {
    const PackageReportTemplate report = PackageReport(case_);
    return PrintRequest::OneRecord("SalPackage", SalPackageRecord(case_, shownResults()), report.file, report.title);
}

void PackageWindow::explainRA() {
    QLabel* labels[] = {ui_->Label2_0, ui_->Label2_1, ui_->Label2_2, ui_->Label2_3, ui_->Label2_4, ui_->Label2_5};
    const auto lines = RAExplanationLines(case_);
    // Line n of the explanation goes into the label that kRAExplainedLabelIndex[n] picks from the
    // six, not necessarily label n.
    for (std::size_t line = 0; line < lines.size(); ++line)
        labels[kRAExplainedLabelIndex[line]]->setText(QString::fromStdString(lines[line]));
    showFrame(ui_->Frame4);
}


}  // namespace gu
