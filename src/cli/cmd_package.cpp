// gu2013 grossup / netplan: the salary package calculators, one case from
// the options or a batch from a CSV file.
//
// Settings not given as options come from the Setup record of Settings.mdb
// beside the program (or --settings FILE), as the windows start with them.

#include "cli/commands.h"
#include "cli/csvtable.h"
#include "core/common/numformat.h"
#include "core/package/packagecalc.h"
#include "core/package/packagecase.h"
#include "core/package/packageresults.h"
#include "store/settingsmapping.h"
#include "store/settingsstore.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gu::cli {

namespace {

enum class Kind { Amount, Age, Members, Percent, Rate };

// A numeric option and where its value goes in the case.
struct NumberOption {
    const char* name;
    const char* help;
    Kind kind;
    bool setting;       // one of the eleven Setup values
    bool grossupOnly;   // the Netplan windows have no such field
    void (*apply)(PackageCase&, double);
};

// clang-format off
constexpr NumberOption kNumberOptions[] = {
    {"age", "Taxpayer's age in whole years", Kind::Age, false, false,
     [](PackageCase& c, double v) { c.age = static_cast<std::int16_t>(v); }},
    {"amount", "Net salary required or total package amount", Kind::Amount, false, false,
     [](PackageCase& c, double v) { c.N = v; }},
    {"car-value", "Company car value", Kind::Amount, false, false, [](PackageCase& c, double v) { c.V = v; }},
    {"car-cost", "What the car costs the company in the period", Kind::Amount, false, false,
     [](PackageCase& c, double v) { c.K = v; }},
    {"travel-allowance", "Travel allowance", Kind::Amount, false, false, [](PackageCase& c, double v) { c.T = v; }},
    {"employee-medical", "Employee's medical scheme contributions", Kind::Amount, false, false,
     [](PackageCase& c, double v) { c.ME = v; }},
    {"employer-medical", "Employer's medical scheme contributions", Kind::Amount, false, false,
     [](PackageCase& c, double v) { c.MR = v; }},
    {"members", "Medical scheme members (monthly) or member-months (annual)", Kind::Members, false, false,
     [](PackageCase& c, double v) { c.M = static_cast<int>(v); }},
    {"other-fringe-benefits", "Other taxable fringe benefits", Kind::Amount, false, false,
     [](PackageCase& c, double v) { c.O = v; }},
    {"ra", "Retirement annuity contribution", Kind::Amount, false, false, [](PackageCase& c, double v) { c.R0 = v; }},
    {"medical-deductions", "Further medical deductions (count from 65)", Kind::Amount, false, true,
     [](PackageCase& c, double v) { c.D = v; }},
    {"pension-cont", "Employee pension contribution, % of salary", Kind::Percent, true, false,
     [](PackageCase& c, double v) { c.settings.pEE = v; }},
    {"employer-pen-cont", "Employer's pension contribution, %", Kind::Percent, true, false,
     [](PackageCase& c, double v) { c.settings.pER = v; }},
    {"prov-cont", "Employee provident contribution, %", Kind::Percent, true, false,
     [](PackageCase& c, double v) { c.settings.vEE = v; }},
    {"employer-prov-cont", "Employer's provident contribution, %", Kind::Percent, true, false,
     [](PackageCase& c, double v) { c.settings.vER = v; }},
    {"employee-uif", "Employee UIF portion, %", Kind::Percent, true, false,
     [](PackageCase& c, double v) { c.settings.uEE = v; }},
    {"employer-uif", "Employer UIF portion, %", Kind::Percent, true, false,
     [](PackageCase& c, double v) { c.settings.uER = v; }},
    {"uif-limit", "UIF monthly limit, rand", Kind::Amount, true, false, [](PackageCase& c, double v) { c.settings.L = v; }},
    {"skill-levy", "Skills levy, %", Kind::Percent, true, false, [](PackageCase& c, double v) { c.settings.sdl = v; }},
    {"ta-inc-rate", "Travel allowance inclusion rate, 0.8 or 0.2", Kind::Rate, true, false,
     [](PackageCase& c, double v) { c.settings.tr = v; }},
    {"comp-car-fb-rate", "Company car fringe benefit rate, 0.8 or 0.2", Kind::Rate, true, false,
     [](PackageCase& c, double v) { c.settings.cr = v; }},
};
// clang-format on
constexpr std::size_t kNumberCount = std::size(kNumberOptions);
constexpr std::size_t kAmount = 1;
static_assert(std::string_view(kNumberOptions[kAmount].name) == "amount");
constexpr std::size_t kSettingCount = 11;  // ten numbers and the maintenance plan

const char* kOtherExpenseHelp = "Other expense, AMOUNT or DESCRIPTION=AMOUNT (up to four times)";

// What one command line, or one line of a batch, says. Options not given
// stay empty so that a batch line can fall back on the command line and
// both on the stored settings.
struct PackageArgs {
    std::array<std::optional<double>, kNumberCount> numbers;
    std::optional<bool> directive;
    std::optional<bool> maintenancePlan;
    std::vector<std::string> otherExpenses;
};

// The targets CLI11 writes into, and its options to ask what was given.
struct Slots {
    std::array<double, kNumberCount> numbers{};
    std::array<CLI::Option*, kNumberCount> options{};
    bool directive = false;
    CLI::Option* directiveOption = nullptr;
    bool maintenancePlan = false;
    CLI::Option* maintenancePlanOption = nullptr;
    std::vector<std::string> otherExpenses;

    PackageArgs Collect() const {
        PackageArgs a;
        for (std::size_t i = 0; i < kNumberCount; ++i)
            if (options[i] && options[i]->count() > 0) a.numbers[i] = numbers[i];
        if (directiveOption->count() > 0) a.directive = directive;
        if (maintenancePlanOption->count() > 0) a.maintenancePlan = maintenancePlan;
        a.otherExpenses = otherExpenses;
        return a;
    }
};

// The whole text is one finite number.
bool ParseNumber(const std::string& text, double& value) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    return !text.empty() && ec == std::errc() && end == last && std::isfinite(value);
}

const CLI::Validator kFinite(
    [](std::string& text) {
        double v = 0;
        return ParseNumber(text, v) ? std::string() : "not a number: " + text;
    },
    "NUMBER");

const CLI::Validator kFraction(
    [](std::string& text) {
        double v = 0;
        if (ParseNumber(text, v) && v >= 0 && v <= 1) return std::string();
        return "must be a fraction from 0 to 1 (0.8 for 80 %), not " + text;
    },
    "0..1");

CLI::Validator WholeNumber(int max) {
    return CLI::Validator(
        [max](std::string& text) {
            double v = 0;
            if (ParseNumber(text, v) && v >= 0 && v <= max && v == std::floor(v)) return std::string();
            return "must be a whole number from 0 to " + std::to_string(max) + ", not " + text;
        },
        "0.." + std::to_string(max));
}

// The options of one case, on the subcommand and on each batch line alike.
void DefineCaseOptions(CLI::App& app, Slots& slots, PackageDirection direction) {
    for (std::size_t i = 0; i < kNumberCount; ++i) {
        const NumberOption& o = kNumberOptions[i];
        if (o.grossupOnly && direction != PackageDirection::NetToGross) continue;
        std::string help = o.help;
        if (i == kAmount)
            help = direction == PackageDirection::NetToGross ? "Net salary required, rand in the period"
                                                             : "Total package amount, rand in the period";
        CLI::Option* opt = app.add_option(std::string("--") + o.name, slots.numbers[i], help);
        opt->multi_option_policy(CLI::MultiOptionPolicy::Throw);
        switch (o.kind) {
        case Kind::Age: opt->check(WholeNumber(150)); break;
        case Kind::Members: opt->check(WholeNumber(32767)); break;
        case Kind::Rate: opt->check(kFraction); break;
        case Kind::Amount:
        case Kind::Percent: opt->check(kFinite); break;
        }
        if (o.setting) opt->group("Settings (default: the stored Setup record)");
        slots.options[i] = opt;
    }
    slots.directiveOption = app.add_flag("--ra-directive,!--no-ra-directive", slots.directive,
                                         "The R/A amount is fixed by a tax directive");
    slots.maintenancePlanOption =
        app.add_flag("--maintenance-plan,!--no-maintenance-plan", slots.maintenancePlan,
                     "The company car has a maintenance plan")
            ->group("Settings (default: the stored Setup record)");
    app.add_option("--other-expense", slots.otherExpenses, kOtherExpenseHelp)->expected(1)->multi_option_policy(
        CLI::MultiOptionPolicy::TakeAll);
}

// A batch line's options take the place of the command line's; its other
// expenses come after those of the command line.
PackageArgs Merge(const PackageArgs& base, const PackageArgs& line) {
    PackageArgs a = base;
    for (std::size_t i = 0; i < kNumberCount; ++i)
        if (line.numbers[i]) a.numbers[i] = line.numbers[i];
    if (line.directive) a.directive = line.directive;
    if (line.maintenancePlan) a.maintenancePlan = line.maintenancePlan;
    a.otherExpenses.insert(a.otherExpenses.end(), line.otherExpenses.begin(), line.otherExpenses.end());
    return a;
}

bool AllSettingsGiven(const PackageArgs& a) {
    std::size_t given = a.maintenancePlan ? 1 : 0;
    for (std::size_t i = 0; i < kNumberCount; ++i)
        if (kNumberOptions[i].setting && a.numbers[i]) ++given;
    return given == kSettingCount;
}

// "AMOUNT" or "DESCRIPTION=AMOUNT"; the description may hold '=' itself.
bool ParseOtherExpense(const std::string& text, OtherExpense& e, std::string& error) {
    const auto eq = text.rfind('=');
    const std::string amount = eq == std::string::npos ? text : text.substr(eq + 1);
    e.description = eq == std::string::npos ? std::string() : text.substr(0, eq);
    double v = 0;
    if (!ParseNumber(amount, v)) {
        error = "--other-expense '" + text + "': the amount must be a number (AMOUNT or DESCRIPTION=AMOUNT)";
        return false;
    }
    e.amount = v;
    e.costToCompany = v;  // the cost column follows the amount
    return true;
}

// The case the window would hold with these inputs and settings.
bool BuildCase(const PackageArgs& a, PackageDirection direction, PackagePeriod period,
               const PackageSettings& stored, PackageCase& c, std::string& error) {
    c = PackageCase{};
    c.direction = direction;
    c.period = period;
    c.settings = stored;
    if (!a.numbers[kAmount]) {
        error = "--amount is required";
        return false;
    }
    for (std::size_t i = 0; i < kNumberCount; ++i)
        if (a.numbers[i]) kNumberOptions[i].apply(c, *a.numbers[i]);
    if (a.maintenancePlan) c.settings.mp = *a.maintenancePlan;
    c.Y = a.directive.value_or(false) ? "y" : "n";
    if (a.otherExpenses.size() > c.other.size()) {
        error = "--other-expense may be given at most four times";
        return false;
    }
    for (std::size_t i = 0; i < a.otherExpenses.size(); ++i)
        if (!ParseOtherExpense(a.otherExpenses[i], c.other[i], error)) return false;
    return true;
}

using Figures = std::vector<std::pair<std::string, double>>;

// The results of one case, money to the cent; empty `error` when it ran.
Figures Calculate(PackageCase& c, std::string& error) {
    const PackageResults r = ShowPackageResults(c);
    switch (r.status) {
    case PackageStatus::Done: break;
    case PackageStatus::NoAmount:
        error = c.direction == PackageDirection::NetToGross ? "the net salary required (--amount) must not be 0"
                                                            : "the total package amount (--amount) must not be 0";
        return {};
    case PackageStatus::FringeBenefitsAboveNet:
    case PackageStatus::NetUnreachable: error = r.message; return {};
    }
    const bool grossup = c.direction == PackageDirection::NetToGross;
    Figures f = {
        {grossup ? "GrossSalary" : "NetSalary", Money(r.GrossSal)},
        {"TotalCostToCompany", Money(r.TotCostComp)},
        {"OnceOff", Money(r.OnceOff)},
        {"TaxDue", Money(r.MAns)},
        {"TaxCredit", Money(r.TaxCredit)},
        {"TaxDeduction", Money(r.TaxDeduct)},
        {"RA", Money(r.RADeduct)},
        {"Pension", Money(r.PenDeduct)},
        {"PensionER", Money(r.CCPenDeduct)},
        {"Provident", Money(r.ProvFund)},
        {"ProvidentER", Money(r.CCProvFund)},
        {"UIF", Money(r.UIFCont)},
        {"UIFER", Money(r.CCUIFCont)},
        {"SDL", Money(r.CCSkillLev)},
        {"FringeBenefit", Money(c.FB)},
        {"TaxableIncome", Money(c.TI)},
        {"Rebate", Money(c.Rb)},
        {"Remuneration", Money(c.W)},
        {"Members", static_cast<double>(r.PMems)},
    };
    if (grossup) {
        f.emplace_back("MedicalDeductions", Money(r.MedDeduct));
        f.emplace_back("TrialSalary", Money(c.S));
        f.emplace_back("NetOfTrialSalary", Money(c.net));
    } else {
        f.emplace_back("SalaryBase", Money(c.G));
    }
    return f;
}

struct CommandOptions {
    Slots slots;
    bool annual = false;
    bool monthly = false;
    std::string settingsFile;
    std::string csvFile;
};

class PackageCommand {
public:
    PackageCommand(Context& ctx, PackageDirection direction, std::shared_ptr<CommandOptions> opts)
        : ctx_(ctx), direction_(direction), opts_(std::move(opts)) {}

    void Run() {
        period_ = opts_->annual ? PackagePeriod::Annual : PackagePeriod::Monthly;
        const PackageArgs args = opts_->slots.Collect();
        if (opts_->csvFile.empty()) RunOne(args);
        else RunBatch(args);
    }

private:
    // The stored settings, read once and only when an option leaves one open.
    bool Stored(const PackageArgs& a, PackageSettings& settings, std::string& error) {
        if (AllSettingsGiven(a)) return true;
        if (!stored_) {
            const std::string path = opts_->settingsFile.empty()
                                         ? (std::filesystem::path(ctx_.programFolder) / "Settings.mdb").string()
                                         : opts_->settingsFile;
            SetupRecord record;
            if (!LoadSettings(path, SetupFields::Package, record, error)) return false;
            stored_ = PackageSettingsFromSetup(record);
        }
        settings = *stored_;
        return true;
    }

    bool Figure(const PackageArgs& a, Figures& figures, std::string& error) {
        PackageSettings settings;
        if (!Stored(a, settings, error)) return false;
        PackageCase c;
        if (!BuildCase(a, direction_, period_, settings, c, error)) return false;
        figures = Calculate(c, error);
        return error.empty();
    }

    void RunOne(const PackageArgs& args) {
        Figures figures;
        std::string error;
        if (!Figure(args, figures, error)) return BadInput(ctx_, error);
        nlohmann::json doc;
        for (const auto& [name, value] : figures) {
            if (name == "Members") doc[name] = static_cast<int>(value);
            else doc[name] = value;
        }
        PrintJson(doc);
        ctx_.exitCode = 0;
    }

    void RunBatch(const PackageArgs& base) {
        std::vector<CsvRow> rows;
        std::string error;
        if (!ReadCsv(opts_->csvFile, rows, error)) return BadInput(ctx_, error);
        if (rows.empty()) return BadInput(ctx_, opts_->csvFile + ": no header line of option names");
        const auto where = [this](int line) { return opts_->csvFile + " line " + std::to_string(line) + ": "; };
        const std::vector<std::string>& header = rows[0].cells;
        if (!CheckHeader(header, error)) return BadInput(ctx_, where(rows[0].line) + error);

        std::ostringstream out;
        for (std::size_t r = 1; r < rows.size(); ++r) {
            const CsvRow& row = rows[r];
            if (row.cells.size() > header.size())
                return BadInput(ctx_, where(row.line) + std::to_string(row.cells.size()) + " cells under " +
                                          std::to_string(header.size()) + " column names");
            PackageArgs lineArgs;
            Figures figures;
            if (!ParseLine(header, row.cells, lineArgs, error) || !Figure(Merge(base, lineArgs), figures, error))
                return BadInput(ctx_, where(row.line) + error);
            if (r == 1) {
                for (std::size_t i = 0; i < figures.size(); ++i) out << (i ? "," : "") << CsvCell(figures[i].first);
                out << '\n';
            }
            for (std::size_t i = 0; i < figures.size(); ++i) {
                const double v = figures[i].second;
                out << (i ? "," : "") << (figures[i].first == "Members" ? PlainNumber(v) : Fixed2(v));
            }
            out << '\n';
        }
        // Nothing is printed unless every line ran.
        std::cout << out.str() << std::flush;
        ctx_.exitCode = 0;
    }

    // A batch line is parsed by the same options as the command line.
    void ParseLineApp(CLI::App& app, Slots& slots) const { DefineCaseOptions(app, slots, direction_); }

    bool CheckHeader(const std::vector<std::string>& header, std::string& error) const {
        CLI::App app;
        Slots slots;
        ParseLineApp(app, slots);
        for (const auto& name : header) {
            if (name.empty() || name.rfind("-", 0) == 0 || name == "help" ||
                app.get_option_no_throw("--" + name) == nullptr) {
                error = "unknown column '" + name + "' (use option names without dashes)";
                return false;
            }
        }
        return true;
    }

    bool ParseLine(const std::vector<std::string>& header, const std::vector<std::string>& cells,
                   PackageArgs& lineArgs, std::string& error) const {
        CLI::App app;
        Slots slots;
        ParseLineApp(app, slots);
        std::vector<std::string> argv;
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (!cells[i].empty()) argv.push_back("--" + header[i] + "=" + cells[i]);
        std::reverse(argv.begin(), argv.end());  // CLI11 takes them from the back
        try {
            app.parse(argv);
        } catch (const CLI::ParseError& e) {
            error = e.what();
            return false;
        }
        lineArgs = slots.Collect();
        return true;
    }

    Context& ctx_;
    PackageDirection direction_;
    std::shared_ptr<CommandOptions> opts_;
    PackagePeriod period_ = PackagePeriod::Annual;
    std::optional<PackageSettings> stored_;
};

void AddPackageCommand(CLI::App& app, Context& ctx, PackageDirection direction) {
    const bool grossup = direction == PackageDirection::NetToGross;
    auto opts = std::make_shared<CommandOptions>();
    auto* cmd = app.add_subcommand(grossup ? "grossup" : "netplan",
                                   grossup ? "Gross salary and cost to company for a required net salary"
                                           : "Net take-home salary and cost to company of a total package");
    auto* period = cmd->add_option_group("Period", "Every amount is for a year or for a month");
    period->add_flag("--annual", opts->annual, "Annual amounts");
    period->add_flag("--monthly", opts->monthly, "Monthly amounts");
    period->require_option(1);

    DefineCaseOptions(*cmd, opts->slots, direction);
    cmd->add_option("--settings", opts->settingsFile, "Settings.mdb to take the settings from")
        ->check(CLI::ExistingFile);
    cmd->add_option("--csv", opts->csvFile,
                    "Batch: a CSV file with a header line of option names without dashes and one case a line; "
                    "the options given here apply to every line unless the line gives its own")
        ->check(CLI::ExistingFile);

    cmd->callback([&ctx, direction, opts] { PackageCommand(ctx, direction, opts).Run(); });
}

}  // namespace

void AddPackageCommands(CLI::App& app, Context& ctx) {
    AddPackageCommand(app, ctx, PackageDirection::NetToGross);
    AddPackageCommand(app, ctx, PackageDirection::GrossToNet);
}

}  // namespace gu::cli
