/*
 * Loads, saves and reads the raw values of the Setup table's settings; each SetupFields group is
 * mapped through its SetupValue entries. Loading and raw reading open the database and the table
 * on every call, while saving builds one Record and hands it to WriteOneRecord.
 */
#include "store/settingsstore.h"

#include "store/setupvalues.h"
#include "store/table.h"

#include <cstdint>

namespace gu {

namespace {
constexpr const char* kSetupTable = "Setup";
}  // namespace

bool LoadSettings(const std::string& settingsDbPath, SetupFields which, SetupRecord& record, std::string& error) {
    Database db;
    Table setup;
    if (!db.open(settingsDbPath, error) || !setup.open(db, kSetupTable, error)) return false;
    // Read into a copy so that a missing field leaves the caller's values whole.
    SetupRecord read = record;
    for (const SetupValue* v : SetupValuesOf(which)) {
        const bool ok = v->flag ? setup.readBool(v->field, read.*(v->flag), error)
                                : setup.readDouble(v->field, read.*(v->number), error);
        if (!ok) return false;
    }
    record = read;
    return true;
}

bool SaveSettings(const std::string& settingsDbPath, SetupFields which, const SetupRecord& record,
                  std::string& error) {
    Record fields;
    for (const SetupValue* v : SetupValuesOf(which)) {
        // A flag is stored as a 16-bit integer, 1 or 0, not as a bool.
        if (v->flag)
            fields.push_back({v->field, static_cast<std::int16_t>(record.*(v->flag) ? 1 : 0)});
        else
            fields.push_back({v->field, record.*(v->number)});
    }
    return WriteOneRecord(settingsDbPath, kSetupTable, fields, error);
}

bool ReadStoredSettings(const std::string& settingsDbPath, SetupFields which, std::vector<StoredSetting>& settings,
                        std::string& error) {
    Database db;
    Table setup;
    if (!db.open(settingsDbPath, error) || !setup.open(db, kSetupTable, error)) return false;
    std::vector<StoredSetting> read;
    for (const SetupValue* v : SetupValuesOf(which)) {
        StoredSetting s;
        s.value = v;
        // Each value is read raw together with its null state. Any failure returns false and
        // leaves settings as it was, because the list is swapped in only at the end.
        if (!setup.read(v->field, s.stored, error) || !setup.isNull(v->field, s.null, error)) return false;
        read.push_back(std::move(s));
    }
    settings = std::move(read);
    return true;
}

}  // namespace gu
