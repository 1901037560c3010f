/*
 * Reads and writes the ViewAbout flag of table Demo through the store's Database, Table and
 * WriteOneRecord.
 */
#include "store/aboutpreference.h"

#include "store/table.h"

namespace gu {

namespace {
constexpr const char* kTable = "Demo";
constexpr const char* kField = "ViewAbout";
}  // namespace

bool ReadViewAbout(const std::string& dbPath, bool& viewAbout, std::string& error) {
    Database db;
    Table table;
    // Each step runs only when the one before succeeded, so `error` holds the first failure.
    return db.open(dbPath, error) && table.open(db, kTable, error) && table.readBool(kField, viewAbout, error);
}

bool SaveViewAbout(const std::string& dbPath, bool viewAbout, std::string& error) {
    const FieldValue value{static_cast<std::int16_t>(viewAbout ? 1 : 0)};
    return WriteOneRecord(dbPath, kTable, Record{{kField, value}}, error);
}

}  // namespace gu
