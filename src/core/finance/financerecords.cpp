#include "core/finance/financerecords.h"

#include <charconv>
#include <string>
#include <system_error>

namespace gu {

namespace {

// A single-precision field goes out as the decimal it holds: a rate of 12.3
// is 12.3 in the record, not 12.300000190734863, so a report shows it as
// it was typed.
double SingleAsDecimal(float value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    double widened = value;
    if (ec == std::errc()) std::from_chars(text, end, widened);
    return widened;
}

}  // namespace

Record BondCompRecord(const LoanCompSection& section, const LoanComparison& comparison) {
    Record record = {{"PAmt", section.CompAmount}, {"IntRate", SingleAsDecimal(section.CompRate)}};
    for (std::size_t k = 0; k < kCompTerms.size(); ++k) {
        const std::int16_t term = kCompTerms[k];
        const std::string n = std::to_string(k + 1);
        record.push_back({"MonRep" + n, comparison.TermMonRep[term]});
        record.push_back({"IntPaid" + n, comparison.TermIntPaid[term]});
        record.push_back({"Total" + n, comparison.TermTotal[term]});
    }
    return record;
}

Record InflationRecord(const InflationSection& section) {
    return {{"PresCost", section.InflPresentCost},
            {"Period", section.InflPeriod},
            {"InflaRate", section.InflRate},
            {"Ans1", section.InflFutureValue},
            {"ANS2", section.InflBuyingPower}};
}

// Whole numbers (the dates and the days) go as whole doubles: the record's
// 16-bit integers cannot hold a day serial.
Record DailyBalRecord(const DayBalSection& section, const DayBalResult& result) {
    return {{"CapAmount", SingleAsDecimal(section.DayBalCapital)},
            {"StartDate", static_cast<double>(section.DayBalStart)},
            {"EndDate", static_cast<double>(section.DayBalEnd)},
            {"IntRate", SingleAsDecimal(section.DayBalRate)},
            {"ANS1", SingleAsDecimal(result.DayBalInterest)},
            {"ANS2", static_cast<double>(result.DayBalDays)}};
}

}  // namespace gu
