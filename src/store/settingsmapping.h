#pragma once
// The settings of the calculations as the Setup record stores them, and
// back. One mapping for the windows and the command-line tool, so both read
// and write the same field for the same setting.

#include "core/package/packagecase.h"
#include "core/tax/payrollrules.h"
#include "store/settingsstore.h"

namespace gu {

// The five payroll settings.
PayrollSettings PayrollSettingsFromSetup(const SetupRecord& record);

PackageSettings PackageSettingsFromSetup(const SetupRecord& record);
SetupRecord SetupFromPackageSettings(const PackageSettings& settings);

}  // namespace gu
