#pragma once
// The print sequences of the windows as one call each, for the tests that
// run the report engine without a window: each makes the one request the
// window makes and hands it to the engine.

#include "store/reportengine.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gu {

inline PrintRequest TestRequest(std::vector<TableWrite> writes, std::string_view templateName, std::string_view title,
                                int destination) {
    PrintRequest request;
    request.writes = std::move(writes);
    request.templateName = std::string(templateName);
    request.title = std::string(title);
    request.destination = destination;
    return request;
}

// A template on what the store holds.
inline ReportOutcome RunReport(ReportEngine& engine, std::string_view templateName, std::string_view previewTitle,
                               int destination) {
    return engine.print(TestRequest({}, templateName, previewTitle, destination));
}

// Destination first (payroll, package and vehicle windows): the record into
// its one-record table, then the template.
inline ReportOutcome PrintRecord(ReportEngine& engine, std::string_view table, const Record& record,
                                 std::string_view templateName, std::string_view previewTitle, int destination) {
    return engine.print(TestRequest({{std::string(table), TableWrite::Kind::EditOne, {record}}}, templateName,
                                    previewTitle, destination));
}

// The same for a table emptied and refilled on every print (compcar).
inline ReportOutcome PrintRecordSet(ReportEngine& engine, std::string_view table, const std::vector<Record>& records,
                                    std::string_view templateName, std::string_view previewTitle, int destination) {
    return engine.print(TestRequest({{std::string(table), TableWrite::Kind::ReplaceAll, records}}, templateName,
                                    previewTitle, destination));
}

// Record first: a request PrepareReport wrote, run to a destination.
inline ReportOutcome RunPreparedReport(ReportEngine& engine, const PrintRequest& prepared, int destination) {
    PrintRequest request = prepared;
    request.writes.clear();
    request.destination = destination;
    return engine.print(request);
}

// Every write of a print in one transaction, then the run (the loan window).
inline ReportOutcome PrintWrites(ReportEngine& engine, const std::vector<TableWrite>& writes,
                                 std::string_view templateName, std::string_view title, int destination) {
    return engine.print(TestRequest(writes, templateName, title, destination));
}

}  // namespace gu
