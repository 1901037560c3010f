// The payroll report records land in their Crysprin.mdb tables field for
// field: every field the calculators write has its column, every column is
// written, and the values come back as written.

#include "core/payroll/payrollrecords.h"
#include "store/table.h"
#include "storetest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gu {
namespace {

// Setup values for the calculators; the fields it does not name keep SetupRecord's defaults.
SetupRecord Delivered() {
    return {.EmployeeUIF = 1, .EmployerUIF = 1, .SkillLevy = 1, .UIFLimit = 14872, .TAIncRate8020 = 0.8};
}

// Field names in record order, used to compare column order.
std::vector<std::string> Names(const Record& record) {
    std::vector<std::string> names;
    for (const RecordField& f : record) names.push_back(f.name);
    return names;
}

struct Print {
    std::string_view table;
    Record record;
};

// One record per payroll report, made by running each calculator and passing its display to the
// record maker in the given language.
std::vector<Print> Prints(Language language) {
    AnnualCase annual;
    annual.Age = 70;
    annual.Salary = 300000;
    annual.EmployerMedical = 30000;  // a deduction beyond 16 bits
    annual.EmployeeMedical = 12000;
    annual.StartDate = ToSerial(2012, 6, 1);
    annual.MonthBeneficiaries[7] = 2;
    const AnnualDisplay annualShown = AnnualCalc(annual, Delivered());

    MonthlyCase monthly;
    monthly.Age = 40;
    monthly.Salary = 12345.5;
    monthly.TravelAllowance = 1001;
    monthly.EmployerMedical = 1500;
    monthly.Beneficiaries = 3;
    const PeriodDisplay monthlyShown = MonthlyCalc(monthly, Delivered());

    WeeklyCase weekly;
    weekly.Age = 40;
    weekly.Salary = 3000;
    weekly.NormalDays = 5;
    weekly.ThisDays = 3;
    const PeriodDisplay weeklyShown = WeeklyCalc(weekly, Delivered());

    DailyCase daily;
    daily.Age = 66;
    daily.Salary = 1000;
    daily.EmployeeMedical = 20.5;
    const PeriodDisplay dailyShown = DailyCalc(daily, Delivered());

    // Each record is paired with the table of its report.
    return {{kAnnualReport.table, AnnualRecord(annual, annualShown, "Jan Alleman", language)},
            {kMonthlyReport.table, MonthlyRecord(monthly, monthlyShown, "Jan Alleman", language)},
            {kWeeklyReport.table, WeeklyRecord(weekly, weeklyShown, "Jan Alleman", language)},
            {kDailyReport.table, DailyRecord(daily, dailyShown, "Jan Alleman", language)}};
}

TEST(PayrollRecordsInStore, EveryFieldHasItsColumnAndComesBack) {
    test::TempStores stores;
    const std::string db = test::Std(stores.reportDb());
    // Both languages write into the same store, and each record is read straight back before the
    // next one is written.
    for (Language language : {Language::English, Language::Afrikaans}) {
        for (const Print& print : Prints(language)) {
            const std::string table(print.table);
            SCOPED_TRACE(table + (language == Language::English ? " English" : " Afrikaans"));
            std::string error;
            ASSERT_TRUE(WriteOneRecord(db, table, print.record, error)) << error;
            Record stored;
            ASSERT_TRUE(ReadOneRecord(db, table, stored, error)) << error;
            // The English record is written in the table's own column order.
            if (language == Language::English) {
                EXPECT_EQ(Names(stored), Names(print.record));
            }
            // Equal sizes, together with every written field found by name, mean no column is left
            // unwritten and no field lacks a column.
            EXPECT_EQ(stored.size(), print.record.size());
            for (const RecordField& written : print.record) {
                // Fields are matched by name, since only the English record is held to the table's
                // column order.
                const auto it = std::find_if(stored.begin(), stored.end(),
                                             [&](const RecordField& f) { return f.name == written.name; });
                ASSERT_NE(it, stored.end()) << written.name;
                EXPECT_EQ(it->value, written.value) << written.name;
            }
        }
    }
}

}  // namespace
}  // namespace gu
