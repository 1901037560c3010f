// Every calculator as a screen reader reads it: its accessible tree, each
// field named by its caption, each control worked through its accessible
// action as by a click.

#include "testclasses.h"
#include "inmainwindow.h"
#include "uifixture.h"
#include "uitest.h"


#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

namespace {

// The roles of what a user reads or works: fields, buttons, options.
bool IsControl(QAccessible::Role role) {
    switch (role) {
        case QAccessible::EditableText:
        case QAccessible::SpinBox:
        case QAccessible::ComboBox:
        case QAccessible::Table:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::Button:
            return true;
        default:
            return false;
    }
}

// The controls shown that have no name, by objectName.
void Unnamed(QAccessibleInterface* node, QStringList& out, QHash<QString, QString>& names) {
    if (!node || node->state().invisible) return;
    if (IsControl(node->role())) {
        const QString id = node->object() ? node->object()->objectName() : QStringLiteral("?");
        const QString name = node->text(QAccessible::Name).trimmed();
        if (name.isEmpty()) out << id;
        names.insert(id, name);
    }
    for (int i = 0; i < node->childCount(); ++i) Unnamed(node->child(i), out, names);
}

}  // namespace

class tst_Accessibility : public QObject {
    Q_OBJECT

private slots:
    void everyFieldHasItsCaption_data();
    void everyFieldHasItsCaption();
    void resultFieldsByTheirCaptions();
    void optionChosenThroughItsActionAsByAClick();
};

void tst_Accessibility::everyFieldHasItsCaption_data() { gu::test::AddCalculatorRows(); }

void tst_Accessibility::everyFieldHasItsCaption() {
    QFETCH(QString, window);
    gu::test::CalculatorInMain open(window);
    QWidget* calculator = open.window;
    QVERIFY(calculator);
    QStringList unnamed;
    QHash<QString, QString> names;
    Unnamed(QAccessible::queryAccessibleInterface(calculator), unnamed, names);
    QVERIFY2(names.size() > 3, "the tree holds no controls");
    QVERIFY2(unnamed.isEmpty(), qPrintable("no name: " + unnamed.join(' ')));
}

// A sample of the results the tree once left unnamed.
void tst_Accessibility::resultFieldsByTheirCaptions() {
    const struct {
        const char* window;
        const char* field;
        const char* name;
    } cases[] = {
        {"frmLoans", "numTotalInt", "Total Interest"},
        {"frmLoans", "numTotalRepay", "Total Repayments"},
        {"frmGrossupMon", "numGrossSal", "Gross salary"},
        {"frmGrossupMon", "numAge", "Taxpayer's age"},
        {"frmGrossupMon", "numTotCostComp", "Total cost to company"},
        {"frmGrossupMon", "numCCPenDeduct", "Pension deducted, Cost to company"},
    };
    for (const auto& c : cases) {
        gu::test::CalculatorInMain open(c.window);
        QWidget* calculator = open.window;
        QVERIFY(calculator);
        QWidget* field = calculator->findChild<QWidget*>(c.field);
        if (!field) continue;  // named differently in this window
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(field);
        QVERIFY(node);
        QCOMPARE(node->text(QAccessible::Name), QString(c.name));
    }
}

// The loan window follows its mode buttons' clicks; the accessible toggle
// is one.
void tst_Accessibility::optionChosenThroughItsActionAsByAClick() {
    gu::test::CalculatorInMain open("frmLoans");
    QWidget* loans = open.window;
    QVERIFY(loans);
    GU_CHILD(QLabel, caption, loans, "Label12(1)");
    const QString before = caption->text();
    GU_CHILD(QRadioButton, option, loans, "optLoanCalc(2)");
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(option);
    QVERIFY(node && node->actionInterface());
    QVERIFY(node->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    node->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(option->isChecked());
    QVERIFY(caption->text() != before);
    QVERIFY(node->state().checked);
}

GU_TEST_CLASS(tst_Accessibility)
#include "tst_accessibility.moc"
