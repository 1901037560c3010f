#include "store/settingsmapping.h"

namespace gu {

PayrollSettings PayrollSettingsFromSetup(const SetupRecord& record) {
    PayrollSettings s;
    s.EmployeeUIF = record.EmployeeUIF;
    s.EmployerUIF = record.EmployerUIF;
    s.SkillLevy = record.SkillLevy;
    s.UIFLimit = record.UIFLimit;
    s.TAIncRate8020 = record.TAIncRate8020;
    return s;
}

PackageSettings PackageSettingsFromSetup(const SetupRecord& record) {
    PackageSettings p;
    p.pEE = record.PensionCont;
    p.pER = record.EmployerPenCont;
    p.uEE = record.EmployeeUIF;
    p.uER = record.EmployerUIF;
    p.L = record.UIFLimit;
    p.sdl = record.SkillLevy;
    p.vEE = record.ProvCont;
    p.vER = record.EmployerProvCont;
    p.tr = record.TAIncRate8020;
    p.cr = record.CompCarFBRate8020;
    p.mp = record.CompCarMPYesNo;
    return p;
}

SetupRecord SetupFromPackageSettings(const PackageSettings& settings) {
    SetupRecord r;
    r.PensionCont = settings.pEE;
    r.EmployerPenCont = settings.pER;
    r.EmployeeUIF = settings.uEE;
    r.EmployerUIF = settings.uER;
    r.UIFLimit = settings.L;
    r.SkillLevy = settings.sdl;
    r.ProvCont = settings.vEE;
    r.EmployerProvCont = settings.vER;
    r.TAIncRate8020 = settings.tr;
    r.CompCarFBRate8020 = settings.cr;
    r.CompCarMPYesNo = settings.mp;
    return r;
}

}  // namespace gu
