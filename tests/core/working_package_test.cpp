// The working of the salary package calculations over the shared package
// cases: each figure gu2013 grossup and netplan print ends in its value,
// each step works out again, recording it changes no figure, and the
// net-to-gross search tells its answer once, the same whichever search
// found it.

#include "core/common/numformat.h"
#include "core/package/packagecalc.h"
#include "core/package/packageresults.h"
#include "packagecases.h"
#include "workingchecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gu {
namespace {

struct NamedPackageCase {
    std::string name;
    PackageCase c;
};

// The headline examples and the variants.
std::vector<NamedPackageCase> WorkingPackageCases() {
    // The headline examples come first and the variants after them; each keeps the name it has in
    // the shared tables.
    std::vector<NamedPackageCase> cases;
    for (const test::HeadlineCase& k : test::PackageHeadlines())
        cases.push_back({k.name, test::HeadlineExampleCase(k)});
    for (const test::PackageVariant& v : test::PackageVariants()) cases.push_back({v.name, test::VariantCase(v)});
    return cases;
}

// In the net-to-gross direction the net is given and the gross salary is found, so it prints what
// gross-up prints.
bool Grossup(const PackageCase& c) { return c.direction == PackageDirection::NetToGross; }

// The figures as gu2013 grossup or netplan prints them.
std::vector<test::PrintedFigure> PrintedPackageFigures(const PackageCase& c, const PackageResults& r) {
    // The first figure takes its name from the direction, but in either direction its value is
    // r.GrossSal. The figures read from c are written into the case by the calculation.
    std::vector<test::PrintedFigure> figures = {
        {Grossup(c) ? "GrossSalary" : "NetSalary", r.GrossSal},
        {"TotalCostToCompany", r.TotCostComp},
        {"OnceOff", r.OnceOff},
        {"TaxDue", r.MAns},
        {"TaxCredit", r.TaxCredit},
        {"TaxDeduction", r.TaxDeduct},
        {"RA", r.RADeduct},
        {"Pension", r.PenDeduct},
        {"PensionER", r.CCPenDeduct},
        {"Provident", r.ProvFund},
        {"ProvidentER", r.CCProvFund},
        {"UIF", r.UIFCont},
        {"UIFER", r.CCUIFCont},
        {"SDL", r.CCSkillLev},
        {"FringeBenefit", c.fringeBenefit},
        {"TaxableIncome", c.taxableIncome},
        {"Rebate", c.rebate},
        {"Remuneration", c.remuneration},
        {"Members", static_cast<double>(r.PMems)},
    };
    // Only gross-up prints the medical deductions and the trial salary it found along with that
    // salary's net. Net planning prints the salary base instead.
    if (Grossup(c)) {
        figures.push_back({"MedicalDeductions", r.MedDeduct});
        figures.push_back({"TrialSalary", c.trialSalary});
        figures.push_back({"NetOfTrialSalary", c.netSalary});
    } else {
        figures.push_back({"SalaryBase", c.salaryBase});
    }
    return figures;
}

TEST(PackageWorking, EachPrintedFigureEndsInItsValueAndEachStepWorksOut) {
    for (const NamedPackageCase& k : WorkingPackageCases()) {
        SCOPED_TRACE(k.name);
        // The case is copied because the calculation writes into it, and the table's case must
        // stay untouched for the later tests.
        PackageCase c = k.c;
        Working working;
        const PackageResults r = ShowPackageResults(c, &working);
        // A status other than Done stops the whole test, skipping the cases after it.
        ASSERT_EQ(r.status, PackageStatus::Done);
        test::ExpectWorkingOf(working, PrintedPackageFigures(c, r));
    }
}

TEST(PackageWorking, RecordingChangesNoFigure) {
    for (const NamedPackageCase& k : WorkingPackageCases()) {
        SCOPED_TRACE(k.name);
        PackageCase plain = k.c;
        const PackageResults without = ShowPackageResults(plain);
        PackageCase c = k.c;
        Working working;
        const PackageResults with = ShowPackageResults(c, &working);
        // Both lists come from the same function with the same direction, so their sizes must
        // match and index i names the same figure in each.
        const std::vector<test::PrintedFigure> a = PrintedPackageFigures(plain, without);
        const std::vector<test::PrintedFigure> b = PrintedPackageFigures(c, with);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].value, b[i].value) << a[i].name;
        // These values are worked into the case but are not printed, so they are compared
        // separately. The short names are only labels in failure messages.
        const struct {
            const char* name;
            double plain, recorded;
        } values[] = {{"A", plain.raLimitA, c.raLimitA},
                      {"B", plain.raLimitB, c.raLimitB},
                      {"C", plain.raLimitC, c.raLimitC},
                      {"Max", plain.raMaximum, c.raMaximum},
                      {"CBase", plain.nonRetirementIncome, c.nonRetirementIncome},
                      {"R0", plain.raEntered, c.raEntered},
                      {"D", plain.medicalDeductions, c.medicalDeductions},
                      {"M", double(plain.members), double(c.members)}};
        for (const auto& v : values) EXPECT_EQ(v.plain, v.recorded) << v.name;
        EXPECT_EQ(plain.membersEnabled, c.membersEnabled);
        EXPECT_EQ(without.OnceOffVisible, with.OnceOffVisible);
    }
}

// The limits the window's R/A explanation shows are those of the working.
TEST(PackageWorking, TheRALimitIsTheGreatestOfABAndC) {
    for (const NamedPackageCase& k : WorkingPackageCases()) {
        SCOPED_TRACE(k.name);
        PackageCase c = k.c;
        Working working;
        ShowPackageResults(c, &working);
        const std::vector<WorkingStep> ra = working.stepsOf("RA");
        // rfind with a start of 0 tests whether the text begins with the sentence.
        const auto greatest = std::find_if(ra.begin(), ra.end(), [](const WorkingStep& s) {
            return s.text.rfind("The maximum R/A contribution allowed is the greater between A, B or C", 0) == 0;
        });
        ASSERT_NE(greatest, ra.end());
        // The uses hold A, B and C in that order, matching the limits kept on the case.
        ASSERT_EQ(greatest->uses.size(), 3u);
        EXPECT_EQ(greatest->uses[0].value, c.raLimitA);
        EXPECT_EQ(greatest->uses[1].value, c.raLimitB);
        EXPECT_EQ(greatest->uses[2].value, c.raLimitC);
        EXPECT_EQ(greatest->result, c.raMaximum);
        // The last RA step is the deduction taken, which the test holds apart from the maximum
        // allowed.
        EXPECT_EQ(ra.back().result, c.raDeduction);
    }
}

// Returns an empty string when both workings hold the same steps in the same order. Otherwise it
// returns a message naming the first difference, by count or by step. Results and use values must
// be exactly equal.
std::string SameSteps(const Working& a, const Working& b) {
    if (a.steps().size() != b.steps().size())
        return std::to_string(a.steps().size()) + " steps against " + std::to_string(b.steps().size());
    for (std::size_t i = 0; i < a.steps().size(); ++i) {
        const WorkingStep& x = a.steps()[i];
        const WorkingStep& y = b.steps()[i];
        bool same = x.figure == y.figure && x.text == y.text && x.kind == y.kind && x.result == y.result &&
                    x.uses.size() == y.uses.size();
        for (std::size_t u = 0; same && u < x.uses.size(); ++u)
            same = x.uses[u].name == y.uses[u].name && x.uses[u].value == y.uses[u].value;
        if (!same) return "step " + std::to_string(i) + ": " + x.text + " against " + y.text;
    }
    return {};
}

TEST(NetToGrossWorking, TheSearchTellsItsAnswerOnceAndAsTheWalkDoes) {
    int grossups = 0, walks = 0;
    for (const NamedPackageCase& k : WorkingPackageCases()) {
        if (!Grossup(k.c)) continue;
        SCOPED_TRACE(k.name);
        ++grossups;
        PackageCase searched = k.c;
        PackageCase walked = k.c;
        Working bySearch, byWalk;
        // Two different searches run on separate copies of the case. Their workings must match
        // step for step.
        ASSERT_EQ(CalcNetToGross(searched, &bySearch), PackageStatus::Done);
        ASSERT_EQ(CalcNetToGrossWalk(walked, &byWalk), PackageStatus::Done);
        EXPECT_EQ(SameSteps(bySearch, byWalk), "");

        // One answer and the working of that one trial salary, not of every trial.
        const std::vector<WorkingStep> answer = bySearch.stepsOf("TrialSalary");
        ASSERT_EQ(answer.size(), 1u);
        EXPECT_EQ(bySearch.stepsOf("NetOfTrialSalary").size(), 1u);
        // TaxableIncome has two steps; if every trial were recorded there would be many more.
        EXPECT_EQ(bySearch.stepsOf("TaxableIncome").size(), 2u);
        const WorkingStep& found = answer.front();
        EXPECT_EQ(found.kind, StepKind::Search);
        EXPECT_EQ(found.result, searched.trialSalary);
        // Whole-rand salaries are formatted without cents, unlike the Rand amounts.
        const auto whole = [](double rand) { return "R " + FormatNumber(rand, "### ### ### ##0"); };
        const std::string answer1 = "The smallest whole-rand salary whose net exceeds " + Rand(k.c.amount) + " is " +
                                    whole(searched.trialSalary);
        EXPECT_GT(searched.netSalary, k.c.amount);
        EXPECT_EQ(found.uses[1].value, searched.netSalary);
        if (searched.trialSalary == 1) {
            EXPECT_EQ(found.text, answer1 + ", the first salary tried: its net is " + Rand(searched.netSalary));
        } else {
            // The net one rand lower is worked again from the unchanged case. It must not exceed
            // the target, since otherwise a smaller salary would have qualified. In the worked
            // example, R 26 520 nets R 20 000.03 and R 26 519 nets R 19 999.39 against R 20
            // 000.00.
            const double below = NetOfTrialSalary(k.c, searched.trialSalary - 1);
            EXPECT_LE(below, k.c.amount);
            ASSERT_EQ(found.uses.size(), 3u);
            EXPECT_EQ(found.uses[2].value, below);
            EXPECT_EQ(found.text, answer1 + ": its net is " + Rand(searched.netSalary) + "; at " +
                                      whole(searched.trialSalary - 1) + " it is " + Rand(below));
        }
        // These cases count toward walks: their net does not rise with every rand, so they test
        // that the search and the walk still agree.
        if (!NetRisesWithEveryRand(k.c)) ++walks;
    }
    // The minimum counts keep the loop from passing with few or no gross-up cases, or with none
    // where the net fails to rise with every rand.
    EXPECT_GE(grossups, 12);
    EXPECT_GE(walks, 1);
}

TEST(NetToGrossWorking, TheWorkedExampleSaysWhereTheSearchStopped) {
    const struct {
        double net;
        const char* says;
    } cases[] = {
        {20000,
         "The smallest whole-rand salary whose net exceeds R 20 000.00 is R 26 520: its net is R 20 000.03; at "
         "R 26 519 it is R 19 999.39"},
        {0.5, "The smallest whole-rand salary whose net exceeds R 0.50 is R 1, the first salary tried: its net is "
              "R 0.92"},
    };
    for (const auto& k : cases) {
        // A monthly net-to-gross case built on the example settings and its UIF ceiling, with the
        // target net taken from the row.
        PackageCase c = test::ExampleSettingsCase(PackageDirection::NetToGross, PackagePeriod::Monthly, k.net,
                                                  test::kExampleUIFCeiling);
        Working working;
        ASSERT_EQ(CalcNetToGross(c, &working), PackageStatus::Done);
        EXPECT_EQ(working.stepsOf("TrialSalary").front().text, k.says);
    }
}

}  // namespace
}  // namespace gu
