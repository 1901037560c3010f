/*
 * Checks the field-to-input pairs of each list as a window binds them, logging each fault at once
 * through qCritical and keeping it. addSingle wraps a lone input as a one-entry list, so both ways
 * of binding meet in addList, which records the list even when it has faults. problems() starts
 * from the kept faults and adds those that depend on the built window: whether each field is the
 * window's, whether it is in sight as bound, and whether one field holds inputs from more than one
 * pair.
 */
#include "ui/calculator/inputbinding.h"

#include <QWidget>
#include <QtGlobal>
#include <algorithm>
#include <map>

#include "ui/controls/numberfield.h"

namespace gu {

namespace {

// Built from the view's pointer and length, since a string_view need not end in a null.
QString Name(std::string_view name) { return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())); }

QString FieldName(const NumberField* field) {
    if (!field) return QStringLiteral("(none)");
    return field->objectName().isEmpty() ? QStringLiteral("(a field without a name)") : field->objectName();
}

// "age, salary, ..." : a list named by its inputs, for the messages.
QString ListWords(const std::vector<std::string_view>& inputs) {
    QStringList names;
    for (std::string_view name : inputs) names << Name(name);
    return names.join(QStringLiteral(", "));
}

}  // namespace

// The input's own address is the declared key, so declaring the same input a second time is caught
// as bound in two calls.
void InputBindings::addSingle(const CalculatorInput& input, NumberField* field) {
    addList(&input, {input.name}, {{input.name, field, InputSight::Shown}});
}

void InputBindings::addList(const void* declared, std::vector<std::string_view> inputs, std::vector<Bound> bound) {
    QStringList faults;
    const QString list = QStringLiteral("(%1)").arg(ListWords(inputs));
    // Keyed on the address of the declared array, so a second call with the same list is a fault
    // even when its fields differ.
    if (declared &&
        std::any_of(lists_.begin(), lists_.end(), [declared](const List& l) { return l.declared == declared; }))
        faults << QStringLiteral("the inputs %1 are bound in two calls").arg(list);
    // With inputs {age, salary} and two pairs naming age, age gives "bound to 2 fields" and salary
    // "has no field".
    for (std::string_view input : inputs) {
        const auto count =
            std::count_if(bound.begin(), bound.end(), [input](const Bound& b) { return b.input == input; });
        if (count == 0) faults << QStringLiteral("%1 has no field").arg(Name(input));
        if (count > 1) faults << QStringLiteral("%1 is bound to %2 fields").arg(Name(input)).arg(count);
    }
    for (const Bound& b : bound) {
        // A pair whose input pointer was null arrives with an empty name (see add); it is told
        // here and skipped, so it is not told again as undeclared.
        if (b.input.empty()) {
            faults << QStringLiteral("%1 is bound to no input of %2").arg(FieldName(b.field), list);
            continue;
        }
        if (std::find(inputs.begin(), inputs.end(), b.input) == inputs.end())
            faults << QStringLiteral("%1 is bound with %2, which does not declare it").arg(Name(b.input), list);
        if (!b.field) faults << QStringLiteral("%1 is bound to a field that does not exist").arg(Name(b.input));
    }
    // Loud in every build: a window whose fields stand for the wrong inputs
    // would take and show figures that are not what they say.
    const QString window = window_ ? window_->objectName() : QString();
    for (const QString& fault : faults) qCritical("%s: %s", qUtf8Printable(window), qUtf8Printable(fault));
    // The list is recorded whatever its faults, so problems() repeats them and its own checks
    // still reach every bound field.
    built_ << faults;
    lists_.push_back({declared, std::move(inputs), std::move(bound)});
}

std::vector<const void*> InputBindings::declared() const {
    std::vector<const void*> declared;
    for (const List& l : lists_) declared.push_back(l.declared);
    return declared;
}

QStringList InputBindings::problems() const {
    QStringList found = built_;
    // Gathers every input each field holds across all lists, for the check after the loop.
    std::map<const NumberField*, std::vector<std::string_view>> inputsOf;
    for (const List& l : lists_)
        for (const Bound& b : l.bound) {
            const NumberField* field = b.field.data();
            if (!field || b.input.empty()) continue;  // told as it was bound
            inputsOf[field].push_back(b.input);
            const QString where = QStringLiteral("%1 (%2)").arg(Name(b.input), FieldName(field));
            // A field outside the window is told once and gets no sight check.
            if (!window_ || !window_->isAncestorOf(field)) {
                found << QStringLiteral("%1: the field is not one of the window's").arg(where);
                continue;
            }
            // isVisibleTo asks whether the field would show when the window does, so the check
            // holds before the window is on screen.
            const bool inSight = field->isVisibleTo(window_);
            if (b.sight == InputSight::Shown && !inSight)
                found << QStringLiteral("%1: the field is out of sight").arg(where);
            if (b.sight == InputSight::OutOfSight && inSight)
                found << QStringLiteral("%1: the field is in sight, though bound as kept out of it").arg(where);
        }
    for (const auto& [field, inputs] : inputsOf)
        if (inputs.size() > 1)
            found << QStringLiteral("%1 holds more than one input (%2)").arg(FieldName(field), ListWords(inputs));
    return found;
}

}  // namespace gu
