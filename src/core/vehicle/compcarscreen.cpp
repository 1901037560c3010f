/*
 * Decides what the company car window shows. Each RegisterEvent maps to a set of usable controls,
 * built from AllEnabled or NoneEnabled. RegisterControls then derives the 3802 share field and the
 * split box from that set and the register. A car without a registration number leaves only its
 * registration field and a few buttons usable. CarOnDisplay and ShownFigures read the current car
 * and the latest results; neither runs a calculation.
 */
#include "core/vehicle/compcarscreen.h"

namespace gu {

namespace {

CompCarControls AllEnabled() {
    CompCarControls c;
    // ok is already true by default; the share field, split box and focus stay false here.
    c.inputs = c.regNumber = c.back = c.forward = c.add = c.del = c.ok = c.calculate = c.print = true;
    return c;
}

CompCarControls NoneEnabled() {
    CompCarControls c;
    // Every control is off, OK included, though the struct turns OK on by default.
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
        // Delete is offered only when at least one other car would remain.
        c.del = several;
    }
    // Moving needs a second car, whether or not the shown car is complete.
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
    // A first car without a registration number keeps its inputs closed, while the buttons stay
    // on.
    c.inputs = CurrentHasRegNumber(r);
    c.back = c.forward = several;
    return c;
}

CompCarControls ControlsAfterAdd() {
    CompCarControls c = NoneEnabled();
    // The new blank car has no registration number yet, so only its field, Add, OK and Delete are
    // usable.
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
        // When it is the only car, OK and Add stay usable and the field takes the focus.
        c = NoneEnabled();
        c.ok = c.add = c.regNumber = true;
        c.focusRegNumber = true;
    }
    return c;
}

CompCarControls ControlsAfterDelete(const CompCarRegister& r) {
    if (r.CMVMaxNum() < 1) {
        CompCarControls c = NoneEnabled();
        // An emptied register can still be closed, printed, worked out or given a new car.
        c.add = c.ok = c.calculate = c.print = true;
        return c;
    }
    return ControlsForShownCar(r);
}

}  // namespace

std::string CompCarCaption(const CompCarRegister& r) {
    // An empty register has CurrentCar 0, so the caption reads "Vehicle number 0 of 0".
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
    // The typed share field is usable only where the car's inputs are, and only while the split is
    // not automatic.
    c.fb3802ThisCar = c.inputs && r.AutoCalc3802 == 0;
    // Set from the register after the switch, so no event helper needs to set it.
    c.autoSplitVisible = r.CMVMaxNum() > 1;
    return c;
}

CompCarVehicle CarOnDisplay(CompCarRegister& r) {
    if (!r.HasCurrentCar()) return CompCarVehicle{};
    CompCarVehicle& v = r.Current();
    // This writes to the register's car, not just to the copy returned, so showing the car clears
    // the employee's fuel expense.
    if (v.SARSTable == 1) v.ActualExpEmployee = 0;
    return v;
}

CompCarShown ShownFigures(const CompCarRegister& r, const CompCarResults& results) {
    CompCarShown s;
    s.TotAdjustTaxableInc = results.TotAdjustTaxableInc;
    if (!r.HasCurrentCar()) return s;
    const CompCarVehicle& v = r.Current();
    s.FB3802ThisCar = v.FB3802ThisCar;
    // Results from before an Add may not cover the new car; then only the share and the total are
    // filled in.
    if (static_cast<std::size_t>(r.CurrentCar) > results.cars.size()) return s;
    const CompCarFigures& f = results.cars[r.CurrentCar - 1];
    if (f.empty) return s;

    s.CarDays = f.CarDays;
    // Taken from the car's fields rather than the figures; for example 20000 total and 5000
    // business gives 15000.
    s.PrivateDistance = v.TotalDistance - v.BusDistance;
    s.TrueInclusion = f.TrueInclusion;
    s.FuelComponent = v.FuelComponent;
    s.Arr_FuelClaim = f.Arr_FuelClaim;
    s.TotAddExpense = f.TotAddExpense;
    s.FuelExp = f.FuelExp;
    s.AdjustTaxableInc = v.AdjustTaxableInc;
    return s;
}

}  // namespace gu
