/*
 * Builds a hidden "Setup" group box with one grid row per entry of SetupValues(). A row is either
 * a NumberField with a rand or percent sign, or a pair of radio buttons. Every user edit is
 * written straight into record_ through the entry's member pointer, and then changed(record_) is
 * emitted, except while load is filling the widgets. A field's outOfRange becomes refused with a
 * message built when the row was made. setFields switches between the Payroll rows and all rows.
 * recordToSave hands back the record, reading three of the Package fields from their on-screen
 * text.
 */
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

// The rand sign sits left of its field and the percent sign right of it, so both units can share
// the field's row layout.
constexpr int kCaptionColumn = 0;
constexpr int kRandColumn = 1;
constexpr int kFieldColumn = 2;
constexpr int kPercentColumn = 3;

}  // namespace

SetupFrame::SetupFrame(QWidget* parent) : SetupFrame(SetupFields::Payroll, parent) {}

SetupFrame::SetupFrame(SetupFields which, QWidget* parent) : QGroupBox(QStringLiteral("Setup"), parent), which_(which) {
    setObjectName(QStringLiteral("Frame3"));
    // build must come before updateVariant, because updateVariant walks the row lists that build
    // fills.
    build();
    updateVariant();
    hide();
}

void SetupFrame::build() {
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(kFieldColumn, 1);

    // In the order of table Setup.
    for (const SetupValue& value : SetupValues()) {
        // An entry with a second control name becomes a pair of options; any other entry becomes a
        // number field.
        if (value.secondControl) addOptions(value);
        else addField(value);
    }

    ok_ = new QPushButton(QStringLiteral("O&K"), this);
    ok_->setObjectName(QStringLiteral("cmdSetupOK"));
    ok_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &SetupFrame::okClicked);
    // OK goes on a new last row and spans the field and percent columns, right-aligned.
    grid->addWidget(ok_, grid->rowCount(), kFieldColumn, 1, 2, Qt::AlignRight);
}

void SetupFrame::addField(const SetupValue& value) {
    // The cast holds because build installed a QGridLayout on this frame before adding any row.
    auto* grid = static_cast<QGridLayout*>(layout());
    const int row = grid->rowCount();
    const bool percent = value.kind == ValueKind::Percentage;
    auto* label = new QLabel(QString::fromUtf8(value.caption), this);
    auto* field = new NumberField(this);
    field->setObjectName(QString::fromLatin1(value.control));
    // Percentages show three decimals and amounts show none.
    field->setDecimals(percent ? 3 : 0);
    const ValueRange range = value.range();
    field->setRange(range.minimum, range.maximum);
    label->setBuddy(field);
    QList<QWidget*> widgets{label, field};
    grid->addWidget(label, row, kCaptionColumn);
    grid->addWidget(field, row, kFieldColumn);
    auto* unit = new QLabel(percent ? QStringLiteral("%") : QStringLiteral("R"), this);
    grid->addWidget(unit, row, percent ? kPercentColumn : kRandColumn);
    widgets << unit;

    const auto member = value.number;
    // The member pointer is copied into the lambda. Every value change, including those that
    // setValue causes during load, writes into record_, and notify stays silent while loading.
    connect(field, &NumberField::valueChanged, this, [this, member](double v) {
        record_.*member = v;
        notify();
    });
    // For a percentage ranging from 0 to 100 this reads "The <caption> must be a percentage from 0
    // to 100."; an amount ranging from 0 to 5000 gives "from 0.00 to 5000.00".
    const QString message = QStringLiteral("The %1 must be %2 from %3 to %4.")
                                .arg(QString::fromUtf8(value.caption), percent ? QStringLiteral("a percentage")
                                                                               : QStringLiteral("an amount"),
                                     QString::number(range.minimum, 'f', percent ? 0 : 2),
                                     QString::number(range.maximum, 'f', percent ? 0 : 2));
    connect(field, &NumberField::outOfRange, this, [this, message, field] { emit refused(message, field); });
    // The widget list lets updateVariant show or hide the caption, field and unit of a row
    // together.
    fieldRows_.push_back(FieldRow{field, widgets, &value});
}

void SetupFrame::addOptions(const SetupValue& value) {
    auto* grid = static_cast<QGridLayout*>(layout());
    const int row = grid->rowCount();
    auto* label = new QLabel(QString::fromUtf8(value.caption), this);
    // Each pair lives in a box of its own so the pairs exclude only each other.
    auto* box = new QWidget(this);
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    auto* first = new QRadioButton(QString::fromUtf8(value.firstCaption), box);
    first->setObjectName(QString::fromLatin1(value.control));
    first->setChecked(true);
    auto* second = new QRadioButton(QString::fromUtf8(value.secondCaption), box);
    second->setObjectName(QString::fromLatin1(value.secondControl));
    boxLayout->addWidget(first);
    boxLayout->addWidget(second);
    boxLayout->addStretch();
    grid->addWidget(label, row, kCaptionColumn);
    grid->addWidget(box, row, kFieldColumn, 1, 2);
    // clicked fires only on user clicks, not on setChecked, so loadOptions ticking a button does
    // not run choose.
    connect(first, &QRadioButton::clicked, this, [this, &value] { choose(value, true); });
    connect(second, &QRadioButton::clicked, this, [this, &value] { choose(value, false); });
    optionRows_.push_back(OptionRow{first, second, {label, box}, &value});
}

// The first button is 80% (a rate of 0.8) or Yes, the second 20% or No.
void SetupFrame::choose(const SetupValue& value, bool first) {
    // A flag entry stores the choice as a bool; otherwise the first button stores the rate 0.8 and
    // the second 0.2.
    if (value.flag) record_.*(value.flag) = first;
    else record_.*(value.number) = first ? 0.8 : 0.2;
    notify();
}

void SetupFrame::setFields(SetupFields which) {
    which_ = which;
    updateVariant();
}

void SetupFrame::updateVariant() {
    const bool package = which_ == SetupFields::Package;
    // Package shows every row; Payroll shows only the rows whose entry answers payrollToo.
    for (const FieldRow& row : fieldRows_)
        for (QWidget* w : row.widgets) w->setVisible(package || row.value->payrollToo());
    for (const OptionRow& row : optionRows_)
        for (QWidget* w : row.widgets) w->setVisible(package || row.value->payrollToo());
}

void SetupFrame::load(const SetupRecord& record) {
    // While loading_ is set, the valueChanged handlers still update record_ but emit no changed.
    loading_ = true;
    record_ = record;
    for (const FieldRow& row : fieldRows_) row.field->setValue(record.*(row.value->number));
    for (const OptionRow& row : optionRows_) loadOptions(row);
    // Assigned again so record_ ends equal to the given record, whatever the field handlers wrote
    // while the fields were being filled.
    record_ = record;
    loading_ = false;
}

void SetupFrame::loadOptions(const OptionRow& row) {
    if (row.value->flag) {
        (record_.*(row.value->flag) ? row.first : row.second)->setChecked(true);
        return;
    }
    const double rate = record_.*(row.value->number);
    // Only exact rates of 0.8 or 0.2 tick a button; any other rate leaves both buttons as they
    // were.
    if (rate == 0.8) row.first->setChecked(true);
    else if (rate == 0.2) row.second->setChecked(true);
}

SetupRecord SetupFrame::recordToSave() const {
    SetupRecord saved = record_;
    if (which_ != SetupFields::Package) return saved;
    for (const FieldRow& row : fieldRows_) {
        const auto member = row.value->number;
        // For these three members the text on screen is read now, through shownValue, instead of
        // the value held in record_.
        const bool asShown = member == &SetupRecord::ProvCont || member == &SetupRecord::EmployerProvCont ||
                             member == &SetupRecord::UIFLimit;
        if (asShown) saved.*member = row.field->shownValue();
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
