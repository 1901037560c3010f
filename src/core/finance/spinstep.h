#pragma once
// One press of a finance window's spin button, as a rule on values: the
// field's new value, whether it changed and whether the press beeps. The
// window shows and stores a changed value and recalculates.

namespace gu {

enum class SpinDirection { Up, Down };

struct SpinStep {
    double value = 0;
    bool changed = false;
    bool beep = false;
};

}  // namespace gu
