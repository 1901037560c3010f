#pragma once
// Escape in a field puts back what the field held when it took the focus:
// every amount, date and text field of a calculator window records its text
// as the focus enters and restores it on Escape, recording it afresh. The
// restored text reaches the window's case through the field's usual change
// notification. A field that holds what it took the focus with has nothing
// to put back: Escape goes on to the window.

#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;
class QWidget;

namespace gu {

class EscapeRestore : public QObject {
    Q_OBJECT

public:
    // Watches every editable line field under `window` except `ignored`.
    EscapeRestore(QWidget* window, const QList<QWidget*>& ignored = {});

    // Puts back the focused field's text; false when no watched field has
    // the focus or it holds what it held then.
    bool restoreFocused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QLineEdit> field_;  // the field that last took the focus
    QString recorded_;
};

}  // namespace gu
