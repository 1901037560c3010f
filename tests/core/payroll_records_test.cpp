/*
 * Checks the report records that AnnualRecord, MonthlyRecord, WeeklyRecord and DailyRecord build
 * from a calculator case, the display results of its Calc function, an employee name and a
 * language. Each test fills a case, runs AnnualCalc, MonthlyCalc, WeeklyCalc or DailyCalc with the
 * Delivered settings, then reads fields back by name through the Names, Text, Number, Whole and
 * Field helpers. The fixed name vectors pin the field order of each table. The Afrikaans period
 * tables are derived from them by BonusFirst, and the daily table by DailyOrder. Input values come
 * from the case as it stands when the record is built; results come from the display or from
 * figures the Calc call wrote into the case.
 */
#include "core/payroll/payrollrecords.h"
#include "recordfields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gu {
namespace {

// These are the settings for every calculation here: one percent each for employee UIF, employer
// UIF and skills levy, a monthly UIF limit of 14872 and a travel allowance rate of 0.8.
SetupRecord Delivered() {
    return {.EmployeeUIF = 1, .EmployerUIF = 1, .SkillLevy = 1, .UIFLimit = 14872, .TAIncRate8020 = 0.8};
}

using namespace testing_records;

// Field orders of the report tables, English.
const std::vector<std::string> kAnnualOrder = {
    "TypeAM", "Employee", "Age", "AgeNum", "Sal", "SalNum", "DirFees", "DirFeesNum", "Bonus", "BonusNum",
    "TravAll", "RecBefNum", "MedExp", "MedExpNum", "PenCont", "PenContNum", "RACont", "RAContNum", "SDate",
    "SDateNum", "EDate", "EDateNum", "SITE", "SITENum", "PAYE", "PAYENum", "Taxliability", "Taxliabilitynum",
    "TaxCredit", "Taxcreditnum", "NumOFBens", "EmpERMedAidCont", "EmpERMedAidContnum", "EmpEEMedAidCont",
    "EmpEEMedAidContnum", "AnnCalcBens3", "AnnCalcBens3num", "AnnCalcBens4", "AnnCalcBens4num", "AnnCalcBens5",
    "AnnCalcBens5num", "AnnCalcBens6", "AnnCalcBens6num", "AnnCalcBens7", "AnnCalcBens7num", "AnnCalcBens8",
    "AnnCalcBens8num", "AnnCalcBens9", "AnnCalcBens9num", "AnnCalcBens10", "AnnCalcBens10num", "AnnCalcBens11",
    "AnnCalcBens11num", "AnnCalcBens12", "AnnCalcBens12num", "AnnCalcBens1", "AnnCalcBens1num", "AnnCalcBens2",
    "AnnCalcBens2num", "MedAidBens", "MedAidBensnum", "Total", "TotalNum", "EOE"};

// Unlike the weekly table, the monthly table splits travel into TravAll, TravOne and TravTwo,
// places Bonus after them and has no RecBefNum.
const std::vector<std::string> kMonthlyOrder = {
    "TypeAM", "Employee", "Age", "AgeNum", "Sal", "SalNum", "DirFees", "DirFeesNum", "TravAll", "TravOne",
    "TravTwo", "Bonus", "BonusNum", "MedExp", "MedExpNum", "PenCont", "PenContNum", "RACont", "RAContNum",
    "SDate", "SDateNum", "EDate", "EDateNum", "UIFEMPE", "UIFEMPENum", "UIFEMPR", "UIFEMPRNum", "SDL", "SDLNum",
    "EOE", "Taxliability", "Taxliabilitynum", "TaxCredit", "Taxcreditnum", "EmpERMedAidCont",
    "EmpERMedAidContnum", "EmpEEMedAidCont", "EmpEEMedAidContnum", "AnnCalcBens3", "AnnCalcBens3num",
    "MedAidBens", "MedAidBensnum", "Total", "TotalNum"};

// The weekly table puts TaxCredit near the end, just before Total, where the monthly table has it
// right after Taxliability.
const std::vector<std::string> kWeeklyOrder = {
    "TypeAM", "Employee", "Age", "AgeNum", "Sal", "SalNum", "DirFees", "DirFeesNum", "TravAll", "RecBefNum",
    "Bonus", "BonusNum", "MedExp", "MedExpNum", "PenCont", "PenContNum", "RACont", "RAContNum", "SDate",
    "SDateNum", "EDate", "EDateNum", "UIFEMPE", "UIFEMPENum", "UIFEMPR", "UIFEMPRNum", "SDL", "SDLNum", "EOE",
    "Taxliability", "Taxliabilitynum", "EmpERMedAidCont", "EmpERMedAidContnum", "EmpEEMedAidCont",
    "EmpEEMedAidContnum", "AnnCalcBens3", "AnnCalcBens3num", "MedAidBens", "MedAidBensnum", "TaxCredit",
    "Taxcreditnum", "Total", "TotalNum"};

// The daily table is the weekly one without every name that starts with SDate or EDate, which
// removes SDate, SDateNum, EDate and EDateNum. rfind with position 0 is a prefix test.
std::vector<std::string> DailyOrder() {
    std::vector<std::string> order;
    for (const std::string& name : kWeeklyOrder)
        if (name.rfind("SDate", 0) != 0 && name.rfind("EDate", 0) != 0) order.push_back(name);
    return order;
}

// The Afrikaans records of the three period reports list the bonus first.
std::vector<std::string> BonusFirst(std::vector<std::string> order) {
    const auto travel = std::find(order.begin(), order.end(), "TravAll");
    const auto bonus = std::find(order.begin(), order.end(), "Bonus");
    // Rotating the range from TravAll to just past BonusNum moves the two bonus fields ahead of
    // the travel fields and keeps each group's own order. In the monthly table, positions 8 to 12
    // go from TravAll, TravOne, TravTwo, Bonus, BonusNum to Bonus, BonusNum, TravAll, TravOne,
    // TravTwo. Both names must be present, and TravAll must come before Bonus.
    std::rotate(travel, bonus, bonus + 2);
    return order;
}

// Records built from default cases, with empty results and no name, still carry every field, so
// the order is checked without any calculation. The annual table has the same order in both
// languages.
TEST(PayrollRecords, FieldOrderByLanguage) {
    AnnualCase annual;
    MonthlyCase monthly;
    WeeklyCase weekly;
    DailyCase daily;
    for (Language language : {Language::English, Language::Afrikaans}) {
        const bool af = language == Language::Afrikaans;
        SCOPED_TRACE(af ? "Afrikaans" : "English");
        EXPECT_EQ(Names(AnnualRecord(annual, {}, "", language)), kAnnualOrder);
        EXPECT_EQ(Names(MonthlyRecord(monthly, {}, "", language)), af ? BonusFirst(kMonthlyOrder) : kMonthlyOrder);
        EXPECT_EQ(Names(WeeklyRecord(weekly, {}, "", language)), af ? BonusFirst(kWeeklyOrder) : kWeeklyOrder);
        EXPECT_EQ(Names(DailyRecord(daily, {}, "", language)), af ? BonusFirst(DailyOrder()) : DailyOrder());
    }
    // This pins the rotation itself, so a mistake in BonusFirst cannot pass by matching the same
    // mistake in the records.
    const std::vector<std::string> af = BonusFirst(kMonthlyOrder);
    EXPECT_EQ(std::vector<std::string>(af.begin() + 8, af.begin() + 13),
              (std::vector<std::string>{"Bonus", "BonusNum", "TravAll", "TravOne", "TravTwo"}));
}

TEST(PayrollRecords, AnnualValuesAndLabels) {
    AnnualCase c;
    c.Age = 40;
    c.Salary = 70000;
    c.Bonus = 1000;
    c.EmployerMedical = 1000;
    c.StartDate = ToSerial(2012, 6, 1);
    c.EndDate = ToSerial(2012, 12, 31);
    // MonthBeneficiaries is indexed by calendar month from 1 to 12. Every month gets 2 here, so
    // only the start and end dates decide which counts are kept.
    for (int month = 1; month <= 12; ++month) c.MonthBeneficiaries[month] = 2;
    const AnnualDisplay shown = AnnualCalc(c, Delivered());
    c.Salary = 99999;  // changed after Calculate: the record carries it with the old results

    const Record en = AnnualRecord(c, shown, "J Smith", Language::English);
    EXPECT_EQ(Text(en, "TypeAM"), "Annual Check");
    EXPECT_EQ(Text(en, "Employee"), " For : J Smith");
    EXPECT_EQ(Text(en, "Age"), "Age : ");
    EXPECT_EQ(Whole(en, "AgeNum"), 40);
    EXPECT_EQ(Number(en, "SalNum"), 99999);
    EXPECT_EQ(Text(en, "TravAll"), "Travel allowance received");
    EXPECT_EQ(Number(en, "MedExpNum"), 0);
    EXPECT_EQ(Text(en, "SDateNum"), "01/06/2012");
    EXPECT_EQ(Text(en, "EDateNum"), "31/12/2012");
    EXPECT_EQ(Number(en, "SITENum"), 0);
    EXPECT_EQ(Number(en, "Taxliabilitynum"), c.TotalTax);
    // 3220 equals seven months, June to December, of the 460 a month that two beneficiaries give
    // in the medical credit rules.
    EXPECT_EQ(Number(en, "Taxcreditnum"), 3220);
    // PAYE is the liability less the credit, floored at zero. With no other deduction, the total
    // equals it.
    EXPECT_EQ(Number(en, "PAYENum"), c.TotalTax > 3220 ? c.TotalTax - 3220 : 0);
    EXPECT_EQ(Number(en, "TotalNum"), Number(en, "PAYENum"));
    // The April label keeps a trailing space in both languages, unlike May.
    EXPECT_EQ(Text(en, "AnnCalcBens4"), "Apr ");
    EXPECT_EQ(Whole(en, "AnnCalcBens4num"), 0);  // outside the period, cleared by Calculate
    // June lies inside the period, so its count of 2 survives.
    EXPECT_EQ(Whole(en, "AnnCalcBens6num"), 2);
    EXPECT_EQ(Text(en, "AnnCalcBens5"), "May");
    EXPECT_EQ(Whole(en, "MedAidBensnum"), 0);
    EXPECT_EQ(Text(en, "Total"), "Total tax deduction");
    EXPECT_EQ(Text(en, "EOE"), "(E.& O.E.)");

    const Record af = AnnualRecord(c, shown, "J Smith", Language::Afrikaans);
    EXPECT_EQ(Text(af, "TypeAM"), "Jaarlikse Inkomste");
    EXPECT_EQ(Text(af, "Employee"), "Vir : J Smith");
    EXPECT_EQ(Text(af, "SITE"), "SIBW");
    EXPECT_EQ(Text(af, "PAYE"), "LBS");
    EXPECT_EQ(Text(af, "AnnCalcBens5"), "Mei");
    EXPECT_EQ(Text(af, "AnnCalcBens10"), "Okt");
    EXPECT_EQ(Text(af, "AnnCalcBens4"), "Apr ");
    EXPECT_EQ(Text(af, "Total"), "Totaal");
    EXPECT_EQ(Text(af, "EOE"), "(B.& F.W.)");
}

// From 65 the shown deduction is both contributions, 30000 + 12000 = 42000. The record must keep
// it as the double alternative of FieldValue with its full value.
TEST(PayrollRecords, LargeMedicalDeductionKeepsItsValue) {
    AnnualCase c;
    c.Age = 70;
    c.Salary = 300000;
    c.EmployerMedical = 30000;
    c.EmployeeMedical = 12000;
    const AnnualDisplay shown = AnnualCalc(c, Delivered());
    const Record record = AnnualRecord(c, shown, "", Language::English);
    const FieldValue& v = Field(record, "MedAidBensnum");
    ASSERT_TRUE(std::holds_alternative<double>(v));
    EXPECT_EQ(std::get<double>(v), 42000);
}

TEST(PayrollRecords, MonthlyValuesAsShown) {
    MonthlyCase c;
    c.Age = 40;
    c.Salary = 12345.5;
    c.TravelAllowance = 1001;
    c.EmployerMedical = 1500;
    c.Beneficiaries = 3;
    c.StartDate = ToSerial(2012, 4, 1);
    c.EndDate = ToSerial(2012, 4, 15);
    // MonthlyCalc also writes results into the case; c.Tax is read from it below.
    const PeriodDisplay shown = MonthlyCalc(c, Delivered());

    for (Language language : {Language::English, Language::Afrikaans}) {
        const Record r = MonthlyRecord(c, shown, "A B", language);
        EXPECT_EQ(Number(r, "UIFEMPENum"), 146.46);  // 12345.5 + 800.8 + 1500 = 14646.3: 146.463
        EXPECT_EQ(Number(r, "TravOne"), 1001);
        // TravTwo is the taxable part of the allowance: 1001 x 0.8 = 800.8.
        EXPECT_NEAR(Number(r, "TravTwo"), 800.8, 1e-9);
        EXPECT_EQ(Number(r, "Taxliabilitynum"), c.Tax);
        // 307 is half of 614, the monthly credit for three beneficiaries. This matches a period of
        // 15 of April's 30 days.
        EXPECT_NEAR(Number(r, "Taxcreditnum"), 307, 1e-9);
        EXPECT_EQ(Number(r, "TotalNum"), shown.TotalTaxDeduction);
        EXPECT_EQ(Whole(r, "AnnCalcBens3num"), 3);
        EXPECT_EQ(Text(r, "SDateNum"), "01/04/2012");
        EXPECT_EQ(Text(r, "EDateNum"), "15/04/2012");
    }

    c.Salary = 5000;
    c.TravelAllowance = 0;
    c.EmployerMedical = 0;
    c.Bonus = 6700.5;
    // The record is built from the same object that MonthlyCalc filled, not from the unchanged c.
    MonthlyCase calculated = c;
    const PeriodDisplay low = MonthlyCalc(calculated, Delivered());
    const Record r = MonthlyRecord(calculated, low, "", Language::English);
    EXPECT_EQ(Number(r, "UIFEMPENum"), 117.00);  // 11700.5 x 1 %: 117.005 shows as 117.00
    EXPECT_EQ(Number(r, "SDLNum"), 117.00);
}

TEST(PayrollRecords, PeriodLabels) {
    struct Row {
        Record record;
        std::string typeAM, travel, sdate, edate, total;
    };
    WeeklyCase week;
    week.NormalDays = 5;
    // NormalDays and ThisDays differ, so the weekly SDateNum and EDateNum checks below can tell
    // them apart.
    week.ThisDays = 3;
    const Row rows[] = {
        {MonthlyRecord({}, {}, "X", Language::English), "Monthly Check", "Travel allowance ", "Start date",
         "End date", "Total tax deduction"},
        {MonthlyRecord({}, {}, "X", Language::Afrikaans), "Maandelikse Inkomste", "Reistoelae ", "Begin datum",
         "Eind datum", "Totaal belasting"},
        {WeeklyRecord(week, {}, "X", Language::English), "Weekly Check", "Travel allowance ", "Normal work week",
         "This work week", "Total tax deduction"},
        {WeeklyRecord(week, {}, "X", Language::Afrikaans), "Weeklikse Inkomste", "Reistoelae ontvang",
         "Normale werk week", "Hierdie werk week", "Totaal belasting"},
        {DailyRecord({}, {}, "X", Language::English), "Daily Check", "Travel allowance ", "", "",
         "Total tax deduction"},
        {DailyRecord({}, {}, "X", Language::Afrikaans), "Daaglikse Inkomste", "Reistoelae ", "", "",
         "Totaal belasting"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typeAM);
        // The language of a row is read from its Sal label, so Row needs no language member for
        // the shared expectations.
        const bool af = Text(row.record, "Sal") == "Besoldiging";
        EXPECT_EQ(Text(row.record, "TypeAM"), row.typeAM);
        EXPECT_EQ(Text(row.record, "Employee"), af ? "Vir : X" : " For : X");
        EXPECT_EQ(Text(row.record, "TravAll"), row.travel);
        EXPECT_EQ(Text(row.record, "UIFEMPE"), af ? "U.I.F. bydrae werknemer" : "U.I.F. contribution employee");
        EXPECT_EQ(Text(row.record, "UIFEMPR"), af ? "U.I.F. bydrae werkgewer" : "U.I.F. contribution employer");
        EXPECT_EQ(Text(row.record, "SDL"), "S.D.L.");
        EXPECT_EQ(Text(row.record, "Taxliability"), af ? "Belasting verpligting" : "Tax liability");
        EXPECT_EQ(Text(row.record, "TaxCredit"), af ? "Belastingkrediet" : "Tax credit");
        EXPECT_EQ(Text(row.record, "EmpERMedAidCont"),
                  af ? "Werkgewer se bydrae aan mediesefonds" : "Employer's med aid contrib.");
        EXPECT_EQ(Text(row.record, "AnnCalcBens3"),
                  af ? "Getal mediesefondslede en afhanklikes" : "Medical aid fund beneficiaries");
        EXPECT_EQ(Text(row.record, "MedAidBens"), af ? "Mediesfondsbydrae afrekking" : "Med Aid contribution deduction");
        EXPECT_EQ(Text(row.record, "PenCont"), af ? "Toelaatbare pension bydrae" : "Allowable pension contributions");
        EXPECT_EQ(Text(row.record, "RACont"), af ? "Toelaatbare U/T bydrae" : "Allowable R/A contributions");
        EXPECT_EQ(Text(row.record, "Total"), row.total);
        // Daily rows carry empty dates because daily records have no SDate or EDate field, so this
        // check is skipped for them.
        if (!row.sdate.empty()) {
            EXPECT_EQ(Text(row.record, "SDate"), row.sdate);
            EXPECT_EQ(Text(row.record, "EDate"), row.edate);
        }
    }
    const Record weekly = WeeklyRecord(week, {}, "", Language::English);
    // A weekly record puts the two day counts, as text, where the other periods put dates.
    EXPECT_EQ(Text(weekly, "SDateNum"), "5");
    EXPECT_EQ(Text(weekly, "EDateNum"), "3");
    EXPECT_EQ(Number(weekly, "MedExpNum"), 0);
}

// Without a name (or with blanks only) the report has no name line: the
// Employee field is empty in either language, not " For : ".
TEST(PayrollRecords, NoNameGivesNoNameLine) {
    for (Language language : {Language::English, Language::Afrikaans}) {
        for (const char* name : {"", "   "}) {
            const Record records[] = {AnnualRecord({}, {}, name, language), MonthlyRecord({}, {}, name, language),
                                      WeeklyRecord({}, {}, name, language), DailyRecord({}, {}, name, language)};
            for (const Record& record : records) {
                // The trace names the record type and the exact name tried, since four records
                // share one expectation.
                SCOPED_TRACE(Text(record, "TypeAM") + " \"" + name + "\"");
                EXPECT_EQ(Text(record, "Employee"), "");
            }
        }
    }
}

TEST(PayrollRecords, WeeklyAndDailyCarryTheLastResults) {
    WeeklyCase week;
    week.Age = 40;
    week.NormalDays = 5;
    week.ThisDays = 5;
    week.Salary = 5000;
    week.EmployeeMedical = 100;
    week.Beneficiaries = 3;
    const PeriodDisplay shown = WeeklyCalc(week, Delivered());
    const Record w = WeeklyRecord(week, shown, "", Language::English);
    // The tolerance is half a cent, so only the shown two decimals of the liability are checked.
    EXPECT_NEAR(Number(w, "Taxliabilitynum"), 824.23, 0.005);
    EXPECT_NEAR(Number(w, "Taxcreditnum"), 153.5, 1e-9);
    // The total deduction is the liability less the credit.
    EXPECT_NEAR(Number(w, "TotalNum"), week.Tax - 153.5, 1e-9);
    // The weekly UIF ceiling is 14872 x 12 / 52 = 3432. The 5000 salary is capped at it, and one
    // percent of 3432 gives 34.32.
    EXPECT_EQ(Number(w, "UIFEMPENum"), 34.32);
    EXPECT_EQ(Number(w, "RecBefNum"), 0);

    DailyCase day;
    day.Age = 66;
    day.Salary = 1000;
    day.EmployerMedical = 60.4;
    day.EmployeeMedical = 20;
    const PeriodDisplay dayShown = DailyCalc(day, Delivered());
    const Record d = DailyRecord(day, dayShown, "", Language::Afrikaans);
    // At 66 both contributions form the deduction, 60.4 + 20 = 80.4, which the whole-number field
    // shows as 80.
    EXPECT_EQ(Whole(d, "MedAidBensnum"), 80);
    EXPECT_EQ(Number(d, "MedExpNum"), 0);
    // From 65 there is no medical credit, so the credit is zero.
    EXPECT_EQ(Number(d, "Taxcreditnum"), 0);
    EXPECT_EQ(Number(d, "EmpERMedAidContnum"), 60.4);
}

}  // namespace
}  // namespace gu
