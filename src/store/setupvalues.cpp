/*
 * Builds, once, the table of the eleven Setup values and answers two lookups over it:
 * SetupValuesOf picks the entries a window uses, and FindSetupValue finds one entry by its field
 * name. Number fills every column of an entry except the option-button ones. Options then adds the
 * second button and both captions for the two rates and the flag. The pointers both lookups return
 * point into the function-local static vector, so they stay valid for the rest of the run.
 */
#include "store/setupvalues.h"

#include "core/common/text.h"

#include <algorithm>
#include <cctype>

namespace gu {

namespace {

constexpr bool kPayroll = true;   // the payroll windows read and write it too
constexpr bool kPackage = false;  // only the package windows do

// Leaves the flag member null, so every entry built here is a number. The one flag entry is
// written out in full below, with a null number pointer instead.
SetupValue Number(const char* field, ValueKind kind, double SetupRecord::*number, bool payroll, const char* control,
                  const char* caption, const char* option, const char* help) {
    return {field, kind, number, nullptr, payroll, control, caption, option, help};
}

// Takes the entry by value and returns the changed copy, so it can wrap a Number(...) call in
// place inside the initialiser list.
SetupValue Options(SetupValue value, const char* secondControl, const char* firstCaption, const char* secondCaption) {
    value.secondControl = secondControl;
    value.firstCaption = firstCaption;
    value.secondCaption = secondCaption;
    return value;
}

}  // namespace

const std::vector<SetupValue>& SetupValues() {
    using K = ValueKind;
    using R = SetupRecord;
    // A function-local static is built on the first call, with initialisation that is thread-safe
    // since C++11, and is never changed afterwards. That is what keeps the addresses handed out by
    // SetupValuesOf and FindSetupValue stable.
    static const std::vector<SetupValue> values = {
        Number("PensionCont", K::Percentage, &R::PensionCont, kPackage, "numPenContPerc",
               "Employee pension contribution", "pension-cont", "Employee pension contribution, % of salary"),
        Number("EmployerPenCont", K::Percentage, &R::EmployerPenCont, kPackage, "numPenPercentage",
               "Employer's pension contribution", "employer-pen-cont", "Employer's pension contribution, % of salary"),
        Number("EmployeeUIF", K::Percentage, &R::EmployeeUIF, kPayroll, "numEmpEUIF", "Employee UIF portion",
               "employee-uif", "Employee UIF portion"),
        Number("EmployerUIF", K::Percentage, &R::EmployerUIF, kPayroll, "numEmpRUIF", "Employer UIF portion",
               "employer-uif", "Employer UIF portion"),
        Number("SkillLevy", K::Percentage, &R::SkillLevy, kPayroll, "numSkillPercent", "Skills levy", "skill-levy",
               "Skills levy"),
        Number("ProvCont", K::Percentage, &R::ProvCont, kPackage, "numProvContPerc", "Employee provident contribution",
               "prov-cont", "Employee provident contribution, % of salary"),
        Number("EmployerProvCont", K::Percentage, &R::EmployerProvCont, kPackage, "numCCProvContPerc",
               "Employer's provident contribution", "employer-prov-cont",
               "Employer's provident contribution, % of salary"),
        Number("UIFLimit", K::Amount, &R::UIFLimit, kPayroll, "numUIFLimit", "UIF monthly limit", "uif-limit",
               "UIF monthly limit"),
        Options(Number("TAIncRate8020", K::Fraction, &R::TAIncRate8020, kPayroll, "optTAIncRate80",
                       "Travel allowance inclusion rate :", "ta-inc-rate", "Travel allowance inclusion rate"),
                "optTAIncRate20", "80%", "20%"),
        Options(Number("CompCarFBRate8020", K::Fraction, &R::CompCarFBRate8020, kPackage, "optCompCarFBRate80",
                       "Company car fringe benefit rate ", "comp-car-fb-rate", "Company car fringe benefit rate"),
                "optCompCarFBRate20", "80%", "20%"),
        Options({"CompCarMPYesNo", K::Flag, nullptr, &R::CompCarMPYesNo, kPackage, "optCompCarMPYes",
                 "Company car has maintenance plan ", "maintenance-plan", "The company car has a maintenance plan"},
                "optCompCarMPNo", "Yes", "No"),
    };
    return values;
}

std::vector<const SetupValue*> SetupValuesOf(SetupFields which) {
    std::vector<const SetupValue*> out;
    // With Package every entry passes. With Payroll only the entries marked kPayroll pass, so the
    // five come out in table order.
    for (const SetupValue& v : SetupValues())
        if (which == SetupFields::Package || v.payrollToo()) out.push_back(&v);
    return out;
}

const SetupValue* FindSetupValue(std::string_view field) {
    // A linear search through the eleven entries, comparing names with SameLetters. The first
    // match wins, and a name that matches nothing gives null.
    for (const SetupValue& v : SetupValues())
        if (SameLetters(v.field, field)) return &v;
    return nullptr;
}

}  // namespace gu
