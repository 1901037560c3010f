#pragma once
// Reading and writing the calculator settings, the one record of table
// Setup in Settings.mdb (SetupRecord).

#include "core/common/recordfield.h"
#include "core/common/setuprecord.h"

#include <string>
#include <vector>

namespace gu {

// Which fields a window reads and writes: the payroll windows the five
// (EmployeeUIF, EmployerUIF, SkillLevy, UIFLimit, TAIncRate8020), the
// package windows all eleven.
enum class SetupFields { Payroll, Package };

// On failure both return false and put one clear sentence naming the file
// and what is missing into `error`; `record` / the store are left untouched.
bool LoadSettings(const std::string& settingsDbPath, SetupFields which, SetupRecord& record, std::string& error);
bool SaveSettings(const std::string& settingsDbPath, SetupFields which, const SetupRecord& record, std::string& error);

struct SetupValue;

// One Setup value as the record holds it, for a caller that judges it
// itself: the command line checks each against its kind and range, and
// refuses an empty (NULL) field, where LoadSettings reads such a field as 0.
struct StoredSetting {
    const SetupValue* value = nullptr;
    FieldValue stored;  // the number or the text the field holds
    bool null = false;  // the field holds nothing
};
bool ReadStoredSettings(const std::string& settingsDbPath, SetupFields which, std::vector<StoredSetting>& settings,
                        std::string& error);

}  // namespace gu
