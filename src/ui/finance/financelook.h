#pragma once
// The colours of the finance windows: the print frame cyan, the schedule
// frame dark grey, the field a loan is solved for yellow among white inputs.

#include <QColor>

class QWidget;

namespace gu {

class NumberField;

inline const QColor kPrintFrameColour{0x00, 0xFF, 0xFF};
inline const QColor kGridFrameColour{0x80, 0x80, 0x80};
inline const QColor kSolvedColour{0xFF, 0xFF, 0x00};
inline const QColor kInputColour{0xFF, 0xFF, 0xFF};

// The widget paints its own background in the colour.
void FillBackground(QWidget* widget, const QColor& colour);

// The solved look: yellow, read-only and out of the Tab order (it still
// takes the focus when clicked or sent there); otherwise a white field
// that takes typing and the Tab key.
void ShowSolved(NumberField* field, bool solved);

}  // namespace gu
