/*
 * Supplies the two table models of the payroll run window. RegisterModel reads each cell straight
 * from the register it holds by reference. Its edits are parsed with the io declarations, and each
 * is either refused through refused() or passed on whole, as the changed Employee, to the change
 * callback. It keeps no copy, so each new reading must be bracketed by replacing() and replaced().
 * RunModel shows the run it references, one row per employee and a final totals row, but only
 * after refresh(true).
 */
#include "ui/payroll/payrollrunmodels.h"

#include "io/employeechecks.h"
#include "io/values.h"
#include "core/common/numformat.h"


namespace gu {

namespace runmodels {

// Every amount in both tables is formatted with this pattern; setData strips the group spaces
// again when a figure is typed back.
constexpr const char* kAmountPattern = "# ### ### ##0.00";

// The register's columns are the employee's fields: the number, the name,
// the date of birth, then the monthly inputs.
enum RegisterColumn {
    // Each column number equals its field constant, so setData can hand the column on as the field
    // to change.
    NumberColumn = kNumberField,
    NameColumn = kNameField,
    BirthDateColumn = kBirthDateField,
    FirstInputColumn = kFirstInputField
};

// The view is wrapped with its explicit length, so it needs no terminating null.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString Amount(double value) { return QString::fromStdString(FormatNumber(value, kAmountPattern)); }

// The caption of an input: its window label, else its description.
QString Caption(const CalculatorInput& input) { return Text(input.label.empty() ? input.help : input.label); }

QString InputText(const CalculatorInput& input, double value) {
    // Whole inputs show as plain numbers, every other input as an amount with two decimals.
    return input.whole ? QString::fromStdString(PlainNumber(value)) : Amount(value);
}

}  // namespace runmodels

// ---------------------------------------------------------------- the register

RegisterModel::RegisterModel(const EmployeeRegister& reg, QObject* parent)
    : QAbstractTableModel(parent), reg_(reg), inputs_(EmployeeInputs()) {}

int RegisterModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(reg_.size());
}

int RegisterModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : runmodels::FirstInputColumn + static_cast<int>(inputs_.size());
}

QVariant RegisterModel::data(const QModelIndex& index, int role) const {
    // Rows past the register's end give nothing, so an index left over after the register shrank
    // reads no employee.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Employee& e = reg_[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    if (role == Qt::TextAlignmentRole)
        return (column >= runmodels::FirstInputColumn ? Qt::AlignRight | Qt::AlignVCenter
                                                      : Qt::AlignLeft | Qt::AlignVCenter)
            .toInt();
    // Only the display, edit and sort roles carry values; any other role asked of a cell gets an
    // empty variant.
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != kSortRole) return {};
    switch (column) {
        case runmodels::NumberColumn: {
            bool whole = false;
            // A number that parses as an integer sorts by its value, so 9 comes before 10; any
            // other number sorts as its text.
            const qlonglong n = QString::fromStdString(e.Number).toLongLong(&whole);
            if (role == kSortRole && whole) return n;
            return QString::fromStdString(e.Number);
        }
        case runmodels::NameColumn: return QString::fromStdString(e.Name);
        case runmodels::BirthDateColumn:
            // Dates sort by their day serial rather than by the formatted text.
            if (role == kSortRole) return static_cast<qlonglong>(e.BirthDate);
            return QString::fromStdString(FormatDate(e.BirthDate));
        default: {
            // Columns from FirstInputColumn on map one to one onto inputs_, each read from the
            // employee's pay case.
            const CaseInput<PayrollCase>& input =
                *inputs_[static_cast<std::size_t>(column - runmodels::FirstInputColumn)];
            const double value = input.read(e.Pay);
            if (role == kSortRole) return value;
            // The text offered for editing is the plain number without group spaces.
            if (role == Qt::EditRole) return QString::fromStdString(PlainNumber(value));
            return runmodels::InputText(input.input, value);
        }
    }
}

QVariant RegisterModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section == runmodels::NumberColumn) return QStringLiteral("Number");
    if (section == runmodels::NameColumn) return QStringLiteral("Name");
    if (section == runmodels::BirthDateColumn) return QStringLiteral("Date of birth");
    // Sections past the last input have no caption.
    if (section - runmodels::FirstInputColumn < static_cast<int>(inputs_.size()))
        return runmodels::Caption(inputs_[static_cast<std::size_t>(section - runmodels::FirstInputColumn)]->input);
    return {};
}

Qt::ItemFlags RegisterModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Typing is offered only while editable_ is set, and setData checks the flag again.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | (editable_ ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

bool RegisterModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only EditRole changes a cell; a register that may not be changed, or an index past its end,
    // refuses without a message.
    if (!index.isValid() || role != Qt::EditRole || index.row() >= rowCount() || !editable_) return false;
    const Employee& before = reg_[static_cast<std::size_t>(index.row())];
    Employee after = before;
    const QString text = value.toString().trimmed();
    const int column = index.column();
    const QString who = QString::fromStdString(EmployeeNamed(before));
    // The message names the employee with a capital first letter, then the field and the reason.
    // For example, if EmployeeNamed gives "employee 7", an emptied Number cell tells "Employee 7:
    // Number: an employee needs a number."
    const auto refuse = [&](const QString& field, const std::string& why) {
        emit refused(QStringLiteral("%1%2: %3: %4.")
                         .arg(who.left(1).toUpper(), who.mid(1), field, QString::fromStdString(why)));
        return false;
    };
    if (column == runmodels::NumberColumn) {
        if (text.isEmpty()) return refuse(headerData(column, Qt::Horizontal).toString(), "an employee needs a number");
        after.Number = text.toStdString();
    } else if (column == runmodels::NameColumn) {
        // A name is taken trimmed with no further check, so it may be empty.
        after.Name = text.toStdString();
    } else if (column == runmodels::BirthDateColumn) {
        io::Value read;
        if (const std::string why = io::ReadValue(io::BirthDateDeclaration(), text.toStdString(), read); !why.empty())
            return refuse(headerData(column, Qt::Horizontal).toString(), why);
        // The date is taken from the first number read, as a day serial.
        after.BirthDate = static_cast<DaySerial>(read.numbers.front());
    } else {
        const CaseInput<PayrollCase>& input = *inputs_[static_cast<std::size_t>(column - runmodels::FirstInputColumn)];
        // The groups of digits as the cell shows them; an empty cell is 0.
        QString plain = text;
        // Spaces are removed first, so a cell typed as shown, e.g. "1 250.00", reads as 1250.00.
        plain.remove(QLatin1Char(' '));
        double figure = 0;
        if (!plain.isEmpty()) {
            io::Value read;
            const std::string why = io::ReadValue(io::Declared(input.input), plain.toStdString(), read);
            if (!why.empty()) return refuse(runmodels::Caption(input.input), why);
            figure = read.numbers.front();
        }
        // The figure goes into the copy's pay; the register itself changes only through change.
        input.write(after.Pay, figure);
    }
    // Without a change callback every edit is refused; otherwise the cell takes the value only
    // when the callback reports that the store took it.
    return change && change(index.row(), column, after);
}

void RegisterModel::replacing(bool sameRows) {
    // A different row count needs a full reset, begun before the register is replaced; when the
    // rows stay the same, the change is announced afterwards by dataChanged.
    if (!sameRows) beginResetModel();
}

void RegisterModel::replaced(bool sameRows) {
    if (!sameRows) return endResetModel();
    // With the same rows every cell is announced as changed, while an empty register sends
    // nothing.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// ---------------------------------------------------------------- the run

RunModel::RunModel(const PayrollRun& run, QObject* parent) : QAbstractTableModel(parent), run_(run) {}

int RunModel::rowCount(const QModelIndex& parent) const {
    // No rows until a run is shown and succeeded; then one row per employee plus the totals row.
    if (parent.isValid() || !shown_ || !run_.ok()) return 0;
    return static_cast<int>(run_.Rows.size()) + 1;  // and the totals
}

int RunModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kRunColumns.size());
}

QVariant RunModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const RunColumn& column = kRunColumns[static_cast<std::size_t>(index.column())];
    if (role == Qt::TextAlignmentRole)
        return (column.figure ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter).toInt();
    if (role != Qt::DisplayRole) return {};
    // The row just past the last employee is the totals row: its Name column carries the caption,
    // and columns with no total stay blank.
    if (index.row() == static_cast<int>(run_.Rows.size())) {
        if (column.id == RunColumnId::Name) return runmodels::Text(kRunTotalsEnglish);
        const std::optional<double> total = RunTotal(run_.Totals, column.id);
        return total ? runmodels::Amount(*total) : QString();
    }
    const PayrollRunRow& r = run_.Rows[static_cast<std::size_t>(index.row())];
    // Figure columns use the amount pattern, and text columns come from RunText.
    return column.figure ? runmodels::Amount(RunFigure(r, column.id)) : QString::fromStdString(RunText(r, column.id));
}

QVariant RunModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    return runmodels::Text(kRunColumns[static_cast<std::size_t>(section)].english);
}

void RunModel::refresh(bool shown) {
    // A full reset, since the row count changes between no run and a run of every employee.
    beginResetModel();
    shown_ = shown;
    endResetModel();
}

}  // namespace gu
