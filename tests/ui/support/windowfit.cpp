/*
 * Checks a laid-out window first against the size limit, then each visible label, button and line
 * edit under it, returning a message for the first failure and an empty string when all pass. A
 * control is cut off when a line edit is narrower than its text plus 4 pixels, a word-wrapping
 * label is shorter than its height for its width, or any other is narrower than its size hint; it
 * must also end inside the window.
 */
#include "windowfit.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace gu::test {

QString WhatDoesNotFit(const QWidget* window, const QWidget* laidOutByItself) {
    if (window->width() > kMaxWindowWidth || window->height() > kMaxWindowHeight)
        return QStringLiteral("the window is %1 x %2").arg(window->width()).arg(window->height());
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) continue;
        const bool field = qobject_cast<const QLineEdit*>(w);
        if (!qobject_cast<const QLabel*>(w) && !qobject_cast<const QAbstractButton*>(w) && !field) continue;
        if (laidOutByItself && laidOutByItself->isAncestorOf(w)) continue;
        const auto* label = qobject_cast<const QLabel*>(w);
        // A field may be narrower than it would like; it must still show
        // its figure.
        const auto* edit = qobject_cast<const QLineEdit*>(w);
        const bool cut = edit  ? w->width() < edit->fontMetrics().horizontalAdvance(edit->text()) + 4
                         : label && label->wordWrap() ? w->height() < label->heightForWidth(w->width())
                                                      : w->width() < w->sizeHint().width();
        if (cut)
            return QStringLiteral("%1 is cut off: %2 of %3 wide").arg(w->objectName()).arg(w->width()).arg(
                w->sizeHint().width());
        // mapTo gives the control's bottom-right corner in the window's coordinates, so controls
        // inside nested panels are measured from the window's own origin.
        const QPoint corner = w->mapTo(window, QPoint(w->width(), w->height()));
        if (corner.x() > window->width() || corner.y() > window->height())
            return QStringLiteral("%1 lies outside the window").arg(w->objectName());
    }
    return {};
}

}  // namespace gu::test
