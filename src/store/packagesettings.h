#pragma once
// The eleven package settings as the Setup record stores them, and back.
// One mapping for the package windows and the command-line tool, so both
// read and write the same field for the same setting.

#include "core/package/packagecase.h"
#include "store/settingsstore.h"

namespace gu {

PackageSettings PackageSettingsFromSetup(const SetupRecord& record);
SetupRecord SetupFromPackageSettings(const PackageSettings& settings);

}  // namespace gu
