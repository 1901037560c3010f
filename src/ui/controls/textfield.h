#pragma once
// A plain text field (names and descriptions for the reports) with the
// same focus notifications as the number and date fields.
// Promoted widget: header "textfield.h", class gu::TextField.

#include <QLineEdit>

namespace gu {

// A field that takes the focus by any way but the mouse (Tab, a mnemonic,
// the window's opening, the program moving it after a message) has its
// whole text selected, so typing replaces what it showed. A click places
// the cursor where it falls; a return from a menu or another program
// leaves the selection as it was.
void SelectOnFocus(QLineEdit* field, const QFocusEvent* event);

class TextField : public QLineEdit {
    Q_OBJECT

public:
    explicit TextField(QWidget* parent = nullptr) : QLineEdit(parent) {}
    TextField(int maxLength, QWidget* parent = nullptr) : QLineEdit(parent) { setMaxLength(maxLength); }

signals:
    void focusEntered();
    void focusLost();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace gu
