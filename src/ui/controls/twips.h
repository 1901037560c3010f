#pragma once
// Window sizes and positions are given in twips (1/1440 inch); these turn
// them into pixels of the screen the widget is on.

#include <QPoint>
#include <QSize>

class QWidget;

namespace gu {

inline constexpr double kTwipsPerInch = 1440.0;

int TwipsToPixelsX(const QWidget& widget, double twips);
int TwipsToPixelsY(const QWidget& widget, double twips);
QSize TwipsToPixels(const QWidget& widget, QSize twips);
QPoint TwipsToPixels(const QWidget& widget, QPoint twips);

}  // namespace gu
