#pragma once
// Which field of a window holds which declared input. A window states it
// as typed pairs, the declared object and uic's member:
//
//   bindInputs(case_, kPayrollInputs, {{&kAge, ui_->silgEdit9}, {&kSalary, ui_->silgEdit10}, ...});
//
// so an input nobody declared cannot be named. The pairs are checked as
// they are bound, over the list they are bound with: each input of the list
// has exactly one field, none is bound twice or from another list, and
// every field exists. A fault is written to the log at once (the Release
// build too) and kept; problems() adds what only the built window can tell
// (each field one of the window's own, bound to one input, in sight unless
// bound as kept out of sight), for the check over every window.

#include "core/common/calculatorinput.h"

#include <QPointer>
#include <QStringList>

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

class QWidget;

namespace gu {

class NumberField;

// Whether the window shows a bound field: one it hides on purpose (the
// gross-to-net windows' medical deductions) is bound as OutOfSight.
enum class InputSight { Shown, OutOfSight };

template <class Case>
struct InputField {
    const CaseInput<Case>* input = nullptr;
    NumberField* field = nullptr;
    InputSight sight = InputSight::Shown;
};
template <class Case>
using InputFields = std::vector<InputField<Case>>;

class InputBindings {
public:
    // One field and the input it holds, by the input's name (unique in its list).
    struct Bound {
        std::string_view input;
        QPointer<NumberField> field;
        InputSight sight = InputSight::Shown;
    };
    // The fields bound with one declared list (in one call: a second call
    // with the same list is a fault), or a field declared alone with an
    // input of no list (CalculatorWindow::declare).
    struct List {
        const void* declared = nullptr;  // the list's data(), or the input alone
        std::vector<std::string_view> inputs;  // every input of the list, in its order
        std::vector<Bound> bound;
    };

    explicit InputBindings(const QWidget* window) : window_(window) {}

    // Records `fields` as bound with `declared` and checks them: the faults
    // are logged and kept. A null input or field is recorded as missing.
    template <class Case, std::size_t N>
    void add(const std::array<CaseInput<Case>, N>& declared, const InputFields<Case>& fields) {
        std::vector<std::string_view> inputs;
        for (const CaseInput<Case>& in : declared) inputs.push_back(in.input.name);
        std::vector<Bound> bound;
        for (const InputField<Case>& f : fields)
            bound.push_back({f.input ? f.input->input.name : std::string_view(), f.field, f.sight});
        addList(declared.data(), std::move(inputs), std::move(bound));
    }
    // A field declared with an input of no list.
    void addSingle(const CalculatorInput& input, NumberField* field);

    const std::vector<List>& lists() const { return lists_; }
    // What the fields were bound with, in the order bound: each list's
    // data() and each input declared alone.
    std::vector<const void*> declared() const;

    // Every fault of the bindings, as the window now stands: none when each
    // list's inputs have one field each, every field exists, is the
    // window's, holds one input and is in sight as it was bound.
    QStringList problems() const;

private:
    void addList(const void* declared, std::vector<std::string_view> inputs, std::vector<Bound> bound);

    const QWidget* window_;
    std::vector<List> lists_;
    QStringList built_;  // the faults found as the fields were bound
};

}  // namespace gu
