#include "ui/controls/setupframe.h"

#include "ui/controls/numberfield.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace gu {

namespace {

constexpr int kCaptionColumn = 0;
constexpr int kRandColumn = 1;
constexpr int kFieldColumn = 2;
constexpr int kPercentColumn = 3;

}  // namespace

SetupFrame::SetupFrame(QWidget* parent) : SetupFrame(SetupFields::Payroll, parent) {}

SetupFrame::SetupFrame(SetupFields which, QWidget* parent) : QGroupBox(QStringLiteral("Setup"), parent), which_(which) {
    setObjectName(QStringLiteral("Frame3"));
    build();
    updateVariant();
    hide();
}

void SetupFrame::build() {
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(kFieldColumn, 1);
    optionRows_.reserve(3);

    // In the order of table Setup.
    addField("numPenContPerc", QStringLiteral("Employee pension contribution"), &SetupRecord::PensionCont, true, true);
    addField("numPenPercentage", QStringLiteral("Employer's pension contribution"), &SetupRecord::EmployerPenCont,
             true, true);
    addField("numEmpEUIF", QStringLiteral("Employee UIF portion"), &SetupRecord::EmployeeUIF, true, false);
    addField("numEmpRUIF", QStringLiteral("Employer UIF portion"), &SetupRecord::EmployerUIF, true, false);
    addField("numSkillPercent", QStringLiteral("Skills levy"), &SetupRecord::SkillLevy, true, false);
    addField("numProvContPerc", QStringLiteral("Employee provident contribution"), &SetupRecord::ProvCont, true, true);
    addField("numCCProvContPerc", QStringLiteral("Employer's provident contribution"),
             &SetupRecord::EmployerProvCont, true, true);
    addField("numUIFLimit", QStringLiteral("UIF monthly limit"), &SetupRecord::UIFLimit, false, false);

    OptionRow& travel = addOptions("optTAIncRate80", QStringLiteral("80%"), "optTAIncRate20", QStringLiteral("20%"),
                                   QStringLiteral("Travel allowance inclusion rate :"), false);
    connect(travel.first, &QRadioButton::clicked, this, [this] { setRate(&SetupRecord::TAIncRate8020, 0.8); });
    connect(travel.second, &QRadioButton::clicked, this, [this] { setRate(&SetupRecord::TAIncRate8020, 0.2); });

    OptionRow& car = addOptions("optCompCarFBRate80", QStringLiteral("80%"), "optCompCarFBRate20",
                                QStringLiteral("20%"), QStringLiteral("Company car fringe benefit rate "), true);
    connect(car.first, &QRadioButton::clicked, this, [this] { setRate(&SetupRecord::CompCarFBRate8020, 0.8); });
    connect(car.second, &QRadioButton::clicked, this, [this] { setRate(&SetupRecord::CompCarFBRate8020, 0.2); });

    OptionRow& plan = addOptions("optCompCarMPYes", QStringLiteral("Yes"), "optCompCarMPNo", QStringLiteral("No"),
                                 QStringLiteral("Company car has maintenance plan "), true);
    connect(plan.first, &QRadioButton::clicked, this, [this] {
        record_.CompCarMPYesNo = true;
        notify();
    });
    connect(plan.second, &QRadioButton::clicked, this, [this] {
        record_.CompCarMPYesNo = false;
        notify();
    });

    ok_ = new QPushButton(QStringLiteral("O&K"), this);
    ok_->setObjectName(QStringLiteral("cmdSetupOK"));
    ok_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &SetupFrame::okClicked);
    grid->addWidget(ok_, grid->rowCount(), kFieldColumn, 1, 2, Qt::AlignRight);
}

void SetupFrame::addField(const char* name, const QString& caption, double SetupRecord::*member, bool percent,
                          bool packageOnly) {
    auto* grid = static_cast<QGridLayout*>(layout());
    const int row = grid->rowCount();
    auto* label = new QLabel(caption, this);
    auto* field = new NumberField(this);
    field->setObjectName(QString::fromLatin1(name));
    field->setDecimals(percent ? 3 : 0);
    label->setBuddy(field);
    QList<QWidget*> widgets{label, field};
    grid->addWidget(label, row, kCaptionColumn);
    grid->addWidget(field, row, kFieldColumn);
    auto* unit = new QLabel(percent ? QStringLiteral("%") : QStringLiteral("R"), this);
    grid->addWidget(unit, row, percent ? kPercentColumn : kRandColumn);
    widgets << unit;

    connect(field, &NumberField::valueChanged, this, [this, member](double value) {
        record_.*member = value;
        notify();
    });
    fieldRows_.push_back(FieldRow{field, widgets, member, packageOnly});
}

SetupFrame::OptionRow& SetupFrame::addOptions(const char* firstName, const QString& firstCaption,
                                              const char* secondName, const QString& secondCaption,
                                              const QString& caption, bool packageOnly) {
    auto* grid = static_cast<QGridLayout*>(layout());
    const int row = grid->rowCount();
    auto* label = new QLabel(caption, this);
    // Each pair lives in a box of its own so the pairs exclude only each other.
    auto* box = new QWidget(this);
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    auto* first = new QRadioButton(firstCaption, box);
    first->setObjectName(QString::fromLatin1(firstName));
    first->setChecked(true);
    auto* second = new QRadioButton(secondCaption, box);
    second->setObjectName(QString::fromLatin1(secondName));
    boxLayout->addWidget(first);
    boxLayout->addWidget(second);
    boxLayout->addStretch();
    grid->addWidget(label, row, kCaptionColumn);
    grid->addWidget(box, row, kFieldColumn, 1, 2);
    optionRows_.push_back(OptionRow{first, second, {label, box}, packageOnly});
    return optionRows_.back();
}

void SetupFrame::setFields(SetupFields which) {
    which_ = which;
    updateVariant();
}

void SetupFrame::updateVariant() {
    const bool package = which_ == SetupFields::Package;
    for (const FieldRow& row : fieldRows_)
        for (QWidget* w : row.widgets) w->setVisible(package || !row.packageOnly);
    for (const OptionRow& row : optionRows_)
        for (QWidget* w : row.widgets) w->setVisible(package || !row.packageOnly);
}

void SetupFrame::load(const SetupRecord& record) {
    loading_ = true;
    record_ = record;
    for (const FieldRow& row : fieldRows_) row.field->setValue(record.*(row.member));
    loadRate(optionRows_[0], record.TAIncRate8020);
    loadRate(optionRows_[1], record.CompCarFBRate8020);
    (record.CompCarMPYesNo ? optionRows_[2].first : optionRows_[2].second)->setChecked(true);
    record_ = record;
    loading_ = false;
}

void SetupFrame::loadRate(const OptionRow& row, double rate) {
    if (rate == 0.8) row.first->setChecked(true);
    else if (rate == 0.2) row.second->setChecked(true);
}

void SetupFrame::setRate(double SetupRecord::*member, double rate) {
    record_.*member = rate;
    notify();
}

SetupRecord SetupFrame::recordToSave() const {
    SetupRecord saved = record_;
    if (which_ != SetupFields::Package) return saved;
    for (const FieldRow& row : fieldRows_) {
        const bool asShown = row.member == &SetupRecord::ProvCont || row.member == &SetupRecord::EmployerProvCont ||
                             row.member == &SetupRecord::UIFLimit;
        if (asShown) saved.*(row.member) = row.field->shownValue();
    }
    return saved;
}

void SetupFrame::showInFront() {
    show();
    raise();
}

void SetupFrame::notify() {
    if (!loading_) emit changed(record_);
}

}  // namespace gu
