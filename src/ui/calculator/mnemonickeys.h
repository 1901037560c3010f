#pragma once
// Alt and a mnemonic letter in a calculator window. A letter of a
// calculator's own controls wins over the main window's menus (and over a
// control of the same letter in another calculator) while the calculator
// has the focus; the menus keep F10 and every letter the window does not
// use. The keys are seen by the whole program before any widget: the field
// being typed in would otherwise take Alt and a letter as the letter.
// CalculatorWindow::takeMnemonic says which control the letter stands for.

namespace gu {

// Installs the program's one filter of Alt letters, once (each calculator
// window asks as it is made).
void InstallMnemonicKeys();

}  // namespace gu
