#pragma once
// What a screen reader says of a window's controls.
//
// - NameFieldsByTheirLabels: every field (input or result) without a name
//   of its own takes its caption's words: the label that is its buddy, else
//   the caption on its row to its left, else the heading above it; a field
//   in a second column on a row (the package windows' cost to the company)
//   adds that column's heading. Units ("R", "%") are no captions.
// - InstallClickableButtons: an option button or a tick box worked through
//   its accessible action does what a click does (the windows follow
//   clicks, so that their own setting of a button is not a user's choice).

class QWidget;

namespace gu {

void NameFieldsByTheirLabels(QWidget* window);
void InstallClickableButtons();

}  // namespace gu
