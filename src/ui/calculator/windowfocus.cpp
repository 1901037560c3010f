#include "ui/calculator/windowfocus.h"

#include "ui/calculator/calculatorwindow.h"
#include "ui/controls/accessiblenames.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QWidget>

namespace gu {

namespace calculatorfocus {

bool Reachable(const QWidget* w) { return w->isVisible() && w->isEnabled(); }

QList<QWidget*> TabStops(QWidget* frame) {
    QList<QWidget*> stops;
    for (QWidget* w = frame->nextInFocusChain(); w && w != frame; w = w->nextInFocusChain()) {
        if (!frame->isAncestorOf(w) || !Reachable(w) || !(w->focusPolicy() & Qt::TabFocus)) continue;
        // Of a group of option buttons only the one chosen is a stop.
        if (auto* option = qobject_cast<QRadioButton*>(w); option && option->autoExclusive() && !option->isChecked())
            continue;
        if (!stops.contains(w)) stops.append(w);
    }
    return stops;
}

}  // namespace calculatorfocus

using calculatorfocus::TabStops;

bool CalculatorWindow::focusNextPrevChild(bool next) {
    QWidget* frame = frontFrame();
    if (!frame) return QWidget::focusNextPrevChild(next);
    // Tab goes round the controls of the frame in front.
    const QList<QWidget*> stops = TabStops(frame);
    if (stops.isEmpty()) return true;
    const qsizetype at = stops.indexOf(focusWidget());
    const qsizetype count = stops.size();
    const qsizetype to = at < 0 ? 0 : (at + (next ? 1 : count - 1)) % count;
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void CalculatorWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (openedOnce_) return;
    openedOnce_ = true;
    fitButtonRows();
    NameFieldsByTheirLabels(this);
    // The window opens in its first field, ready to be typed over. The main
    // window's frame may have given the focus to the first control of the
    // focus chain as it showed the window, seen or not: only a control the
    // user sees keeps it.
    if (focusWidget() && focusWidget()->isVisibleTo(this)) return;
    if (QWidget* first = firstStop()) first->setFocus(Qt::OtherFocusReason);
}

QWidget* CalculatorWindow::firstStop() {
    const QList<QWidget*> stops = TabStops(this);
    for (QWidget* stop : stops)
        if (qobject_cast<QLineEdit*>(stop)) return stop;
    return stops.isEmpty() ? nullptr : stops.first();
}

void CalculatorWindow::keepFocusInSight(QWidget* now) {
    // Typing goes where the focus is: into a hidden frame's field it would
    // change a value nobody sees (and its frame's O&K would save it).
    if (!now || !isAncestorOf(now) || now->isVisibleTo(this)) return;
    QWidget* to = nullptr;
    if (QWidget* frame = frontFrame(); frame && frame != now && !frame->isAncestorOf(now))
        if (const QList<QWidget*> stops = TabStops(frame); !stops.isEmpty()) to = stops.first();
    if (!to) to = firstStop();
    if (to && to != now) to->setFocus(Qt::OtherFocusReason);
    else now->clearFocus();
}

}  // namespace gu
