// gu2013 annual|monthly|weekly|daily: the payroll tax calculators, for one
// employee from the options or for a payroll from a CSV file.

#include "cli/commands.h"
#include "cli/csvtable.h"
#include "core/common/dates.h"
#include "core/common/numformat.h"
#include "core/payroll/annualcalc.h"
#include "core/payroll/dailycalc.h"
#include "core/payroll/monthlycalc.h"
#include "core/payroll/weeklycalc.h"
#include "store/settingsstore.h"

#include <array>
#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace gu::cli {

namespace {

using Json = nlohmann::ordered_json;

enum class Calculator { Annual, Monthly, Weekly, Daily };

// The five payroll settings, in the order of the Setup frame.
enum Setting { kEmployeeUIF, kEmployerUIF, kSkillLevy, kUIFLimit, kTAIncRate, kSettingCount };

// Everything one employee's run can be given. Dates left out take the
// window's defaults; settings left out come from Settings.mdb.
struct Inputs {
    PayrollCase pay;
    std::optional<DaySerial> start;
    std::optional<DaySerial> end;
    int normalDays = 7;
    int thisDays = 7;
    MonthCounts months;
    std::array<std::optional<double>, kSettingCount> settings;
};

// ---- Reading one value ----

std::string Quote(std::string_view text) { return "'" + std::string(text) + "'"; }

std::optional<double> ReadNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<long> ReadWhole(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Each setter takes the text of one option or CSV cell; it returns what is
// wrong with it, or nothing.
using Setter = std::string (*)(Inputs&, std::string_view);

std::string Amount(double& target, std::string_view text) {
    const auto value = ReadNumber(text);
    if (!value) return Quote(text) + " is not an amount";
    target = *value;
    return {};
}

std::string NonNegative(std::optional<double>& target, std::string_view text, double most = -1) {
    const auto value = ReadNumber(text);
    if (!value || *value < 0 || (most >= 0 && *value > most))
        return Quote(text) + (most >= 0 ? " is not a number from 0 to " + PlainNumber(most) : " is not a number of 0 or more");
    target = *value;
    return {};
}

std::string Count(std::int16_t& target, std::string_view text, long most) {
    const auto value = ReadWhole(text);
    if (!value || *value < 0 || *value > most)
        return Quote(text) + " is not a whole number from 0 to " + std::to_string(most);
    target = static_cast<std::int16_t>(*value);
    return {};
}

std::string Days(int& target, std::string_view text) {
    // Counts the calculation cannot use (0 or below, more worked than
    // normal) are its own to refuse; only the text is judged here.
    const auto value = ReadWhole(text);
    if (!value || *value < std::numeric_limits<std::int16_t>::min() || *value > std::numeric_limits<std::int16_t>::max())
        return Quote(text) + " is not a whole number of days";
    target = static_cast<int>(*value);
    return {};
}

std::string Date(std::optional<DaySerial>& target, std::string_view text) {
    const auto serial = ParseDate(text);
    if (!serial) return Quote(text) + " is not a date (dd/mm/yyyy)";
    target = *serial;
    return {};
}

std::string MonthList(MonthCounts& target, std::string_view text) {
    MonthCounts counts;
    std::size_t index = 0;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        std::string_view part = text.substr(from, comma == std::string_view::npos ? comma : comma - from);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        if (index < kTaxYearMonths.size()) {
            const auto value = ReadWhole(part);
            if (!value || *value < 0) return Quote(part) + " is not a number of beneficiaries";
            if (*value > kMaxMonthBeneficiaries) return std::string(kMaxMonthBeneficiariesMessage);
            counts[kTaxYearMonths[index]] = static_cast<std::int16_t>(*value);
        }
        ++index;
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    if (index != kTaxYearMonths.size())
        return std::to_string(index) + " counts given; 12 are needed, March to February";
    target = counts;
    return {};
}

// ---- The inputs of the four calculators ----

enum Uses : unsigned { kAnnual = 1, kMonthly = 2, kWeekly = 4, kDaily = 8, kAll = 15, kPeriods = 14 };

struct InputField {
    const char* name;  // the option without its dashes, and the CSV column
    const char* typeName;
    const char* help;
    unsigned uses;
    Setter set;
};

// clang-format off
const InputField kFields[] = {
    {"age", "YEARS", "Taxpayer's age in whole years", kAll,
     [](Inputs& in, std::string_view t) { return Count(in.pay.Age, t, 150); }},
    {"salary", "RAND", "Salary/remuneration of the period", kAll,
     [](Inputs& in, std::string_view t) { return Amount(in.pay.Salary, t); }},
    {"employer-medical", "RAND", "Employer's medical aid contribution of the period", kAll,
     [](Inputs& in, std::string_view t) { return Amount(in.pay.EmployerMedical, t); }},
    {"employee-medical", "RAND", "Employee's medical aid contribution of the period", kAll,
     [](Inputs& in, std::string_view t) { return Amount(in.pay.EmployeeMedical, t); }},
    {"commissions", "RAND", "Commissions of the period", kAll,
     [](Inputs& in, std::string_view t) { return Amount(in.pay.Commissions, t); }},
    {"bonus", "RAND", "Once-off amount paid in the period", kAll,
     [](Inputs& in, std::string_view t) { return Amount(in.pay.Bonus, t); }},
    {"travel-allowance", "RAND", "Travel allowance received for the period", kAll,
     [](Inputs& in, std::string_view t) { return Amount(in.pay.TravelAllowance, t); }},
    {"beneficiaries", "COUNT", "Medical aid fund beneficiaries", kPeriods,
     [](Inputs& in, std::string_view t) { return Count(in.pay.Beneficiaries, t, std::numeric_limits<std::int16_t>::max()); }},
    {"pension-contrib", "RAND", "Allowable pension contributions of the period", kAll,
     [](Inputs& in, std::string_view t) { return Amount(in.pay.PensionContrib, t); }},
    {"ra-contrib", "RAND", "Allowable R/A contributions of the period", kAll,
     [](Inputs& in, std::string_view t) { return Amount(in.pay.RAContrib, t); }},
    {"start", "DD/MM/YYYY", "First day of the period (annual: 01/03/2012; monthly: the end's month's first day, else 01/03/2012)", kAnnual | kMonthly,
     [](Inputs& in, std::string_view t) { return Date(in.start, t); }},
    {"end", "DD/MM/YYYY", "Last day of the period (annual: 28/02/2013; monthly: the start's month's last day)", kAnnual | kMonthly,
     [](Inputs& in, std::string_view t) { return Date(in.end, t); }},
    {"normal-days", "DAYS", "Days of a normal work week (7)", kWeekly,
     [](Inputs& in, std::string_view t) { return Days(in.normalDays, t); }},
    {"this-days", "DAYS", "Days worked this week (7)", kWeekly,
     [](Inputs& in, std::string_view t) { return Days(in.thisDays, t); }},
    {"month-beneficiaries", "COUNTS", "Beneficiaries of each month, twelve counts March to February, e.g. 2,2,2,2,2,2,2,2,2,2,2,2", kAnnual,
     [](Inputs& in, std::string_view t) { return MonthList(in.months, t); }},
    {"employee-uif", "PERCENT", "Employee UIF portion (default: Settings.mdb)", kAll,
     [](Inputs& in, std::string_view t) { return NonNegative(in.settings[kEmployeeUIF], t); }},
    {"employer-uif", "PERCENT", "Employer UIF portion (default: Settings.mdb)", kAll,
     [](Inputs& in, std::string_view t) { return NonNegative(in.settings[kEmployerUIF], t); }},
    {"skill-levy", "PERCENT", "Skills levy (default: Settings.mdb)", kAll,
     [](Inputs& in, std::string_view t) { return NonNegative(in.settings[kSkillLevy], t); }},
    {"uif-limit", "RAND", "UIF monthly limit (default: Settings.mdb)", kAll,
     [](Inputs& in, std::string_view t) { return NonNegative(in.settings[kUIFLimit], t); }},
    {"ta-inc-rate", "RATE", "Travel allowance inclusion rate, 0.8 or 0.2 (default: Settings.mdb)", kAll,
     [](Inputs& in, std::string_view t) { return NonNegative(in.settings[kTAIncRate], t, 1); }},
};
// clang-format on

unsigned UseOf(Calculator which) {
    switch (which) {
    case Calculator::Annual: return kAnnual;
    case Calculator::Monthly: return kMonthly;
    case Calculator::Weekly: return kWeekly;
    case Calculator::Daily: return kDaily;
    }
    return 0;
}

// ---- Settings: read once per call, and only when an option leaves one out ----

class SettingsSource {
public:
    SettingsSource(std::string path, bool named) : path_(std::move(path)), named_(named) {}

    // False with the store's own sentence when it cannot be read.
    bool Resolve(const Inputs& in, PayrollSettings& out, std::string& error) {
        bool complete = true;
        for (const auto& s : in.settings) complete = complete && s.has_value();
        if (!complete && !loaded_) {
            if (!tried_) {
                tried_ = true;
                SetupRecord record;
                if (LoadSettings(path_, SetupFields::Payroll, record, error_)) loaded_ = record;
            }
            if (!loaded_) {
                error = error_;
                return false;
            }
        }
        const SetupRecord stored = loaded_.value_or(SetupRecord{});
        out.EmployeeUIF = in.settings[kEmployeeUIF].value_or(stored.EmployeeUIF);
        out.EmployerUIF = in.settings[kEmployerUIF].value_or(stored.EmployerUIF);
        out.SkillLevy = in.settings[kSkillLevy].value_or(stored.SkillLevy);
        out.UIFLimit = in.settings[kUIFLimit].value_or(stored.UIFLimit);
        out.TAIncRate8020 = in.settings[kTAIncRate].value_or(stored.TAIncRate8020);
        return true;
    }

    // A file the user named is his input; the delivered one missing is ours.
    bool named() const { return named_; }

private:
    std::string path_;
    bool named_;
    bool tried_ = false;
    std::string error_;
    std::optional<SetupRecord> loaded_;
};

// ---- One employee's run ----

struct Outcome {
    CalcStatus status;
    Json results;
};

Json AnnualResults(const AnnualCase& c, const AnnualDisplay& shown) {
    Json months = Json::array();
    for (int month : kTaxYearMonths) months.push_back(c.MonthBeneficiaries[month]);
    return Json{{"Days", c.EndDate - c.StartDate + 1},
                {"MedicalDeduction", Money(shown.MedicalDeduction)},
                {"MedicalCredit", Money(c.MedicalCredit)},
                {"TotalTax", Money(c.TotalTax)},
                {"SITE", Money(c.SITE)},
                {"PAYE", Money(c.PAYE)},
                {"TaxCredit", Money(shown.TaxCredit)},
                {"TotalTaxDeduction", Money(shown.TotalTaxDeduction)},
                {"PAYELessCredit", Money(shown.PAYE)},
                {"MonthBeneficiaries", months}};
}

Json PeriodResults(const PeriodDisplay& shown, const char* creditName, double credit, double tax) {
    return Json{{"MedicalDeduction", Money(shown.MedicalDeduction)},
                {"Tax", Money(tax)},
                {creditName, Money(credit)},
                {"TaxCredit", Money(shown.TaxCredit)},
                {"TotalTaxDeduction", Money(shown.TotalTaxDeduction)},
                {"EmployeeUIFAmount", Money(shown.EmployeeUIF)},
                {"EmployerUIFAmount", Money(shown.EmployerUIF)},
                {"SDLAmount", Money(shown.SDL)}};
}

Outcome Calculate(Calculator which, const Inputs& in, const PayrollSettings& settings) {
    Outcome out;
    switch (which) {
    case Calculator::Annual: {
        AnnualCase c;
        static_cast<PayrollCase&>(c) = in.pay;
        c.StartDate = in.start.value_or(kTaxYearStart);
        c.EndDate = in.end.value_or(kTaxYearEnd);
        c.MonthBeneficiaries = in.months;
        const AnnualDisplay shown = AnnualCalc(c, settings);
        out.status = shown.status;
        if (shown.status.ok()) out.results = AnnualResults(c, shown);
        break;
    }
    case Calculator::Monthly: {
        MonthlyCase c;
        static_cast<PayrollCase&>(c) = in.pay;
        // One date alone stands for its whole month.
        if (in.start && in.end) {
            c.StartDate = *in.start;
            c.EndDate = *in.end;
        } else if (in.start) {
            const Ymd s = FromSerial(*in.start);
            c.StartDate = *in.start;
            c.EndDate = ToSerial(s.year, s.month, MonthDays(s.month));
        } else if (in.end) {
            const Ymd e = FromSerial(*in.end);
            c.StartDate = ToSerial(e.year, e.month, 1);
            c.EndDate = *in.end;
        }
        const PeriodDisplay shown = MonthlyCalc(c, settings);
        out.status = shown.status;
        if (!shown.status.ok()) break;
        const int days = c.EndDate - c.StartDate + 1;
        // The window shows the taxable part as a whole number.
        out.results = Json{{"Days", days},
                           {"MonthDays", MonthDays(FromSerial(c.StartDate).month)},
                           {"TaxablePart", Money(shown.TaxablePart)}};
        out.results.update(PeriodResults(shown, "MonthCredit", c.MonthCredit, c.Tax));
        break;
    }
    case Calculator::Weekly: {
        WeeklyCase c;
        static_cast<PayrollCase&>(c) = in.pay;
        c.NormalDays = in.normalDays;
        c.ThisDays = in.thisDays;
        const PeriodDisplay shown = WeeklyCalc(c, settings);
        out.status = shown.status;
        if (shown.status.ok()) out.results = PeriodResults(shown, "WeekCredit", c.WeekCredit, c.Tax);
        break;
    }
    case Calculator::Daily: {
        DailyCase c;
        static_cast<PayrollCase&>(c) = in.pay;
        const PeriodDisplay shown = DailyCalc(c, settings);
        out.status = shown.status;
        if (shown.status.ok()) out.results = PeriodResults(shown, "DayCredit", c.DayCredit, c.Tax);
        break;
    }
    }
    return out;
}

// ---- CSV batch ----

std::string CsvValue(const Json& value) {
    if (value.is_array()) {
        std::string joined;
        for (const Json& v : value) joined += (joined.empty() ? "" : ",") + CsvValue(v);
        return joined;
    }
    if (value.is_number_integer()) return std::to_string(value.get<long>());
    if (value.is_number()) return Fixed2(value.get<double>());
    return value.dump();
}

// Runs every row on top of the options' inputs; prints nothing unless
// every row runs, so a bad row never leaves half a payroll on the output.
void RunCsv(Calculator which, const std::string& path, const Inputs& base, SettingsSource& settings, Context& ctx) {
    std::vector<CsvRow> rows;
    std::string error;
    if (!ReadCsv(path, rows, error)) return BadInput(ctx, error);
    if (rows.empty()) return BadInput(ctx, path + ": no header row");

    std::vector<Setter> columns;
    std::vector<std::string> names;
    for (const std::string& name : rows.front().cells) {
        const InputField* field = nullptr;
        for (const InputField& f : kFields)
            if (name == f.name && (f.uses & UseOf(which))) field = &f;
        if (!field) return BadInput(ctx, path + ": unknown column " + Quote(name));
        for (const std::string& seen : names)
            if (seen == name) return BadInput(ctx, path + ": column " + Quote(name) + " appears twice");
        columns.push_back(field->set);
        names.push_back(name);
    }

    std::ostringstream out;
    bool header = false;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const CsvRow& row = rows[r];
        const std::string where = path + " line " + std::to_string(row.line) + ": ";
        if (row.cells.size() != columns.size())
            return BadInput(ctx, where + std::to_string(row.cells.size()) + " values for " +
                                     std::to_string(columns.size()) + " columns");
        Inputs in = base;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (row.cells[i].empty()) continue;  // an empty cell keeps the option's value or the default
            const std::string problem = columns[i](in, row.cells[i]);
            if (!problem.empty()) return BadInput(ctx, where + names[i] + ": " + problem);
        }
        PayrollSettings s;
        if (!settings.Resolve(in, s, error)) {
            std::cerr << "gu2013: error: " << error << std::endl;
            ctx.exitCode = settings.named() ? 2 : 1;
            return;
        }
        const Outcome outcome = Calculate(which, in, s);
        if (!outcome.status.ok()) return BadInput(ctx, where + outcome.status.message);
        if (!header) {
            bool first = true;
            for (const auto& item : outcome.results.items()) {
                out << (first ? "" : ",") << CsvCell(item.key());
                first = false;
            }
            out << '\n';
            header = true;
        }
        bool first = true;
        for (const auto& item : outcome.results.items()) {
            out << (first ? "" : ",") << CsvCell(CsvValue(item.value()));
            first = false;
        }
        out << '\n';
    }
    std::cout << out.str() << std::flush;
    ctx.exitCode = 0;
}

// ---- The subcommands ----

void AddCalculator(CLI::App& app, Context& ctx, Calculator which, const char* name, const char* description) {
    struct Options {
        std::map<std::string, std::string> text;
        std::string settingsFile;
        std::string csvFile;
    };
    auto opts = std::make_shared<Options>();
    auto* cmd = app.add_subcommand(name, description);
    for (const InputField& f : kFields) {
        if (!(f.uses & UseOf(which))) continue;
        cmd->add_option(std::string("--") + f.name, opts->text[f.name], f.help)->type_name(f.typeName);
    }
    cmd->add_option("--settings", opts->settingsFile, "Settings.mdb to read the settings from (default: the one beside gu2013)")
        ->type_name("FILE");
    cmd->add_option("--csv", opts->csvFile,
                    "Run every employee of a CSV file: a header row of option names without the dashes, one row "
                    "per employee; options given apply to every row unless its cell says otherwise. Prints CSV.")
        ->type_name("FILE");

    cmd->callback([opts, cmd, which, &ctx] {
        Inputs in;
        for (const InputField& f : kFields) {
            if (!(f.uses & UseOf(which)) || cmd->count(std::string("--") + f.name) == 0) continue;
            const std::string problem = f.set(in, opts->text[f.name]);
            if (!problem.empty()) return BadInput(ctx, std::string("--") + f.name + ": " + problem);
        }
        const bool named = cmd->count("--settings") > 0;
        SettingsSource settings(named ? opts->settingsFile : ctx.programFolder + "/Settings.mdb", named);

        if (cmd->count("--csv") > 0) return RunCsv(which, opts->csvFile, in, settings, ctx);

        PayrollSettings s;
        std::string error;
        if (!settings.Resolve(in, s, error)) {
            std::cerr << "gu2013: error: " << error << std::endl;
            ctx.exitCode = named ? 2 : 1;
            return;
        }
        const Outcome outcome = Calculate(which, in, s);
        if (!outcome.status.ok()) return BadInput(ctx, outcome.status.message);
        std::cout << outcome.results.dump(2) << std::endl;
        ctx.exitCode = 0;
    });
}

}  // namespace

void AddPayrollCommands(CLI::App& app, Context& ctx) {
    AddCalculator(app, ctx, Calculator::Annual, "annual",
                  "Employees' tax and medical credit of the 2012/13 tax year or a part of it");
    AddCalculator(app, ctx, Calculator::Monthly, "monthly",
                  "Tax, UIF, skills levy and medical credit of a month or of days within one month");
    AddCalculator(app, ctx, Calculator::Weekly, "weekly",
                  "Tax, UIF, skills levy and medical credit of one week's pay for the days worked");
    AddCalculator(app, ctx, Calculator::Daily, "daily",
                  "Tax, UIF, skills levy and medical credit of one day's pay");
}

}  // namespace gu::cli
