#pragma once
// The print panel every calculator window keeps hidden until its Print
// command: "&View/Export report" (cmdVR) and "P&rint directly to printer"
// (cmdPD), and, as the window needs them, a cancel button (cmdCancel
// "&Cancel" or cmdPrintCancel "C&ancel"), the name field Text1 (50 chars,
// renamed where the window needs) with its two labels, and the print language options Option1
// "&English print" (selected at start) / Option2 "&Afrikaans print".
//
// Last, on every panel, the tick box chkIncludeWorking "Include the
// &working" (off at start): the steps of the window's figures follow the
// printed report.
//
// The panel only reports the user's choice; the window sets the print
// destination, prints and hides the panel.
//
// Promoted widget: header "printpanel.h", class gu::PrintPanel; the
// properties below can be set in the Designer file. A window with more
// choices (the loan calculator's schedule options) adds them with addContent.

#include <QGroupBox>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace gu {

class PrintPanel : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(bool nameField READ hasNameField WRITE setNameField)
    Q_PROPERTY(QString nameCaption READ nameCaption WRITE setNameCaption)
    Q_PROPERTY(QString nameFieldName READ nameFieldName WRITE setNameFieldName)
    Q_PROPERTY(bool languageOptions READ hasLanguageOptions WRITE setLanguageOptions)
    Q_PROPERTY(bool cancelButton READ hasCancelButton WRITE setCancelButton)
    Q_PROPERTY(QString cancelName READ cancelName WRITE setCancelName)
    Q_PROPERTY(QString cancelCaption READ cancelCaption WRITE setCancelCaption)

public:
    enum Language { English = 0, Afrikaans = 1, NoLanguage = -1 };

    // Starts hidden, with every part: name field ("Employee name :"),
    // language options and the cancel button cmdCancel "&Cancel".
    explicit PrintPanel(QWidget* parent = nullptr);

    bool hasNameField() const;
    void setNameField(bool shown);
    QString nameCaption() const;
    void setNameCaption(const QString& caption);
    // The name field's objectName, Text1 unless the window has a Text1 of
    // its own (the car allowance's Text3, the company car's Text2).
    QString nameFieldName() const;
    void setNameFieldName(const QString& objectName);
    bool hasLanguageOptions() const;
    void setLanguageOptions(bool shown);
    bool hasCancelButton() const;
    void setCancelButton(bool shown);
    QString cancelName() const;
    void setCancelName(const QString& objectName);
    QString cancelCaption() const;
    void setCancelCaption(const QString& caption);
    // The finance windows' cancel button: cmdPrintCancel "C&ancel".
    void useFinanceCancel();

    QString employeeName() const;
    void setEmployeeName(const QString& name);
    // English when "&English print" is selected, else Afrikaans when
    // "&Afrikaans print" is, else NoLanguage (then nothing is printed).
    Language language() const;

    // Whether "Include the &working" is ticked.
    bool includesWorking() const;

    void addContent(QWidget* widget);
    // Shows the panel in front of the window's other controls.
    void showInFront();

    QPushButton* viewButton() const { return view_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* cancelButtonWidget() const { return cancel_; }
    QLineEdit* nameEdit() const { return name_; }

signals:
    void viewRequested();
    void printRequested();
    void cancelled();
    void nameChanged(const QString& name);

private:
    QWidget* languageRow_ = nullptr;
    QRadioButton* english_ = nullptr;
    QRadioButton* afrikaans_ = nullptr;
    QWidget* nameRow_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLineEdit* name_ = nullptr;
    QVBoxLayout* content_ = nullptr;
    QCheckBox* includeWorking_ = nullptr;
    QPushButton* view_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace gu
