#include "ui/calculator/mnemonickeys.h"

#include "ui/calculator/calculatorwindow.h"
#include "ui/calculator/windowfocus.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>

namespace gu {

namespace {

using calculatorfocus::Reachable;
using calculatorfocus::TabStops;

// The mnemonic letter of a caption ("&Calculate": Alt+C), as Qt reads it.
bool HasMnemonic(const QString& caption, const QKeySequence& pressed) {
    return !caption.isEmpty() && QKeySequence::mnemonic(caption) == pressed;
}

// The program's one filter: the calculator holding the focus answers first.
class MnemonicKeys : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        CalculatorWindow* window = nullptr;
        for (QWidget* w = widget; w && !window; w = w->parentWidget()) window = qobject_cast<CalculatorWindow*>(w);
        if (!window) return false;
        return window->takeMnemonic(static_cast<QKeyEvent*>(event));
    }
};

}  // namespace

void InstallMnemonicKeys() {
    static MnemonicKeys* keys = nullptr;
    if (keys) return;
    keys = new MnemonicKeys(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(keys);
}

bool CalculatorWindow::takeMnemonic(QKeyEvent* event) {
    QWidget* target = mnemonicTarget(event);
    if (!target) return false;
    event->accept();
    // The override keeps the key from the shortcuts; the press itself works it.
    if (event->type() == QEvent::KeyPress) pressMnemonic(target);
    return true;
}

QWidget* CalculatorWindow::mnemonicTarget(const QKeyEvent* event) const {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::AltModifier) return nullptr;
    const int key = event->key();
    if (!((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))) return nullptr;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key)));
    // With a frame up, only its controls: the others lie under it.
    const QWidget* within = frontFrame() ? frontFrame() : this;
    for (QWidget* w : within->findChildren<QWidget*>()) {
        if (!Reachable(w)) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w); button && HasMnemonic(button->text(), pressed))
            return button;
        if (auto* label = qobject_cast<QLabel*>(w);
            label && label->buddy() && Reachable(label->buddy()) && HasMnemonic(label->text(), pressed))
            return label->buddy();
        if (auto* group = qobject_cast<QGroupBox*>(w); group && HasMnemonic(group->title(), pressed))
            if (const QList<QWidget*> stops = TabStops(group); !stops.isEmpty()) return stops.first();
    }
    return nullptr;
}

void CalculatorWindow::pressMnemonic(QWidget* target) {
    auto* button = qobject_cast<QAbstractButton*>(target);
    // A command runs as if clicked; the field being typed in is read by the
    // command's own check. An option or a box takes the focus as it is set.
    if (button && !qobject_cast<QPushButton*>(button)) button->setFocus(Qt::ShortcutFocusReason);
    if (button)
        button->click();
    else
        target->setFocus(Qt::ShortcutFocusReason);
}

}  // namespace gu
