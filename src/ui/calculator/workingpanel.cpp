#include "ui/calculator/workingpanel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace gu {

WorkingPanel::WorkingPanel(QWidget* parent) : QGroupBox(QStringLiteral("Working"), parent) {
    setObjectName(QStringLiteral("fraWorking"));
    auto* layout = new QVBoxLayout(this);

    focused_ = new QCheckBox(QStringLiteral("On&ly the figure in focus"), this);
    focused_->setObjectName(QStringLiteral("chkWorkingFocus"));
    // No wider than its caption: a click beside it is no click on it.
    layout->addWidget(focused_, 0, Qt::AlignLeft);

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("txtWorking"));
    text_->setReadOnly(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text_->setAccessibleName(QStringLiteral("Working"));
    layout->addWidget(text_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    close_ = new QPushButton(QStringLiteral("Close"), this);
    close_->setObjectName(QStringLiteral("cmdWorkingClose"));
    close_->setAutoDefault(false);
    buttons->addWidget(close_);
    layout->addLayout(buttons);

    connect(focused_, &QCheckBox::toggled, this, &WorkingPanel::filterChanged);
    connect(close_, &QPushButton::clicked, this, &WorkingPanel::closeRequested);
    hide();
}

void WorkingPanel::setText(const QString& text) {
    if (text_->toPlainText() != text) text_->setPlainText(text);
}

QString WorkingPanel::text() const { return text_->toPlainText(); }

bool WorkingPanel::onlyFocusedFigure() const { return focused_->isChecked(); }

}  // namespace gu
