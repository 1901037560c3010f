#include "ui/finance/financelook.h"

#include "ui/controls/numberfield.h"

#include <QPalette>
#include <QWidget>

namespace gu {

void FillBackground(QWidget* widget, const QColor& colour) {
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, colour);
    widget->setPalette(colours);
    widget->setAutoFillBackground(true);
}

void ShowSolved(NumberField* field, bool solved) {
    // Read-only first: the field then takes a result's colour, which the
    // solved look replaces.
    field->setReadOnly(solved);
    field->setFocusPolicy(solved ? Qt::ClickFocus : Qt::StrongFocus);
    QPalette colours = field->palette();
    colours.setColor(QPalette::Base, solved ? kSolvedColour : kInputColour);
    field->setPalette(colours);
}

}  // namespace gu
