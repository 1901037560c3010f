#pragma once
// Helpers for window tests (Qt Test, offscreen):
//
//   gu::test::UiFixture fx;                       // temp stores + state + recorder + context
//   frmLoans window(fx.context);
//   QVERIFY(gu::test::showActive(&window));       // focus works only in the active window
//   gu::test::typeInto(&window, "numIntRate", "55");   // focus, select all, type, leave
//   QCOMPARE(fx.messages.count(), 1);             // after fx.messages.expect()
//   gu::test::press(&window, "cmdCalculate");
//   QCOMPARE(gu::test::textOf(&window, "numMonRePay"), QString("965.02"));
//   GU_CHILD(gu::NumberField, rate, &window, "numIntRate");   // a typed pointer, or the test stops
//
// Helpers that take a root and a name record a test failure naming the
// missing control and then do nothing, so a wrong name never crashes a test.

#include <QString>
#include <QTest>

class QAbstractButton;
class QAction;
class QObject;
class QWidget;

namespace gu::test {

// "no QPushButton named "cmdOk" under frmAnnual"
QString MissingChild(const QObject* root, const QString& name, const char* typeName);

// The child of that objectName and type, or null.
template <class T = QWidget>
T* child(const QObject* root, const QString& name) {
    return root ? root->findChild<T*>(name) : nullptr;
}

// As child(), but a missing child fails the running test.
template <class T = QWidget>
T* need(const QObject* root, const QString& name) {
    T* found = child<T>(root, name);
    if (found == nullptr)
        QTest::qFail(qPrintable(MissingChild(root, name, T::staticMetaObject.className())), __FILE__, __LINE__);
    return found;
}

// Shows a top-level window and waits until it is the active window.
bool showActive(QWidget* window);

// Gives the field the focus (activating its window), selects all its text
// and types `text` key by key; the focus stays in the field.
void typeKeys(QWidget* field, const QString& text);
// typeKeys, then leave(): the field's lost-focus handling runs.
void typeInto(QWidget* field, const QString& text);
void typeInto(const QObject* root, const QString& name, const QString& text);
// Takes the focus from the field without giving it to another control.
void leave(QWidget* field);
void leave(const QObject* root, const QString& name);
// Gives the field the focus (activating its window).
void focus(QWidget* field);

// A left click on the button (nothing happens when it is disabled, as for a user).
void press(QAbstractButton* button);
void press(const QObject* root, const QString& name);

// What a control shows: a line edit's displayed text (so a blank date reads
// "__/__/____"), a label's or button's text, a group box's title.
QString textOf(const QWidget* control);
QString textOf(const QObject* root, const QString& name);

// Deletes the windows that were closed (deleteLater) and lets what their
// going sets off run.
void deleteClosedWindows();

// A menu command of a window (QAction by objectName); trigger() runs it
// when it is enabled.
QAction* action(const QObject* root, const QString& name);
void trigger(const QObject* root, const QString& name);

// A file of an .xlsx workbook (a zip archive) as text, through unzip.
QString WorkbookPart(const QString& path, const QString& part);

}  // namespace gu::test

// Declares `Type* var` for the child `name` of `root`; stops the test with a
// clear message when there is none.
#define GU_CHILD(Type, var, root, name)                        \
    Type* var = ::gu::test::child<Type>((root), (name));       \
    QVERIFY2(var != nullptr,                                   \
             qPrintable(::gu::test::MissingChild((root), (name), Type::staticMetaObject.className())))
