#pragma once
// ResetGlobalState under the busy pointer, as start-up and Initialise All
// run it.

namespace gu {

struct GlobalState;

void ResetGlobalStateBusy(GlobalState& state);

}  // namespace gu
