#include "ui/payroll/payrollrunmodels.h"

#include "core/common/numformat.h"

#include <cmath>

namespace gu {

namespace runmodels {

constexpr const char* kAmountPattern = "# ### ### ##0.00";

// The register's first three columns; the monthly inputs follow.
enum RegisterColumn { NumberColumn, NameColumn, BirthDateColumn, FirstInputColumn };

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString Amount(double value) { return QString::fromStdString(FormatNumber(value, kAmountPattern)); }

// The caption of an input: its window label, else its description.
QString Caption(const CalculatorInput& input) { return Text(input.label.empty() ? input.help : input.label); }

QString InputText(const CalculatorInput& input, double value) {
    return input.whole ? QString::fromStdString(PlainNumber(value)) : Amount(value);
}

}  // namespace runmodels

// ---------------------------------------------------------------- the register

RegisterModel::RegisterModel(EmployeeRegister& reg, QObject* parent)
    : QAbstractTableModel(parent), reg_(reg), inputs_(EmployeeInputs()) {}

int RegisterModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(reg_.size());
}

int RegisterModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : runmodels::FirstInputColumn + static_cast<int>(inputs_.size());
}

QVariant RegisterModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Employee& e = reg_[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    if (role == Qt::TextAlignmentRole)
        return (column >= runmodels::FirstInputColumn ? Qt::AlignRight | Qt::AlignVCenter
                                                      : Qt::AlignLeft | Qt::AlignVCenter)
            .toInt();
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != kSortRole) return {};
    switch (column) {
        case runmodels::NumberColumn: {
            bool whole = false;
            const qlonglong n = QString::fromStdString(e.Number).toLongLong(&whole);
            if (role == kSortRole && whole) return n;
            return QString::fromStdString(e.Number);
        }
        case runmodels::NameColumn: return QString::fromStdString(e.Name);
        case runmodels::BirthDateColumn:
            if (role == kSortRole) return static_cast<qlonglong>(e.BirthDate);
            return QString::fromStdString(FormatDate(e.BirthDate));
        default: {
            const CaseInput<PayrollCase>& input =
                *inputs_[static_cast<std::size_t>(column - runmodels::FirstInputColumn)];
            const double value = input.read(e.Pay);
            if (role == kSortRole) return value;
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
    if (section - runmodels::FirstInputColumn < static_cast<int>(inputs_.size()))
        return runmodels::Caption(inputs_[static_cast<std::size_t>(section - runmodels::FirstInputColumn)]->input);
    return {};
}

Qt::ItemFlags RegisterModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool RegisterModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.row() >= rowCount()) return false;
    const Employee& before = reg_[static_cast<std::size_t>(index.row())];
    Employee after = before;
    const QString text = value.toString().trimmed();
    const int column = index.column();
    if (column == runmodels::NumberColumn) {
        after.Number = text.toStdString();
    } else if (column == runmodels::NameColumn) {
        after.Name = text.toStdString();
    } else if (column == runmodels::BirthDateColumn) {
        const std::optional<DaySerial> day = ParseDate(text.toStdString());
        if (!day || *day > kTaxYearEnd) {
            emit refused(QStringLiteral("Date of birth: enter a date up to %1 as dd/mm/yyyy.")
                             .arg(QString::fromStdString(FormatDate(kTaxYearEnd))));
            return false;
        }
        after.BirthDate = *day;
    } else {
        const CaseInput<PayrollCase>& input = *inputs_[static_cast<std::size_t>(column - runmodels::FirstInputColumn)];
        QString plain = text;
        plain.remove(QLatin1Char(' '));
        bool number = false;
        const double figure = plain.isEmpty() ? 0 : plain.toDouble(&number);
        const bool wholeRefused = input.input.whole && figure != std::floor(figure);
        if ((!plain.isEmpty() && !number) || figure < input.input.minimum || figure > input.input.maximum ||
            wholeRefused) {
            emit refused(QStringLiteral("%1: enter %2 from %3 to %4.")
                             .arg(runmodels::Caption(input.input),
                                  input.input.whole ? QStringLiteral("a whole number") : QStringLiteral("a value"),
                                  runmodels::InputText(input.input, input.input.minimum),
                                  runmodels::InputText(input.input, input.input.maximum)));
            return false;
        }
        input.write(after.Pay, figure);
    }
    std::string error;
    if (!EditEmployee(reg_, before.Number, after, error)) {
        emit refused(QString::fromStdString(error));
        return false;
    }
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    emit edited();
    return true;
}

void RegisterModel::reload() {
    beginResetModel();
    endResetModel();
}

// ---------------------------------------------------------------- the run

RunModel::RunModel(const PayrollRun& run, QObject* parent) : QAbstractTableModel(parent), run_(run) {}

int RunModel::rowCount(const QModelIndex& parent) const {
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
    if (index.row() == static_cast<int>(run_.Rows.size())) {
        if (column.id == RunColumnId::Name) return runmodels::Text(kRunTotalsEnglish);
        const std::optional<double> total = RunTotal(run_.Totals, column.id);
        return total ? runmodels::Amount(*total) : QString();
    }
    const PayrollRunRow& r = run_.Rows[static_cast<std::size_t>(index.row())];
    return column.figure ? runmodels::Amount(RunFigure(r, column.id)) : QString::fromStdString(RunText(r, column.id));
}

QVariant RunModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    return runmodels::Text(kRunColumns[static_cast<std::size_t>(section)].english);
}

void RunModel::refresh(bool shown) {
    beginResetModel();
    shown_ = shown;
    endResetModel();
}

}  // namespace gu
