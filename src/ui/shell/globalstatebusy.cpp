/*
 * Resets the global state with the busy pointer shown meanwhile.
 */
#include "ui/shell/globalstatebusy.h"

#include "ui/controls/busyguard.h"
#include "ui/shell/globalstate.h"

namespace gu {

void ResetGlobalStateBusy(GlobalState& state) {
    BusyGuard busy;
    ResetGlobalState(state);
}

}  // namespace gu
