#include "store/settingsstore.h"

#include "store/table.h"

#include <cstdint>
#include <vector>

namespace gu {

namespace {

constexpr const char* kSetupTable = "Setup";

// A double field of SetupRecord with its column name.
struct RateField {
    const char* name;
    double SetupRecord::*member;
};

// The payroll windows' five, in the order they are written.
const std::vector<RateField>& PayrollFields() {
    static const std::vector<RateField> fields = {
        {"EmployeeUIF", &SetupRecord::EmployeeUIF},
        {"EmployerUIF", &SetupRecord::EmployerUIF},
        {"SkillLevy", &SetupRecord::SkillLevy},
        {"UIFLimit", &SetupRecord::UIFLimit},
        {"TAIncRate8020", &SetupRecord::TAIncRate8020},
    };
    return fields;
}

// The package windows' ten numbers, in the order the Setup frame's OK
// writes them; CompCarMPYesNo follows last.
const std::vector<RateField>& PackageFields() {
    static const std::vector<RateField> fields = {
        {"PensionCont", &SetupRecord::PensionCont},
        {"EmployerPenCont", &SetupRecord::EmployerPenCont},
        {"EmployeeUIF", &SetupRecord::EmployeeUIF},
        {"EmployerUIF", &SetupRecord::EmployerUIF},
        {"SkillLevy", &SetupRecord::SkillLevy},
        {"ProvCont", &SetupRecord::ProvCont},
        {"EmployerProvCont", &SetupRecord::EmployerProvCont},
        {"UIFLimit", &SetupRecord::UIFLimit},
        {"TAIncRate8020", &SetupRecord::TAIncRate8020},
        {"CompCarFBRate8020", &SetupRecord::CompCarFBRate8020},
    };
    return fields;
}

constexpr const char* kMaintenancePlanField = "CompCarMPYesNo";

}  // namespace

bool LoadSettings(const std::string& settingsDbPath, SetupFields which, SetupRecord& record, std::string& error) {
    Database db;
    Table setup;
    if (!db.open(settingsDbPath, error) || !setup.open(db, kSetupTable, error)) return false;
    // Read into a copy so that a missing field leaves the caller's values whole.
    SetupRecord read = record;
    const auto& fields = which == SetupFields::Payroll ? PayrollFields() : PackageFields();
    for (const RateField& f : fields)
        if (!setup.readDouble(f.name, read.*f.member, error)) return false;
    if (which == SetupFields::Package && !setup.readBool(kMaintenancePlanField, read.CompCarMPYesNo, error))
        return false;
    record = read;
    return true;
}

bool SaveSettings(const std::string& settingsDbPath, SetupFields which, const SetupRecord& record,
                  std::string& error) {
    Record fields;
    for (const RateField& f : which == SetupFields::Payroll ? PayrollFields() : PackageFields())
        fields.push_back({f.name, record.*f.member});
    if (which == SetupFields::Package)
        fields.push_back({kMaintenancePlanField, static_cast<std::int16_t>(record.CompCarMPYesNo ? 1 : 0)});
    return WriteOneRecord(settingsDbPath, kSetupTable, fields, error);
}

}  // namespace gu
