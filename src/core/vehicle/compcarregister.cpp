#include "core/vehicle/compcarregister.h"

#include <limits>

namespace gu {

namespace {

bool CurrentHasRegNumber(const CompCarRegister& r) {
    return r.HasCurrentCar() && !r.Current().CCRegNumber.empty();
}

CompCarControls AllEnabled() {
    CompCarControls c;
    c.inputs = c.regNumber = c.back = c.forward = c.add = c.del = c.ok = c.calculate = c.print = true;
    return c;
}

CompCarControls NoneEnabled() {
    CompCarControls c;
    c.ok = false;
    return c;
}

// The car shown after a move (and after a delete that leaves cars).
CompCarControls ControlsForShownCar(const CompCarRegister& r) {
    const bool several = r.CMVMaxNum() > 1;
    CompCarControls c;
    if (CurrentHasRegNumber(r)) {
        c = AllEnabled();
    } else {
        // The registration field stays open so that the car can be completed.
        c = NoneEnabled();
        c.ok = c.add = c.regNumber = true;
        c.del = several;
    }
    c.back = c.forward = several;
    return c;
}

CompCarControls ControlsOnOpen(const CompCarRegister& r) {
    CompCarControls c;
    if (r.CMVMaxNum() < 1) {
        c.add = true;  // the way on
        c.calculate = true;
        return c;
    }
    const bool several = r.CMVMaxNum() > 1;
    c = AllEnabled();
    c.inputs = CurrentHasRegNumber(r);
    c.back = c.forward = several;
    return c;
}

CompCarControls ControlsAfterAdd() {
    CompCarControls c = NoneEnabled();
    c.add = c.ok = c.del = c.regNumber = true;
    c.focusRegNumber = true;
    return c;
}

CompCarControls ControlsAfterRegNumber(const CompCarRegister& r) {
    const bool several = r.CMVMaxNum() > 1;
    CompCarControls c;
    if (CurrentHasRegNumber(r)) {
        c = AllEnabled();
        c.back = c.forward = several;
    } else if (several) {
        c = NoneEnabled();
        c.del = c.regNumber = true;
    } else {
        c = NoneEnabled();
        c.ok = c.add = c.regNumber = true;
        c.focusRegNumber = true;
    }
    return c;
}

CompCarControls ControlsAfterDelete(const CompCarRegister& r) {
    if (r.CMVMaxNum() < 1) {
        CompCarControls c = NoneEnabled();
        c.add = c.ok = c.calculate = c.print = true;
        return c;
    }
    return ControlsForShownCar(r);
}

CompCarResults MoveBy(CompCarRegister& r, int step) {
    const int n = r.CMVMaxNum();
    if (n < 1) return NEW_FBCCCALC(r);
    NEW_FBCCCALC(r);
    const int from = r.HasCurrentCar() ? r.CurrentCar - 1 : 0;
    r.CurrentCar = static_cast<std::int16_t>((from + step + n) % n + 1);
    return NEW_FBCCCALC(r);
}

}  // namespace

std::string CompCarCaption(const CompCarRegister& r) {
    return std::string(kCompCarCaption) + " : " + " Vehicle number " + std::to_string(r.CurrentCar) + " of " +
           std::to_string(r.CMVMaxNum());
}

CompCarControls RegisterControls(const CompCarRegister& r, RegisterEvent event) {
    CompCarControls c;
    switch (event) {
    case RegisterEvent::Open:
        c = ControlsOnOpen(r);
        break;
    case RegisterEvent::Add:
        c = ControlsAfterAdd();
        break;
    case RegisterEvent::RegNumberTyped:
        c = ControlsAfterRegNumber(r);
        break;
    case RegisterEvent::Move:
        c = ControlsForShownCar(r);
        break;
    case RegisterEvent::Delete:
        c = ControlsAfterDelete(r);
        break;
    }
    c.fb3802ThisCar = c.inputs && r.AutoCalc3802 == 0;
    c.autoSplitVisible = r.CMVMaxNum() > 1;
    return c;
}

CompCarVehicle CarOnDisplay(CompCarRegister& r) {
    if (!r.HasCurrentCar()) return CompCarVehicle{};
    CompCarVehicle& v = r.Current();
    if (v.SARSTable == 1) v.ActualExpEmployee = 0;
    return v;
}

CompCarShown ShownFigures(const CompCarRegister& r, const CompCarResults& results) {
    CompCarShown s;
    s.TotAdjustTaxableInc = results.TotAdjustTaxableInc;
    if (!r.HasCurrentCar()) return s;
    const CompCarVehicle& v = r.Current();
    s.FB3802ThisCar = v.FB3802ThisCar;
    if (static_cast<std::size_t>(r.CurrentCar) > results.cars.size()) return s;
    const CompCarFigures& f = results.cars[r.CurrentCar - 1];
    if (f.empty) return s;

    s.CarDays = f.CarDays;
    s.PrivateDistance = v.TotalDistance - v.BusDistance;
    s.TrueInclusion = f.TrueInclusion;
    s.FuelComponent = v.FuelComponent;
    s.Arr_FuelClaim = f.Arr_FuelClaim;
    s.TotAddExpense = f.TotAddExpense;
    s.FuelExp = f.FuelExp;
    s.AdjustTaxableInc = v.AdjustTaxableInc;
    return s;
}

CompCarResults OpenRegister(CompCarRegister& r) {
    if (r.CMVMaxNum() < 1) {
        r.CurrentCar = 0;
        r.AutoCalc3802 = 0;
        return {};
    }
    r.CurrentCar = 1;
    return NEW_FBCCCALC(r);
}

std::optional<CompCarResults> AddCar(CompCarRegister& r) {
    if (r.CMVMaxNum() > 0 && !CurrentHasRegNumber(r)) return std::nullopt;
    if (r.CMVMaxNum() == std::numeric_limits<std::int16_t>::max()) return std::nullopt;
    NEW_FBCCCALC(r);
    r.vehicles.emplace_back();
    r.CurrentCar = r.CMVMaxNum();
    if (r.CMVMaxNum() > 1) r.AutoCalc3802 = 1;
    return NEW_FBCCCALC(r);
}

CompCarResults DeleteCar(CompCarRegister& r) {
    if (!r.HasCurrentCar()) return NEW_FBCCCALC(r);
    r.vehicles.erase(r.vehicles.begin() + (r.CurrentCar - 1));
    if (r.CMVMaxNum() > 0) {
        r.CurrentCar = 1;
    } else {
        r.CurrentCar = 0;
        r.Actual3802 = 0;
    }
    return NEW_FBCCCALC(r);
}

CompCarResults MoveBack(CompCarRegister& r) { return MoveBy(r, -1); }
CompCarResults MoveForward(CompCarRegister& r) { return MoveBy(r, 1); }

void SetRegNumber(CompCarRegister& r, std::string_view text) {
    if (r.HasCurrentCar()) r.Current().CCRegNumber = std::string(text);
}

void SetSARSTable(CompCarVehicle& v, bool ticked) {
    v.SARSTable = ticked ? 1 : 0;
    if (ticked) v.ActualExpEmployee = 0;
    else v.FuelComponent = 0;
}

VehicleStatus CloseRegister(CompCarRegister& r, bool endDateRejected) {
    if (endDateRejected) return RefuseVehicle(VehicleRefusal::DatesNotCorrect);
    NEW_FBCCCALC(r);
    return {};
}

}  // namespace gu

