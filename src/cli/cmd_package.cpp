#include "cli/commands.h"

namespace gu::cli {

void AddPackageCommands(CLI::App&, Context&) {}

}  // namespace gu::cli
