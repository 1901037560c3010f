#pragma once
// The Working panel of a calculator window: the steps that produced the
// window's figures, as read-only text that can be selected and copied, all
// of them or (chkWorkingFocus "On&ly the figure in focus") those of the
// figure whose result field last had the focus. The window fills it and
// places it beside its results (CalculatorWindow); the panel only reports
// the user's choices.
//
// Controls: fraWorking (this, titled "Working"), chkWorkingFocus, the text
// txtWorking, and cmdWorkingClose "Close" (Escape closes it too).

#include <QGroupBox>

class QCheckBox;
class QTextEdit;
class QPushButton;

namespace gu {

class WorkingPanel : public QGroupBox {
    Q_OBJECT

public:
    // Starts hidden.
    explicit WorkingPanel(QWidget* parent = nullptr);

    // Shows `text`, a step's line wrapped under its own first word; the
    // same text again keeps the reader's place in it.
    void setText(const QString& text);
    QString text() const;
    bool onlyFocusedFigure() const;

    QTextEdit* textView() const { return text_; }
    QPushButton* closeButton() const { return close_; }

signals:
    void filterChanged();
    void closeRequested();

private:
    QCheckBox* focused_ = nullptr;
    QTextEdit* text_ = nullptr;
    QPushButton* close_ = nullptr;
};

}  // namespace gu
