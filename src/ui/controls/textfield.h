#pragma once
// A plain text field (names and descriptions for the reports) with the
// same focus notifications as the number and date fields.
// Promoted widget: header "textfield.h", class gu::TextField.

#include <QLineEdit>

namespace gu {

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
