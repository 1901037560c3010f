#pragma once
// Whether a calculator window shows all of itself: at most the size a
// maximised main window leaves on a 1366 x 768 screen, and no label, check
// box, option or button whose text is cut off or that lies outside the
// window.

#include <QString>

class QWidget;

namespace gu::test {

// The MDI area of a maximised main window on a 1366 x 768 screen, less the
// frame of a child window.
inline constexpr int kMaxWindowWidth = 1366;
inline constexpr int kMaxWindowHeight = 650;

// Empty when the window fits; otherwise what does not. Controls under
// `laidOutByItself` (a panel with a layout of its own) are left out.
QString WhatDoesNotFit(const QWidget* window, const QWidget* laidOutByItself = nullptr);

}  // namespace gu::test
