#pragma once
// Controls that come in arrays are named with their index in brackets,
// "numAnnCalcBens(3)" or "Label2(0)". Designer files cannot hold such names
// (uic makes members of them), so a .ui file names them "numAnnCalcBens_3"
// and the window calls ApplyArrayNames once after setupUi.

class QObject;

namespace gu {

// Renames every descendant of `root` named "<name>_<digits>" to "<name>(<digits>)".
void ApplyArrayNames(QObject* root);

}  // namespace gu
