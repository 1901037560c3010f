#include "ui/calculator/windowgeometry.h"

#include "ui/calculator/calculatorwindow.h"
#include "ui/calculator/workingpanel.h"

#include <QBoxLayout>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace gu {

namespace calculatorgeometry {

// The panel's width beside the window, and the least it takes where the
// screen has less room.
constexpr int kPanelWidth = 400;
constexpr int kLeastPanelWidth = 260;

QBoxLayout* BoxHolding(QLayout* layout, QWidget* widget) {
    if (!layout) return nullptr;
    if (auto* box = qobject_cast<QBoxLayout*>(layout); box && box->indexOf(widget) >= 0) return box;
    for (int i = 0; i < layout->count(); ++i)
        if (QBoxLayout* found = BoxHolding(layout->itemAt(i)->layout(), widget)) return found;
    return nullptr;
}

void PlaceInRow(QPushButton* button, QPushButton* beside) {
    QWidget* parent = beside->parentWidget();
    QList<QPushButton*> row;
    for (QPushButton* b : parent->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        if (b != button && !b->isHidden() && b->y() == beside->y()) row.append(b);
    std::sort(row.begin(), row.end(), [](const QPushButton* a, const QPushButton* b) { return a->x() < b->x(); });
    const int at = static_cast<int>(row.indexOf(beside));
    const int gap = at > 0 ? beside->x() - row[at - 1]->geometry().right() - 1 : 8;
    const int left = row.first()->x();
    const int right = row.last()->geometry().right() + 1;
    const int rightMargin = parent->width() - right;
    const bool centred = std::abs(left - rightMargin) <= 2;
    row.insert(at + 1, button);
    button->setGeometry(beside->x(), beside->y(), beside->width(), beside->height());

    // After the row, the buttons right of it moved along.
    const int added = beside->width() + gap;
    const int shift = centred ? added / 2 : 0;
    const int margin = std::min({8, left, rightMargin});
    if (left - shift >= margin && right + added - shift <= parent->width() - margin) {
        const int buttonX = beside->geometry().right() + 1 + gap;
        for (int i = 0; i < row.size(); ++i) {
            QPushButton* b = row[i];
            const int x = i <= at ? b->x() : (i == at + 1 ? buttonX : b->x() + added);
            b->move(x - shift, b->y());
        }
        return;
    }
    // Within the row's own width, in equal parts.
    const int count = static_cast<int>(row.size());
    const int wide = (right - left - gap * (count - 1)) / count;
    for (int i = 0; i < count; ++i) row[i]->setGeometry(left + i * (wide + gap), row[i]->y(), wide, row[i]->height());
}

}  // namespace calculatorgeometry

// ---------------------------------------------------------------- buttons and frame

void CalculatorWindow::followedByFrame(const QResizeEvent* event) {
    // A window that grows by itself (a line of results that shows, a row of
    // buttons widened for their captions) takes the main window's frame
    // round it along, so nothing of it is cut off.
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!frame || !event->oldSize().isValid()) return;
    const QSize grown = (event->size() - event->oldSize()).expandedTo(QSize(0, 0));
    if (grown == QSize(0, 0) || frame->isMaximized()) return;
    frame->resize(frame->size() + grown);
}

void CalculatorWindow::fitButtonRows() {
    // The buttons placed in a row along one line, each as wide as its
    // caption needs in the font in use: a row that has grown pushes the
    // window wider rather than cut a caption off.
    QMap<std::pair<const QWidget*, int>, QList<QPushButton*>> rows;
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button->isVisibleTo(this) && !button->parentWidget()->layout())
            rows[{button->parentWidget(), button->y()}].append(button);
    int widest = width();
    for (QList<QPushButton*> row : rows) {
        bool cut = false;
        for (const QPushButton* b : row) cut = cut || b->width() < b->sizeHint().width();
        if (!cut) continue;
        std::sort(row.begin(), row.end(), [](const QPushButton* a, const QPushButton* b) { return a->x() < b->x(); });
        int x = row.first()->x();
        for (int i = 0; i < row.size(); ++i) {
            const int gap = i + 1 < row.size() ? row[i + 1]->x() - row[i]->geometry().right() - 1 : 0;
            const int wide = std::max(row[i]->width(), row[i]->sizeHint().width());
            row[i]->setGeometry(x, row[i]->y(), wide, row[i]->height());
            x = row[i]->geometry().right() + 1 + std::max(gap, 0);
        }
        widest = std::max(widest, row.last()->mapTo(this, QPoint(row.last()->width(), 0)).x() + row.first()->x());
    }
    if (widest <= width()) return;
    if (minimumWidth() == maximumWidth()) setFixedWidth(widest);
    else resize(widest, height());
}

// ---------------------------------------------------------------- the Working panel's strip

void CalculatorWindow::growForWorking() {
    // As wide as the screen leaves room for beside the window.
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    const auto room = [this, frame] {
        // A maximised frame keeps its size: the room is what it has beside the window.
        if (frame && frame->isMaximized()) return frame->contentsRect().width() - width();
        if (frame && frame->mdiArea()) return frame->mdiArea()->viewport()->width() - frame->width();
        if (const QScreen* shownOn = screen()) return shownOn->availableGeometry().width() - frameGeometry().width();
        return calculatorgeometry::kPanelWidth;
    };
    // A main window that leaves too little room (the width the company car
    // gives it) grows, unless it fills the screen already.
    QWidget* main = frame ? frame->window() : nullptr;
    if (main && room() < calculatorgeometry::kLeastPanelWidth && !frame->isMaximized() &&
        !(main->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        main->resize(main->width() + calculatorgeometry::kPanelWidth - room(), main->height());
    workingStrip_ = std::clamp(room(), calculatorgeometry::kLeastPanelWidth, calculatorgeometry::kPanelWidth);

    frameBefore_ = frame ? frame->size() : QSize();
    const int before = width();
    if (QLayout* own = layout()) {
        // A window laid out by its layout keeps the strip as a margin.
        QMargins margins = own->contentsMargins();
        margins.setRight(margins.right() + workingStrip_);
        own->setContentsMargins(margins);
        own->activate();
    }
    if (width() < before + workingStrip_) {
        if (minimumWidth() == maximumWidth()) setFixedWidth(before + workingStrip_);
        else resize(before + workingStrip_, height());
    }
    widthWithWorking_ = width();
    frameWithWorking_ = frame ? frame->size() : QSize();
    // The frame moves left where its right edge would leave the main window.
    if (frame && frame->mdiArea() && !frame->isMaximized()) {
        const int areaWidth = frame->mdiArea()->viewport()->width();
        if (frame->geometry().right() >= areaWidth) frame->move(std::max(0, areaWidth - frame->width()), frame->y());
    }
}

void CalculatorWindow::placeWorking() {
    if (!working_ || workingStrip_ == 0) return;
    working_->setGeometry(width() - workingStrip_, 0, workingStrip_ - 4, height() - 4);
}

void CalculatorWindow::closeWorking() {
    if (!working_ || working_->isHidden()) return;
    const bool focusInPanel = working_->isAncestorOf(focusWidget());
    working_->hide();
    if (QLayout* own = layout()) {
        QMargins margins = own->contentsMargins();
        margins.setRight(std::max(0, margins.right() - workingStrip_));
        own->setContentsMargins(margins);
        own->activate();
    }
    // A window that another command has resized since keeps its size.
    if (width() == widthWithWorking_) {
        if (minimumWidth() == maximumWidth()) setFixedWidth(width() - workingStrip_);
        else resize(width() - workingStrip_, height());
    }
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (frame && !frame->isMaximized() && frame->size() == frameWithWorking_) frame->resize(frameBefore_);
    workingStrip_ = 0;
    if (focusInPanel && workingCommand_) workingCommand_->setFocus(Qt::OtherFocusReason);
}

}  // namespace gu
