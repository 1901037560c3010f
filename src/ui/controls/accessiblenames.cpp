/*
 * Gives a window's fields accessible names taken from the labels around them, and makes option
 * buttons and tick boxes work through accessibility actions as a click would. Captions are found
 * by geometry: every label and field is placed in window coordinates, and the nearest fitting
 * label wins. The button behaviour comes from an accessibility factory installed once for the
 * whole application.
 */
#include "ui/controls/accessiblenames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QWidget>

#include <limits>

namespace gu {

namespace {

// Strips mnemonic ampersands, collapses white space and drops a trailing colon and unit. "&Rate:"
// gives "Rate", and "Total cost to company R" gives "Total cost to company". A lone "R" is kept,
// since the pattern wants white space before the unit.
QString Words(QString caption) {
    caption.remove(QLatin1Char('&'));
    // The colon and a unit at its end ("Total cost to company R") are the
    // layout's, not the name's.
    return caption.simplified().remove(QRegularExpression(QStringLiteral("(\\s*:)?(\\s+(R|%))?\\s*:?$")));
}

// A caption that names something: not a unit beside a figure.
bool IsCaption(const QLabel* label) {
    // Rich-text labels begin with '<' and are no captions. Words of two characters or fewer, such
    // as a bare "R" or "%", are treated as units.
    const QString words = Words(label->text());
    return words.size() > 2 && !words.startsWith(QLatin1Char('<'));
}

// Inputs and result displays that want a name: line edits, spin boxes, combo boxes and item views.
// Buttons and labels are left out.
bool IsField(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// Places every widget in the same window coordinates, so labels and fields in different frames or
// layouts can be compared.
QRect PlaceIn(const QWidget* w, const QWidget* window) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

QString CaptionOf(const QWidget* field, const QWidget* window, const QList<QLabel*>& labels,
                  const QList<QRect>& fieldPlaces) {
    // A buddy label with words beats any guess from position.
    for (const QLabel* label : labels)
        if (label->buddy() == field && !Words(label->text()).isEmpty()) return Words(label->text());

    const QRect at = PlaceIn(field, window);
    const int middle = at.center().y();
    // The caption on its row, to its left.
    const QLabel* row = nullptr;
    // Gaps start at the int maximum, so the first label that fits always becomes the nearest.
    int rowGap = std::numeric_limits<int>::max();
    // The heading above it, across its column.
    const QLabel* heading = nullptr;
    int headingGap = std::numeric_limits<int>::max();
    for (const QLabel* label : labels) {
        if (!IsCaption(label)) continue;
        const QRect place = PlaceIn(label, window);
        // A row caption spans the field's vertical middle and ends no more than 4 pixels past the
        // field's left edge. That slack lets a caption touch or slightly overlap the field.
        if (place.top() <= middle && place.bottom() >= middle && place.right() <= at.left() + 4) {
            const int gap = at.left() - place.right();
            // Of several captions on the row, the one whose right edge is closest to the field
            // wins.
            if (gap < rowGap) rowGap = gap, row = label;
        }
        // A heading ends no more than 4 pixels below the field's top and overlaps the field
        // horizontally. The one nearest above wins.
        if (place.bottom() <= at.top() + 4 && place.left() < at.right() && place.right() > at.left()) {
            const int gap = at.top() - place.bottom();
            if (gap < headingGap) headingGap = gap, heading = label;
        }
    }
    // With no caption on the row, the heading alone names the field, or nothing does.
    if (!row) return heading ? Words(heading->text()) : QString();
    // Another field between the caption and this one: this is a second
    // column of the row, named by its heading as well.
    const QRect caption = PlaceIn(row, window);
    // Take a caption at x 10–100, field A at 110–200 and field B at 210–300, all on one row. For
    // B, A lies wholly between the caption and B, so B is "caption, heading", or just the caption
    // when there is no heading.
    for (const QRect& other : fieldPlaces)
        if (other != at && other.left() > caption.right() && other.right() < at.left() && other.top() <= middle &&
            other.bottom() >= middle)
            return heading ? Words(row->text()) + QStringLiteral(", ") + Words(heading->text()) : Words(row->text());
    return Words(row->text());
}

// An option button or a tick box: its accessible toggle is a click.
class ClickableButton : public QAccessibleWidget {
public:
    // Replaces Qt's default interface for option buttons and tick boxes, keeping the given role.
    ClickableButton(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    QString text(QAccessible::Text t) const override {
        // An explicit accessible name wins. Otherwise the button's own caption, cleaned by Words,
        // is the name.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return Words(button()->text());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // Every such button reports as checkable, with the checked state read live from the
        // button.
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }

    QStringList actionNames() const override {
        QStringList names;
        // A disabled button offers no toggle; the base actions still follow.
        if (widget()->isEnabled()) names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (name == toggleAction() || name == pressAction()) {
            // Toggle and press both go through click(), so the button's clicked signal fires just
            // as for a mouse click. On a disabled button the action is swallowed rather than
            // passed on.
            if (widget()->isEnabled()) button()->click();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// Returning null for any other object leaves it to Qt's other factories and default interfaces.
QAccessibleInterface* ButtonFactory(const QString&, QObject* object) {
    if (auto* option = qobject_cast<QRadioButton*>(object))
        return new ClickableButton(option, QAccessible::RadioButton);
    if (auto* box = qobject_cast<QCheckBox*>(object)) return new ClickableButton(box, QAccessible::CheckBox);
    return nullptr;
}

}  // namespace

// Names rest on where widgets sit at the moment of the call. Labels and field places are gathered
// once, then shared by every lookup.
void NameFieldsByTheirLabels(QWidget* window) {
    QList<QLabel*> labels;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (!label->text().isEmpty()) labels.append(label);
    QList<QWidget*> fields;
    QList<QRect> places;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (IsField(w)) {
            fields.append(w);
            places.append(PlaceIn(w, window));
        }
    for (QWidget* field : fields) {
        // Names already set, whether in Designer or by code, are never overwritten.
        if (!field->accessibleName().isEmpty()) continue;
        const QString caption = CaptionOf(field, window, labels, places);
        // A field with no caption found keeps its empty name.
        if (!caption.isEmpty()) field->setAccessibleName(caption);
    }
}

void InstallClickableButtons() {
    // The static flag keeps the factory from being installed more than once, however many windows
    // call this.
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(ButtonFactory);
}

}  // namespace gu
