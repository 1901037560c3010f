#pragma once
// The Setup frame (Frame3, caption "Setup") of the payroll and package
// windows: the settings of table Setup, edited in place. The payroll variant
// shows the five payroll settings, the package variant all eleven.
//
// The frame holds the window's working SetupRecord: load() puts a record
// into the fields and options, every change of a field and every click of an
// option updates it at once (and emits changed), record() returns it.
// Loading the option buttons: a rate of 0.8 selects "80%", 0.2 selects
// "20%"; any other rate selects neither by code, so the options keep what
// they show (80% on a new frame) while the working rate keeps the stored
// value until the user clicks an option.
//
// Each field takes the range of its value's kind (a percentage 0 to 100, an
// amount up to the largest a field takes), the same values gu2013 takes
// from the store: a value outside it emits refused with the sentence to
// show, when the field is left and when O&K checks the fields.
//
// O&K (cmdSetupOK) only emits okClicked: the window saves recordToSave(),
// hides the frame and recalculates. There is no Cancel.
//
// Promoted widget: header "setupframe.h", class gu::SetupFrame; the dynamic
// property packageFields (bool) chooses the package variant.

#include "store/settingsstore.h"
#include "store/setupvalues.h"

#include <QGroupBox>

#include <vector>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace gu {

class NumberField;

class SetupFrame : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(bool packageFields READ hasPackageFields WRITE setPackageFields)

public:
    // The payroll variant, hidden.
    explicit SetupFrame(QWidget* parent = nullptr);
    explicit SetupFrame(SetupFields which, QWidget* parent = nullptr);

    SetupFields fields() const { return which_; }
    void setFields(SetupFields which);
    bool hasPackageFields() const { return which_ == SetupFields::Package; }
    void setPackageFields(bool package) { setFields(package ? SetupFields::Package : SetupFields::Payroll); }

    void load(const SetupRecord& record);
    const SetupRecord& record() const { return record_; }
    // What O&K stores. The package windows store ProvCont, EmployerProvCont
    // and UIFLimit as their fields show them and the rest as held; the
    // payroll windows store everything as held.
    SetupRecord recordToSave() const;

    void showInFront();
    QPushButton* okButton() const { return ok_; }

signals:
    void changed(const gu::SetupRecord& record);
    void okClicked();
    void refused(const QString& message, QWidget* field);

private:
    struct FieldRow {
        NumberField* field;
        QList<QWidget*> widgets;  // the field and its labels
        const SetupValue* value;
    };
    struct OptionRow {
        QRadioButton* first;   // 80% / Yes
        QRadioButton* second;  // 20% / No
        QList<QWidget*> widgets;
        const SetupValue* value;
    };

    void build();
    void addField(const SetupValue& value);
    void addOptions(const SetupValue& value);
    void loadOptions(const OptionRow& row);
    void choose(const SetupValue& value, bool first);
    void updateVariant();
    void notify();

    SetupFields which_ = SetupFields::Payroll;
    SetupRecord record_;
    bool loading_ = false;
    std::vector<FieldRow> fieldRows_;
    std::vector<OptionRow> optionRows_;  // the inclusion rates and the maintenance plan
    QPushButton* ok_ = nullptr;
};

}  // namespace gu
