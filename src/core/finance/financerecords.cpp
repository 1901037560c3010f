#include "core/finance/financerecords.h"

#include <string>

namespace gu {

Record BondCompRecord(const LoanCompSection& section, const LoanComparison& comparison) {
    Record record = {{"PAmt", section.CompAmount}, {"IntRate", static_cast<double>(section.CompRate)}};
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
    return {{"CapAmount", static_cast<double>(section.DayBalCapital)},
            {"StartDate", static_cast<double>(section.DayBalStart)},
            {"EndDate", static_cast<double>(section.DayBalEnd)},
            {"IntRate", static_cast<double>(section.DayBalRate)},
            {"ANS1", static_cast<double>(result.DayBalInterest)},
            {"ANS2", static_cast<double>(result.DayBalDays)}};
}

}  // namespace gu
