/*
 * Copies settings between a SetupRecord and the payroll or package settings through each
 * SetupValue's member pointers, so both directions follow the same field list.
 */
#include "store/settingsmapping.h"

#include "store/setupvalues.h"

namespace gu {

PayrollSettings PayrollSettingsFromSetup(const SetupRecord& record) {
    PayrollSettings s;
    for (const SetupValue* v : SetupValuesOf(SetupFields::Payroll)) s.*(v->payroll) = record.*(v->number);
    return s;
}

PackageSettings PackageSettingsFromSetup(const SetupRecord& record) {
    PackageSettings p;
    for (const SetupValue& v : SetupValues()) {
        // An entry with a flag maps a pair of bool members; any other entry maps its pair of
        // number members.
        if (v.flag) p.*(v.packageFlag) = record.*(v.flag);
        else p.*(v.packageNumber) = record.*(v.number);
    }
    return p;
}

SetupRecord SetupFromPackageSettings(const PackageSettings& settings) {
    SetupRecord r;
    for (const SetupValue& v : SetupValues()) {
        if (v.flag) r.*(v.flag) = settings.*(v.packageFlag);
        else r.*(v.number) = settings.*(v.packageNumber);
    }
    return r;
}

}  // namespace gu
