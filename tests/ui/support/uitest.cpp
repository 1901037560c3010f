/*
 * Drives Qt widgets as a user would, for the window tests: child lookups by objectName feed focus,
 * typing, clicks, reading of shown text and menu triggers. The overloads taking a root and a name
 * go through need(), which records a test failure and returns null, and each then does nothing
 * with that null. Typing relies on focus(), which activates the field's window first because
 * keyboard focus lands only in the active window; typeInto then clears the focus so the field's
 * own leaving checks run. deleteClosedWindows and WorkbookPart handle what a window leaves behind:
 * deferred deletions and an exported workbook file.
 */
#include "uitest.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QWidget>

namespace gu::test {

QString MissingChild(const QObject* root, const QString& name, const char* typeName) {
    // A root without an objectName is named by its class name, so the failure message still says
    // where the search was made.
    const QString where = root == nullptr ? QStringLiteral("(no window)")
                          : root->objectName().isEmpty() ? QString::fromLatin1(root->metaObject()->className())
                                                         : root->objectName();
    return QStringLiteral("no %1 named \"%2\" under %3").arg(QString::fromLatin1(typeName), name, where);
}

bool showActive(QWidget* window) {
    window->show();
    window->activateWindow();
    // Returns false if the wait times out; focus() does not use this result and checks hasFocus on
    // the field instead.
    return QTest::qWaitForWindowActive(window);
}

void focus(QWidget* field) {
    QWidget* window = field->window();
    if (!window->isActiveWindow()) showActive(window);
    field->setFocus(Qt::OtherFocusReason);
    // A field that refuses the focus would swallow no keys, so the test is failed here rather than
    // left to compare an unchanged text later.
    if (!field->hasFocus())
        QTest::qFail(qPrintable(QStringLiteral("\"%1\" cannot take the focus").arg(field->objectName())), __FILE__,
                     __LINE__);
}

void typeKeys(QWidget* field, const QString& text) {
    focus(field);
    // Selecting all first makes the typed text replace what the line edit held; other widgets get
    // the keys wherever their cursor is.
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
    QTest::keyClicks(field, text);
}

void typeInto(QWidget* field, const QString& text) {
    typeKeys(field, text);
    leave(field);
}

void typeInto(const QObject* root, const QString& name, const QString& text) {
    if (QWidget* field = need<QWidget>(root, name)) typeInto(field, text);
}

void leave(QWidget* field) {
    if (field->hasFocus()) field->clearFocus();
}

void leave(const QObject* root, const QString& name) {
    if (QWidget* field = need<QWidget>(root, name)) leave(field);
}

void press(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

void press(const QObject* root, const QString& name) {
    if (QAbstractButton* button = need<QAbstractButton>(root, name)) press(button);
}

QString textOf(const QWidget* control) {
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->displayText();
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (auto* box = qobject_cast<const QGroupBox*>(control)) return box->title();
    return control ? control->windowTitle() : QString();
}

QString textOf(const QObject* root, const QString& name) {
    const QWidget* control = need<QWidget>(root, name);
    return control ? textOf(control) : QString();
}

QAction* action(const QObject* root, const QString& name) { return need<QAction>(root, name); }

void trigger(const QObject* root, const QString& name) {
    // A disabled action is left alone, as a greyed menu item would be; a missing one has already
    // failed the test inside need().
    if (QAction* a = action(root, name); a && a->isEnabled()) a->trigger();
}

void deleteClosedWindows() {
    // Deferred deletions are flushed, then pending events run, which can post further deleteLater
    // calls, hence the second flush.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString WorkbookPart(const QString& path, const QString& part) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, part});
    // Waits up to 10 seconds; a timeout returns a marker text so the comparing test fails with
    // readable output. unzip -p writes only the named member to standard output.
    if (!unzip.waitForFinished(10000)) return QStringLiteral("<unzip did not finish>");
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

}  // namespace gu::test
