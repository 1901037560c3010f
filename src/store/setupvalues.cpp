#include "store/setupvalues.h"

#include "core/common/text.h"

#include <algorithm>
#include <cctype>

namespace gu {

namespace {

SetupValue Number(const char* field, ValueKind kind, double SetupRecord::*number,
                  double PackageSettings::*package, double PayrollSettings::*payroll, const char* control,
                  const char* caption, const char* option, const char* help) {
    return {field, kind, number, nullptr, package, nullptr, payroll, control, caption, option, help};
}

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
    using P = PackageSettings;
    using Pay = PayrollSettings;
    static const std::vector<SetupValue> values = {
        Number("PensionCont", K::Percentage, &R::PensionCont, &P::pEE, nullptr, "numPenContPerc",
               "Employee pension contribution", "pension-cont", "Employee pension contribution, % of salary"),
        Number("EmployerPenCont", K::Percentage, &R::EmployerPenCont, &P::pER, nullptr, "numPenPercentage",
               "Employer's pension contribution", "employer-pen-cont", "Employer's pension contribution, % of salary"),
        Number("EmployeeUIF", K::Percentage, &R::EmployeeUIF, &P::uEE, &Pay::EmployeeUIF, "numEmpEUIF",
               "Employee UIF portion", "employee-uif", "Employee UIF portion"),
        Number("EmployerUIF", K::Percentage, &R::EmployerUIF, &P::uER, &Pay::EmployerUIF, "numEmpRUIF",
               "Employer UIF portion", "employer-uif", "Employer UIF portion"),
        Number("SkillLevy", K::Percentage, &R::SkillLevy, &P::sdl, &Pay::SkillLevy, "numSkillPercent", "Skills levy",
               "skill-levy", "Skills levy"),
        Number("ProvCont", K::Percentage, &R::ProvCont, &P::vEE, nullptr, "numProvContPerc",
               "Employee provident contribution", "prov-cont", "Employee provident contribution, % of salary"),
        Number("EmployerProvCont", K::Percentage, &R::EmployerProvCont, &P::vER, nullptr, "numCCProvContPerc",
               "Employer's provident contribution", "employer-prov-cont",
               "Employer's provident contribution, % of salary"),
        Number("UIFLimit", K::Amount, &R::UIFLimit, &P::L, &Pay::UIFLimit, "numUIFLimit", "UIF monthly limit",
               "uif-limit", "UIF monthly limit"),
        Options(Number("TAIncRate8020", K::Fraction, &R::TAIncRate8020, &P::tr, &Pay::TAIncRate8020, "optTAIncRate80",
                       "Travel allowance inclusion rate :", "ta-inc-rate", "Travel allowance inclusion rate"),
                "optTAIncRate20", "80%", "20%"),
        Options(Number("CompCarFBRate8020", K::Fraction, &R::CompCarFBRate8020, &P::cr, nullptr, "optCompCarFBRate80",
                       "Company car fringe benefit rate ", "comp-car-fb-rate", "Company car fringe benefit rate"),
                "optCompCarFBRate20", "80%", "20%"),
        Options({"CompCarMPYesNo", K::Flag, nullptr, &R::CompCarMPYesNo, nullptr, &P::mp, nullptr, "optCompCarMPYes",
                 "Company car has maintenance plan ", "maintenance-plan", "The company car has a maintenance plan"},
                "optCompCarMPNo", "Yes", "No"),
    };
    return values;
}

std::vector<const SetupValue*> SetupValuesOf(SetupFields which) {
    std::vector<const SetupValue*> out;
    for (const SetupValue& v : SetupValues())
        if (which == SetupFields::Package || v.payrollToo()) out.push_back(&v);
    return out;
}

const SetupValue* FindSetupValue(std::string_view field) {
    for (const SetupValue& v : SetupValues())
        if (SameLetters(v.field, field)) return &v;
    return nullptr;
}

}  // namespace gu
