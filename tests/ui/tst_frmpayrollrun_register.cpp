// The payroll run window's register and its store: every change is a
// change of its own rows, seen by the other windows and by gu2013; a
// register that could not be read is never written; every cell passes
// gu2013's checks; every change is undone and redone; the run shown is
// marked out of date once the register changes.

#include "uifixture.h"
#include "uitest.h"
#include "testclasses.h"

#include "core/payroll/payrollrun.h"
#include "store/payrollstore.h"
#include "ui/payroll/frmpayrollrun.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <map>
#include <random>
#include <set>
#include <string>

using gu::test::need;
using gu::test::press;

namespace registertest {

QTableView* RegisterView(QWidget* window) { return need<QTableView>(window, "grdRegister"); }

int InputAt(const char* name) {
    const auto inputs = gu::EmployeeInputs();
    for (std::size_t i = 0; i < inputs.size(); ++i)
        if (inputs[i]->input.name == name) return gu::kFirstInputField + static_cast<int>(i);
    return -1;
}

bool TypeIn(QWidget* window, int row, int column, const QString& text) {
    QAbstractItemModel* model = RegisterView(window)->model();
    return model->setData(model->index(row, column), text, Qt::EditRole);
}

QString ShownIn(QWidget* window, int row, int column) {
    return RegisterView(window)->model()->index(row, column).data().toString();
}

// The row that shows the employee of that number, or -1.
int RowOf(QWidget* window, const std::string& number) {
    QAbstractItemModel* model = RegisterView(window)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, gu::kNumberField).data().toString() == QString::fromStdString(number)) return row;
    return -1;
}

gu::EmployeeRegister Stored(const gu::test::UiFixture& fx) {
    gu::EmployeeRegister reg;
    std::string error;
    if (!gu::LoadRegister(fx.stores.payrollDb().toStdString(), reg, error)) QTest::qFail(error.c_str(), __FILE__, __LINE__);
    return reg;
}

gu::Employee Staff(const std::string& number, const std::string& name, double salary) {
    gu::Employee e;
    e.Number = number;
    e.Name = name;
    e.BirthDate = gu::ToSerial(1980, 6, 15);
    e.Pay.Salary = salary;
    return e;
}

void PutInStore(const gu::test::UiFixture& fx, const gu::EmployeeRegister& reg) {
    std::vector<gu::StoredEmployee> rows;
    for (const gu::Employee& e : reg) rows.push_back({0, e});
    std::string error;
    if (!gu::InsertEmployees(fx.stores.payrollDb().toStdString(), rows, error))
        QTest::qFail(error.c_str(), __FILE__, __LINE__);
}

// The window becomes the active one again, as when the user comes back to it.
void Activate(QWidget* window) {
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window, &activate);
}

// Add, the name typed; the new employee's number.
std::string AddNamed(QWidget* window, const QString& name) {
    press(window, "cmdAdd");
    QWidget* editor = QApplication::focusWidget();
    if (qobject_cast<QLineEdit*>(editor)) QTest::keyClick(editor, Qt::Key_Escape);
    const int row = RegisterView(window)->currentIndex().row();
    TypeIn(window, row, gu::kNameField, name);
    return ShownIn(window, row, gu::kNumberField).toStdString();
}

void Delete(gu::test::UiFixture& fx, QWidget* window, const std::string& number) {
    QTableView* view = RegisterView(window);
    view->setCurrentIndex(view->model()->index(RowOf(window, number), 0));
    fx.messages.expect(1);
    fx.messages.answerWith(QMessageBox::Yes);
    press(window, "cmdDelete");
}

}  // namespace registertest

using namespace registertest;

class tst_frmPayrollRunRegister : public QObject {
    Q_OBJECT

private slots:
    void twoWindowsKeepEachOthersChanges();
    void aLockedStoreIsToldAndNeverWritten();
    void aWriteLockRefusesTheChangeOnly();
    void cellsTakeOnlyWhatGu2013Takes_data();
    void cellsTakeOnlyWhatGu2013Takes();
    void aBadStoredValueIsRefusedByName();
    void everyChangeIsUndoneAndRedone();
    void deleteAsksFirst();
    void cellsAreEditedAsInASpreadsheet();
    void theRunIsMarkedOutOfDate();
    void windowsAndGu2013TogetherLoseNoChange();
};

// Two windows open on one store: each one's adds, edits and deletes stay,
// and each shows the other's once it is active again.
void tst_frmPayrollRunRegister::twoWindowsKeepEachOthersChanges() {
    gu::test::UiFixture fx;
    PutInStore(fx, {Staff("1", "One", 1000), Staff("2", "Two", 2000)});
    gu::frmPayrollRun a(fx.context);
    gu::frmPayrollRun b(fx.context);
    QVERIFY(gu::test::showActive(&a));

    const std::string fromA = AddNamed(&a, "From A");
    QVERIFY(TypeIn(&b, RowOf(&b, "2"), InputAt("salary"), "2500"));  // b has not seen a's add
    Delete(fx, &b, "1");
    const std::string fromB = AddNamed(&b, "From B");
    QVERIFY(TypeIn(&a, RowOf(&a, fromA), InputAt("bonus"), "300"));

    const gu::EmployeeRegister now = Stored(fx);
    QCOMPARE(now.size(), std::size_t{3});
    QCOMPARE(QString::fromStdString(now[0].Number), QString("2"));
    QCOMPARE(now[0].Pay.Salary, 2500.0);
    QCOMPARE(QString::fromStdString(now[1].Name), QString("From A"));
    QCOMPARE(now[1].Pay.Bonus, 300.0);
    QCOMPARE(QString::fromStdString(now[2].Name), QString("From B"));
    QVERIFY(fromA != fromB);
    // Each window shows the store: b after its own change, a once active.
    QCOMPARE(b.employees().size(), std::size_t{3});
    Activate(&a);
    QCOMPARE(a.employees().size(), std::size_t{3});
    QCOMPARE(RowOf(&a, "1"), -1);
    QCOMPARE(ShownIn(&a, RowOf(&a, "2"), InputAt("salary")), QString("2 500.00"));
}

// Another program holds Payroll.mdb locked as the window opens: one
// message naming the file, nothing to change, nothing written; Try again
// reads it once the lock is gone.
void tst_frmPayrollRunRegister::aLockedStoreIsToldAndNeverWritten() {
    gu::test::UiFixture fx;
    PutInStore(fx, {Staff("1", "One", 1000), Staff("2", "Two", 2000)});
    auto other = std::make_unique<SQLite::Database>(fx.stores.payrollDb().toStdString(), SQLite::OPEN_READWRITE);
    other->exec("BEGIN EXCLUSIVE");
    fx.messages.expect(1);
    gu::frmPayrollRun window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    QCOMPARE(fx.messages.count(), 1);
    QVERIFY2(fx.messages.last().text.contains(fx.stores.payrollDb()), qPrintable(fx.messages.last().text));
    QCOMPARE(window.employees().size(), std::size_t{0});
    for (const char* command : {"cmdAdd", "cmdDelete", "cmdUndo", "cmdRedo", "cmdImport"})
        QVERIFY2(!need<QPushButton>(&window, command)->isEnabled(), command);
    QVERIFY(need<QPushButton>(&window, "cmdRetry")->isVisible());
    QVERIFY(!need<QLabel>(&window, "lblRegisterUnread")->text().isEmpty());
    QVERIFY(!(RegisterView(&window)->model()->flags(RegisterView(&window)->model()->index(0, 0)) & Qt::ItemIsEditable));
    press(&window, "cmdAdd");
    other->exec("ROLLBACK");
    other.reset();
    // Still nothing written by the window, lock or no lock.
    QCOMPARE(Stored(fx).size(), std::size_t{2});
    Activate(&window);
    QCOMPARE(window.employees().size(), std::size_t{0});

    press(&window, "cmdRetry");
    QCOMPARE(fx.messages.count(), 1);
    QCOMPARE(window.employees().size(), std::size_t{2});
    QVERIFY(need<QPushButton>(&window, "cmdAdd")->isEnabled());
    QVERIFY(!need<QPushButton>(&window, "cmdRetry")->isVisible());
    AddNamed(&window, "Three");
    const gu::EmployeeRegister after = Stored(fx);
    QCOMPARE(after.size(), std::size_t{3});
    QCOMPARE(QString::fromStdString(after[0].Name + after[1].Name + after[2].Name), QString("OneTwoThree"));
}

// Another program in the middle of a write: the register reads, a change
// waits and is then refused with the file named, the store and the window
// as they were; once the lock is gone the change goes in.
void tst_frmPayrollRunRegister::aWriteLockRefusesTheChangeOnly() {
    gu::test::UiFixture fx;
    PutInStore(fx, {Staff("1", "One", 1000)});
    auto other = std::make_unique<SQLite::Database>(fx.stores.payrollDb().toStdString(), SQLite::OPEN_READWRITE);
    other->exec("BEGIN IMMEDIATE");
    gu::frmPayrollRun window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    QCOMPARE(window.employees().size(), std::size_t{1});
    fx.messages.expect(1);
    QVERIFY(!TypeIn(&window, 0, InputAt("salary"), "2000"));
    QCOMPARE(fx.messages.count(), 1);
    QVERIFY2(fx.messages.last().text.contains(fx.stores.payrollDb()), qPrintable(fx.messages.last().text));
    QCOMPARE(ShownIn(&window, 0, InputAt("salary")), QString("1 000.00"));
    other->exec("ROLLBACK");
    other.reset();
    QVERIFY(TypeIn(&window, 0, InputAt("salary"), "2000"));
    QCOMPARE(Stored(fx).at(0).Pay.Salary, 2000.0);
    QCOMPARE(fx.messages.count(), 1);
}

void tst_frmPayrollRunRegister::cellsTakeOnlyWhatGu2013Takes_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    for (const char* text : {"nan", "inf", "-inf", "1e5", "abc", "-5", "0x10", "+5", "12,5", "100000000000"})
        QTest::newRow(qPrintable(QStringLiteral("salary %1").arg(text))) << "salary" << text << "Salary/remuneration";
    for (const char* text : {"nan", "2.5", "abc", "10000"})
        QTest::newRow(qPrintable(QStringLiteral("beneficiaries %1").arg(text)))
            << "beneficiaries" << text << "Medical aid fund beneficiaries";
    for (const char* text : {"abc", "31/02/1980", "01/03/2013", "1980-06-15"})
        QTest::newRow(qPrintable(QStringLiteral("birth date %1").arg(text))) << "birth-date" << text << "Date of birth";
}

// A refused cell: one message naming the employee and the field, the old
// value kept in the cell and in the store.
void tst_frmPayrollRunRegister::cellsTakeOnlyWhatGu2013Takes() {
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(QString, field);
    gu::test::UiFixture fx;
    PutInStore(fx, {Staff("7", "Jo Smith", 1000)});
    gu::frmPayrollRun window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    const int at = column == "birth-date" ? gu::kBirthDateField : InputAt(qPrintable(column));
    const QString before = ShownIn(&window, 0, at);
    fx.messages.expect(1);
    QVERIFY(!TypeIn(&window, 0, at, text));
    QCOMPARE(fx.messages.count(), 1);
    const QString message = fx.messages.last().text;
    QVERIFY2(message.startsWith("Employee 7 (Jo Smith): " + field), qPrintable(message));
    QCOMPARE(ShownIn(&window, 0, at), before);
    const gu::EmployeeRegister stored = Stored(fx);
    QCOMPARE(stored.at(0).Pay.Salary, 1000.0);
    QCOMPARE(stored.at(0).Pay.Beneficiaries, std::int16_t{0});
    QCOMPARE(stored.at(0).BirthDate, gu::ToSerial(1980, 6, 15));
    // What gu2013 takes, the cell takes: grouped digits as the cell shows them too.
    if (column == "salary") {
        QVERIFY(TypeIn(&window, 0, at, "12 345.50"));
        QCOMPARE(Stored(fx).at(0).Pay.Salary, 12345.5);
    }
}

// A row of the store holding a value no input takes: refused by name when
// the window opens, never read as 0, and nothing can be changed.
void tst_frmPayrollRunRegister::aBadStoredValueIsRefusedByName() {
    gu::test::UiFixture fx;
    PutInStore(fx, {Staff("1", "Fine", 1000), Staff("7", "Jo Smith", 2000)});
    {
        SQLite::Database db(fx.stores.payrollDb().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("UPDATE Employee SET salary = 'abc' WHERE Number = '7'");
    }
    fx.messages.expect(1);
    gu::frmPayrollRun window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    QCOMPARE(fx.messages.count(), 1);
    const QString message = fx.messages.last().text;
    QVERIFY2(message.contains("Payroll.mdb: employee 7 (Jo Smith): salary \"abc\" is not an amount"),
             qPrintable(message));
    QCOMPARE(window.employees().size(), std::size_t{0});
    QVERIFY(!need<QPushButton>(&window, "cmdAdd")->isEnabled());
    QVERIFY(need<QPushButton>(&window, "cmdRetry")->isVisible());
    fx.messages.expect(1);
    press(&window, "cmdRun");
    QCOMPARE(RegisterView(&window)->model()->rowCount(), 0);
}

// Undo and Redo, buttons and keys, walk back and forth through every
// change: add, edit, delete and import, each time in the store.
void tst_frmPayrollRunRegister::everyChangeIsUndoneAndRedone() {
    gu::test::UiFixture fx;
    const QString csv = fx.stores.path("staff.csv");
    {
        QFile file(csv);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("number,name,birth-date,salary\nI1,Imported One,15/06/1980,100\nI2,Imported Two,15/06/1980,200\n");
    }
    gu::frmPayrollRun window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    window.chooseImportFile = [csv] { return csv; };
    QVERIFY(!need<QPushButton>(&window, "cmdUndo")->isEnabled());

    const std::string number = AddNamed(&window, "Thandi");              // add, name
    QVERIFY(TypeIn(&window, 0, InputAt("salary"), "20000"));         // edit
    QVERIFY(TypeIn(&window, 0, gu::kNumberField, "E9"));                  // renumbered
    press(&window, "cmdImport");                                          // import
    QCOMPARE(Stored(fx).size(), std::size_t{3});
    Delete(fx, &window, "I1");                                            // delete
    // The states of the store, from the last back to the empty register.
    const auto state = [&fx] {
        QStringList rows;
        for (const gu::Employee& e : Stored(fx))
            rows << QStringLiteral("%1 %2 %3").arg(QString::fromStdString(e.Number), QString::fromStdString(e.Name))
                        .arg(e.Pay.Salary);
        return rows.join(", ");
    };
    const QStringList states = {
        "E9 Thandi 20000, I2 Imported Two 200",
        "E9 Thandi 20000, I1 Imported One 100, I2 Imported Two 200",
        "E9 Thandi 20000",
        QString::fromStdString(number) + " Thandi 20000",
        QString::fromStdString(number) + " Thandi 0",
        QString::fromStdString(number) + "  0",
        "",
    };
    QCOMPARE(state(), states[0]);
    for (int i = 1; i < states.size(); ++i) {
        if (i % 2) press(&window, "cmdUndo");
        else QTest::keyClick(RegisterView(&window), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(state(), states[i]);
        QCOMPARE(window.employees().size(), Stored(fx).size());
    }
    QVERIFY(!need<QPushButton>(&window, "cmdUndo")->isEnabled());
    for (int i = static_cast<int>(states.size()) - 2; i >= 0; --i) {
        if (i % 3 == 0) press(&window, "cmdRedo");
        else if (i % 3 == 1) QTest::keyClick(RegisterView(&window), Qt::Key_Y, Qt::ControlModifier);
        else QTest::keyClick(RegisterView(&window), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(state(), states[i]);
    }
    QVERIFY(!need<QPushButton>(&window, "cmdRedo")->isEnabled());
    QCOMPARE(fx.messages.count(), 1);  // the delete's question
}

void tst_frmPayrollRunRegister::deleteAsksFirst() {
    gu::test::UiFixture fx;
    PutInStore(fx, {Staff("7", "Jo Smith", 1000)});
    gu::frmPayrollRun window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    RegisterView(&window)->setCurrentIndex(RegisterView(&window)->model()->index(0, 1));
    fx.messages.expect(1);
    fx.messages.answerWith(QMessageBox::No);
    press(&window, "cmdDelete");
    QCOMPARE(fx.messages.count(), 1);
    QCOMPARE(fx.messages.last().text, QString("Delete employee 7 (Jo Smith) from the register?"));
    QCOMPARE(fx.messages.last().icon, QMessageBox::Question);
    QCOMPARE(Stored(fx).size(), std::size_t{1});
    Delete(fx, &window, "7");
    QCOMPARE(Stored(fx).size(), std::size_t{0});
}

// Typing on a cell starts an edit, Escape abandons it; F2 and a double
// click start one too; a stray edit that went in is undone.
void tst_frmPayrollRunRegister::cellsAreEditedAsInASpreadsheet() {
    gu::test::UiFixture fx;
    PutInStore(fx, {Staff("7", "Jo Smith", 1000)});
    gu::frmPayrollRun window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    QTableView* view = RegisterView(&window);
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, gu::kNumberField));
    QTest::keyClick(view, Qt::Key_5);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor && view->isAncestorOf(editor));
    QCOMPARE(editor->text(), QString("5"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    QVERIFY(window.isVisible());
    QCOMPARE(QString::fromStdString(Stored(fx).at(0).Number), QString("7"));

    QTest::keyClick(view, Qt::Key_F2);
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor && view->isAncestorOf(editor));
    QCOMPARE(editor->text(), QString("7"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();

    // The stray keystroke that went in, and Undo.
    QTest::keyClick(view, Qt::Key_5);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(QString::fromStdString(Stored(fx).at(0).Number), QString("5"));
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(QString::fromStdString(Stored(fx).at(0).Number), QString("7"));
    QCOMPARE(ShownIn(&window, 0, gu::kNumberField), QString("7"));

    const QRect cell = view->visualRect(view->model()->index(0, gu::kNameField));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor && view->isAncestorOf(editor));
    QCOMPARE(editor->text(), QString("Jo Smith"));
    QCOMPARE(fx.messages.count(), 0);
}

// After a change of the register, here or in another window, the run on
// screen says it is out of date until it is run again; Print runs it again.
void tst_frmPayrollRunRegister::theRunIsMarkedOutOfDate() {
    gu::test::UiFixture fx;
    PutInStore(fx, {Staff("7", "Jo Smith", 20000)});
    gu::frmPayrollRun window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    QLabel* stale = need<QLabel>(&window, "lblRunOutOfDate");
    press(&window, "cmdRun");
    QVERIFY(stale->isHidden());
    const double tax = window.run().Totals.Tax;
    QVERIFY(TypeIn(&window, 0, InputAt("salary"), "30000"));
    QVERIFY(stale->isVisible());
    QCOMPARE(stale->text(), QString("The register has changed since this run: run it again."));
    press(&window, "cmdRun");
    QVERIFY(stale->isHidden());
    QVERIFY(window.run().Totals.Tax > tax);

    // Another window's change, seen on coming back.
    gu::frmPayrollRun other(fx.context);
    QVERIFY(TypeIn(&other, 0, InputAt("salary"), "40000"));
    Activate(&window);
    QVERIFY(stale->isVisible());
    const double before = window.run().Totals.Tax;
    press(&window, "cmdPrint");
    QVERIFY(stale->isHidden());
    QVERIFY(window.run().Totals.Tax > before);
    QCOMPARE(fx.messages.count(), 0);
}

// Two windows change one store 200 times while gu2013 run reads it again
// and again: the store ends with exactly every change made, and gu2013
// only ever saw a whole register as it stood between two changes.
void tst_frmPayrollRunRegister::windowsAndGu2013TogetherLoseNoChange() {
    gu::test::UiFixture fx;
    // gu2013 beside copies of the stores reads them and not the build's.
    const QString cli = fx.stores.path("gu2013");
    QVERIFY(QFile::copy(QStringLiteral(GU_CLI), cli));
    gu::frmPayrollRun a(fx.context);
    gu::frmPayrollRun b(fx.context);
    gu::frmPayrollRun* windows[] = {&a, &b};
    QVERIFY(gu::test::showActive(&a));
    std::map<std::string, double> expected;  // number: salary
    std::vector<std::set<std::string>> states = {{}};
    const auto changed = [&] {
        std::set<std::string> now;
        for (const auto& [number, salary] : expected) now.insert(number);
        states.push_back(now);
    };
    std::mt19937 pick(2013);
    QProcess reader;
    std::size_t readFrom = 0;
    int reads = 0;
    const auto finishRead = [&] {
        QVERIFY(reader.waitForFinished(30000));
        const QStringList lines = QString::fromUtf8(reader.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        std::set<std::string> seen;
        for (int i = 1; i + 1 < lines.size(); ++i) seen.insert(lines[i].section(',', 0, 0).toStdString());
        if (reader.exitCode() != 0) {
            // An empty register is refused as such, and nothing else is.
            QVERIFY2(QString::fromUtf8(reader.readAllStandardError()).contains("holds no employees"),
                     qPrintable(lines.join('\n')));
            seen.clear();
        }
        bool whole = false;
        for (std::size_t s = readFrom; s < states.size(); ++s) whole = whole || states[s] == seen;
        QVERIFY2(whole, qPrintable(lines.join('\n')));
        ++reads;
    };
    int changes = 0;
    for (int i = 0; changes < 200; ++i) {
        // A read of gu2013's over every ten steps of the windows.
        if (i % 10 == 0) {
            if (i > 0) finishRead();
            readFrom = states.size() - 1;
            reader.start(cli, {"run", "--month", "03/2012", "--format", "csv"});
            QVERIFY(reader.waitForStarted());
        }
        gu::frmPayrollRun* w = windows[pick() % 2];
        if (pick() % 3 == 0) Activate(w);
        const unsigned what = expected.size() < 3 ? 0 : pick() % 4;
        if (what == 0) {
            const std::string number = AddNamed(w, QStringLiteral("Added %1").arg(i));
            expected[number] = 0;
            changes += 2;
        } else if (what == 1) {
            auto it = std::next(expected.begin(), static_cast<long>(pick() % expected.size()));
            Activate(w);
            const double salary = 1000 + i;
            QVERIFY(TypeIn(w, RowOf(w, it->first), InputAt("salary"), QString::number(salary)));
            it->second = salary;
            changes += 1;
        } else if (what == 2) {
            auto it = std::next(expected.begin(), static_cast<long>(pick() % expected.size()));
            Activate(w);
            Delete(fx, w, it->first);
            expected.erase(it);
            changes += 1;
        } else {
            const QString csv = fx.stores.path(QStringLiteral("import%1.csv").arg(i));
            QFile file(csv);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QByteArray text = "number,name,birth-date,salary\n";
            for (int k = 0; k < 3; ++k) {
                const std::string number = "I" + std::to_string(i) + "-" + std::to_string(k);
                text += QByteArray::fromStdString(number) + ",Imported,15/06/1980,500\n";
                expected[number] = 500;
            }
            file.write(text);
            file.close();
            w->chooseImportFile = [csv] { return csv; };
            press(w, "cmdImport");
            changes += 1;
        }
        changed();
    }
    finishRead();
    QVERIFY2(reads >= 10, qPrintable(QString::number(reads)));

    const gu::EmployeeRegister stored = Stored(fx);
    std::map<std::string, double> held;
    for (const gu::Employee& e : stored) held[e.Number] = e.Pay.Salary;
    QCOMPARE(held.size(), expected.size());
    QVERIFY(held == expected);
    for (gu::frmPayrollRun* w : windows) {
        Activate(w);
        QCOMPARE(w->employees().size(), stored.size());
    }
    QCOMPARE(fx.messages.missing(), 0);
}

GU_TEST_CLASS(tst_frmPayrollRunRegister)
#include "tst_frmpayrollrun_register.moc"
