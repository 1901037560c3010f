#include "cli/commands.h"

namespace gu::cli {

void AddRenderCommand(CLI::App&, Context&) {}

}  // namespace gu::cli
