/*
 * Converts twips to pixels at the widget's logical DPI, each axis with its own DPI, rounded to the
 * nearest pixel.
 */
#include "ui/controls/twips.h"

#include <QWidget>

#include <cmath>

namespace gu {

int TwipsToPixelsX(const QWidget& widget, double twips) {
    // At 96 DPI, 1440 twips give 96 pixels and 15 twips give 1; 7 twips give 0.47, which rounds to
    // 0.
    return static_cast<int>(std::lround(twips * widget.logicalDpiX() / kTwipsPerInch));
}

int TwipsToPixelsY(const QWidget& widget, double twips) {
    return static_cast<int>(std::lround(twips * widget.logicalDpiY() / kTwipsPerInch));
}

QSize TwipsToPixels(const QWidget& widget, QSize twips) {
    return QSize(TwipsToPixelsX(widget, twips.width()), TwipsToPixelsY(widget, twips.height()));
}

QPoint TwipsToPixels(const QWidget& widget, QPoint twips) {
    return QPoint(TwipsToPixelsX(widget, twips.x()), TwipsToPixelsY(widget, twips.y()));
}



}  // namespace gu
