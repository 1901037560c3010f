#pragma once
// Where the focus goes in a calculator window: the controls the user can
// reach and the tab stops of a frame, which the window's keyboard, its
// frames and its opening share (CalculatorWindow).

#include <QList>

class QWidget;

namespace gu::calculatorfocus {

// Whether the user can reach the control now.
bool Reachable(const QWidget* w);

// Tab stops within `frame`, in the window's tab order.
QList<QWidget*> TabStops(QWidget* frame);

}  // namespace gu::calculatorfocus
