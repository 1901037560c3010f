// The net-to-gross search against the one-rand walk of the rule: the same
// trial salary and the same working values, bit for bit, and a net beyond
// the walk's old limit found instead of refused.

#include "core/package/packagecalc.h"
#include "core/package/packagecase.h"
#include "core/package/packageresults.h"
#include "core/common/valuekind.h"
#include "packagecases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace gu {
namespace {

constexpr auto kAnnualPeriod = PackagePeriod::Annual;
constexpr auto kMonthlyPeriod = PackagePeriod::Monthly;

// The examples' settings under the delivered store's UIF ceiling.
PackageCase DeliveredSettingsCase(PackagePeriod period, double net) {
    return test::ExampleSettingsCase(PackageDirection::NetToGross, period, net, 14872);
}

// Every value the search leaves in the case.
void ExpectSameCase(const PackageCase& search, const PackageCase& walk, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(search.trialSalary, walk.trialSalary);
    EXPECT_EQ(search.error, walk.error);
    EXPECT_EQ(search.fringeBenefit, walk.fringeBenefit);
    EXPECT_EQ(search.rebate, walk.rebate);
    EXPECT_EQ(search.medicalCredit, walk.medicalCredit);
    EXPECT_EQ(search.pension, walk.pension);
    EXPECT_EQ(search.employerPension, walk.employerPension);
    EXPECT_EQ(search.provident, walk.provident);
    EXPECT_EQ(search.employerProvident, walk.employerProvident);
    EXPECT_EQ(search.raLimitA, walk.raLimitA);
    EXPECT_EQ(search.raLimitB, walk.raLimitB);
    EXPECT_EQ(search.raLimitC, walk.raLimitC);
    EXPECT_EQ(search.nonRetirementIncome, walk.nonRetirementIncome);
    EXPECT_EQ(search.raMaximum, walk.raMaximum);
    EXPECT_EQ(search.raDeduction, walk.raDeduction);
    EXPECT_EQ(search.taxableIncome, walk.taxableIncome);
    EXPECT_EQ(search.taxDue, walk.taxDue);
    EXPECT_EQ(search.remuneration, walk.remuneration);
    EXPECT_EQ(search.uif, walk.uif);
    EXPECT_EQ(search.employerUIF, walk.employerUIF);
    EXPECT_EQ(search.skillsLevy, walk.skillsLevy);
    EXPECT_EQ(search.netSalary, walk.netSalary);
    EXPECT_EQ(search.medicalDeductions, walk.medicalDeductions);
    EXPECT_EQ(search.members, walk.members);
}

// Cases drawn within the ranges the settings store and the fields allow,
// kept to nets the walk reaches in a few hundred thousand steps.
class RandomCases {
public:
    explicit RandomCases(unsigned seed) : rng_(seed) {}

    PackageCase Next() {
        PackageCase c;
        c.direction = PackageDirection::NetToGross;
        c.period = Chance(0.5) ? kAnnualPeriod : kMonthlyPeriod;
        const double scale = c.Monthly() ? 1 : 12;
        SetupRecord& s = c.settings;
        // Mostly ordinary fund and UIF percentages, now and then up to and
        // past the bound where net is no longer known to rise.
        if (Chance(0.1)) {
            s.PensionCont = Uniform(0, 40);
            s.ProvCont = Uniform(0, 30);
            s.EmployeeUIF = Uniform(0, 10);
        } else {
            s.PensionCont = Chance(0.3) ? 0 : Uniform(0, 20);
            s.ProvCont = Chance(0.6) ? 0 : Uniform(0, 15);
            s.EmployeeUIF = Chance(0.1) ? 0 : Uniform(0, 3);
        }
        s.EmployerPenCont = Chance(0.5) ? 0 : Uniform(0, 100);
        s.EmployerProvCont = Chance(0.6) ? 0 : Uniform(0, 100);
        s.EmployerUIF = Uniform(0, 100);
        s.SkillLevy = Uniform(0, 100);
        s.UIFLimit = Chance(0.1) ? Uniform(0, 1e9) : Uniform(0, 30000);
        s.TAIncRate8020 = Chance(0.5) ? 0.8 : 0.2;
        s.CompCarFBRate8020 = Chance(0.5) ? 0.8 : 0.2;
        s.CompCarMPYesNo = Chance(0.5);

        const int ages[] = {0, 18, 40, 64, 65, 70, 74, 75, 90, 150};
        c.age = static_cast<std::int16_t>(ages[Whole(0, 9)]);
        // Spread evenly over the orders of magnitude, up to the top bracket.
        c.amount = LogCents(50000 * scale);
        c.carValue = Chance(0.7) ? 0 : Cents(0, 600000);
        c.carCost = Chance(0.5) ? 0 : Cents(0, 5000 * scale);
        c.travelAllowance = Chance(0.6) ? 0 : Cents(0, 3000 * scale);
        c.medical = Chance(0.5) ? 0 : Cents(0, 2000 * scale);
        c.employerMedical = Chance(0.5) ? 0 : Cents(0, 2000 * scale);
        c.members = Whole(0, c.Monthly() ? 6 : 72);
        c.otherFringeBenefits = Chance(0.7) ? 0 : Cents(0, 1000 * scale);
        c.raEntered = Chance(0.6) ? 0 : Cents(0, 4000 * scale);
        c.raDirective = Chance(0.2) ? "y" : "n";
        c.medicalDeductions = Chance(0.7) ? 0 : Cents(0, 1000 * scale);
        for (OtherExpense& e : c.other) e.amount = Chance(0.8) ? 0 : Cents(0, 500 * scale);
        return c;
    }

private:
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    double Uniform(double from, double to) { return std::uniform_real_distribution<double>(from, to)(rng_); }
    int Whole(int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng_); }
    double LogCents(double to) {
        return static_cast<double>(static_cast<long long>(std::exp(Uniform(0, std::log(to))) * 100)) / 100;
    }
    double Cents(double from, double to) {
        return static_cast<double>(std::uniform_int_distribution<long long>(static_cast<long long>(from * 100),
                                                                            static_cast<long long>(to * 100))(rng_)) /
               100;
    }

    std::mt19937_64 rng_;
};

TEST(NetToGrossSearch, FindsWhatTheWalkFindsInThousandsOfRandomCases) {
    RandomCases cases(20130228);
    int bisected = 0;
    int found = 0;
    for (int i = 0; i < 3000; ++i) {
        const PackageCase start = cases.Next();
        PackageCase walk = start;
        PackageCase search = start;
        const PackageStatus walked = CalcNetToGrossWalk(walk);
        const PackageStatus searched = CalcNetToGross(search);
        const std::string what = "case " + std::to_string(i) + (start.Monthly() ? " monthly" : " annual") + " N " +
                                 std::to_string(start.amount);
        ASSERT_EQ(searched, walked) << what;
        ExpectSameCase(search, walk, what);
        if (NetRisesWithEveryRand(start)) ++bisected;
        if (walked == PackageStatus::Done) ++found;
    }
    // Most of them went through the bisection and found a salary; the rest
    // were refused (benefits above the net) or walked.
    EXPECT_GT(bisected, 1500);
    EXPECT_GT(found, 1500);
}

TEST(NetToGrossSearch, WorkedExampleWithBothSearches) {
    for (auto* calc : {&CalcNetToGross, &CalcNetToGrossWalk}) {
        PackageCase c = DeliveredSettingsCase(kMonthlyPeriod, 20000);
        c.settings.UIFLimit = 10000;
        ASSERT_EQ(calc(c, nullptr), PackageStatus::Done);
        EXPECT_EQ(c.trialSalary, 26520);
        EXPECT_NEAR(c.netSalary, 20000.03, 0.005);
    }
}

TEST(NetToGrossSearch, RegressionNetAboveTheOldMonthlyLimitIsReached) {
    // The walk gave up at R8 333 333 a month, so a net of 5 million was
    // called out of reach; every such net is reached well below the limit.
    const struct {
        PackagePeriod period;
        double net;
    } cases[] = {{kMonthlyPeriod, 5'000'000}, {kMonthlyPeriod, 50'000'000}, {kAnnualPeriod, 100'000'000}, {kAnnualPeriod, 40'000'000'000}};
    for (const auto& k : cases) {
        PackageCase c = DeliveredSettingsCase(k.period, k.net);
        SCOPED_TRACE(k.net);
        ASSERT_TRUE(NetRisesWithEveryRand(c));
        ASSERT_EQ(CalcNetToGross(c), PackageStatus::Done);
        EXPECT_GT(c.netSalary, k.net);
        EXPECT_LE(NetOfTrialSalary(c, c.trialSalary - 1), k.net);
        EXPECT_EQ(NetOfTrialSalary(c, c.trialSalary), c.netSalary);
    }
}

TEST(NetToGrossSearch, NetRisesWithEveryRandOnlyWithinTheProvenBound) {
    const struct {
        const char* name;
        double pensionCont, provCont, employeeUIF;
        bool rises;
    } cases[] = {
        {"delivered settings", 7.5, 0, 1, true},
        {"no funds, no UIF", 0, 0, 0, true},
        {"59 together", 30, 28, 1, true},
        {"60 together", 30, 29, 1, false},
        {"pension alone of 100", 100, 0, 0, false},
        {"negative percentages take nothing", -50, -50, -50, true},
    };
    for (const auto& k : cases) {
        PackageCase c = DeliveredSettingsCase(kAnnualPeriod, 200000);
        c.settings.PensionCont = k.pensionCont;
        c.settings.ProvCont = k.provCont;
        c.settings.EmployeeUIF = k.employeeUIF;
        EXPECT_EQ(NetRisesWithEveryRand(c), k.rises) << k.name;
    }
    // The most an amount field holds is still within the bound.
    PackageCase most = DeliveredSettingsCase(kAnnualPeriod, kMostAmount);
    EXPECT_TRUE(NetRisesWithEveryRand(most));
    PackageCase huge = DeliveredSettingsCase(kAnnualPeriod, 200000);
    huge.travelAllowance = 1e300;
    EXPECT_FALSE(NetRisesWithEveryRand(huge));
    PackageCase refused = DeliveredSettingsCase(kAnnualPeriod, 0);
    EXPECT_FALSE(NetRisesWithEveryRand(refused));
}

// 59 % to the funds and UIF leaves net rising by about a cent a rand at the
// top, yet the search's bound reaches beyond the most an amount field holds:
// a net that rises is never called out of reach.
TEST(NetToGrossSearch, TheMostAFieldHoldsIsReachedWhileNetRises) {
    PackageCase c = DeliveredSettingsCase(kAnnualPeriod, kMostAmount);
    c.settings.PensionCont = 58;
    ASSERT_TRUE(NetRisesWithEveryRand(c));
    ASSERT_EQ(CalcNetToGross(c), PackageStatus::Done);
    EXPECT_GT(c.netSalary, c.amount);
    EXPECT_LE(c.trialSalary, kSearchLimit);
    EXPECT_LE(NetOfTrialSalary(c, c.trialSalary - 1), c.amount);
}

}  // namespace
}  // namespace gu
