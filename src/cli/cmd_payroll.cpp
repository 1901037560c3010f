#include "cli/commands.h"

namespace gu::cli {

void AddPayrollCommands(CLI::App&, Context&) {}

}  // namespace gu::cli
