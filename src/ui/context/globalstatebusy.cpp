/*
 * Wraps the reset in a BusyGuard, so the wait pointer shows for exactly its run.
 */
#include "ui/context/globalstatebusy.h"

#include "ui/controls/busyguard.h"
#include "ui/context/globalstate.h"

namespace gu {

void ResetGlobalStateBusy(GlobalState& state) {
    BusyGuard busy;
    ResetGlobalState(state);
}

}  // namespace gu
