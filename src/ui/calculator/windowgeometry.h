#pragma once
// The geometry a calculator window makes by hand (CalculatorWindow, in
// windowgeometry.cpp): its rows of buttons widened for their captions, the
// main window's frame following its size, the strip the Working panel opens
// in; and here, a command placed in a row of buttons its Designer file lays
// out without a layout.

class QBoxLayout;
class QLayout;
class QPushButton;
class QWidget;

namespace gu::calculatorgeometry {

// The box layout under `layout` that holds `widget`.
QBoxLayout* BoxHolding(QLayout* layout, QWidget* widget);

// Puts `button` after `beside` in the row of buttons placed by hand along
// its line: after the row when the window has room for it (a centred row
// centred again), else the row's buttons share its width evenly. A caption
// cut short by that is widened when the window first shows
// (fitButtonRows).
void PlaceInRow(QPushButton* button, QPushButton* beside);

}  // namespace gu::calculatorgeometry
