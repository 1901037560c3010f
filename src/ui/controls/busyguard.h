#pragma once
// The busy (hourglass) pointer over the whole program while long work runs
// on the one user-interface thread, and the system beep.

namespace gu {

class BusyGuard {
public:
    BusyGuard();
    ~BusyGuard();
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
};

// Takes every busy pointer off the screen, however many were put up: the
// last step of start-up, so nothing that start-up ran can leave one behind.
void RestoreNormalPointer();

void Beep();

}  // namespace gu
