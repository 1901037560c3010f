#pragma once
// The eleven values of table Setup in one place: the field, the member of
// SetupRecord it is held in, whether the payroll windows use it, the Setup
// frame's control and caption, gu2013's option and help, and the kind and
// range of value it takes. The settings store, the Setup frame and the
// command line all work from this table.

#include "core/common/valuekind.h"
#include "core/common/setuprecord.h"
#include "store/settingsstore.h"

#include <string_view>
#include <vector>

namespace gu {

struct SetupValue {
    const char* field;  // the column of table Setup
    ValueKind kind;     // Percentage, Amount, Fraction (an inclusion rate) or Flag
    // The members it goes into: a number, or for the one flag
    // (CompCarMPYesNo) a bool; the other pointer is null.
    double SetupRecord::*number;
    bool SetupRecord::*flag;
    // The payroll windows read and write it (the package windows all eleven).
    bool payroll;
    const char* control;  // the Setup frame's field, or its first option button
    const char* caption;  // the Setup frame's caption
    const char* option;   // gu2013's option, without the dashes
    const char* help;     // gu2013's help text
    // A rate or flag is a pair of option buttons: the second one, and the
    // two captions ("80%" and "20%", "Yes" and "No").
    const char* secondControl = nullptr;
    const char* firstCaption = nullptr;
    const char* secondCaption = nullptr;

    bool payrollToo() const { return payroll; }
    ValueRange range() const { return KindRange(kind); }
    // An inclusion rate is 0.8 or 0.2; the other kinds take their range.
    bool inclusionRate() const { return kind == ValueKind::Fraction; }
};

// All eleven, in the order the package windows write them (the order of the
// table); the payroll windows' five keep that order among themselves.
const std::vector<SetupValue>& SetupValues();

// The values a window reads and writes: the payroll windows' five or all
// eleven.
std::vector<const SetupValue*> SetupValuesOf(SetupFields which);

// The value stored in a field of that name (letters in any case), or null.
const SetupValue* FindSetupValue(std::string_view field);

}  // namespace gu
