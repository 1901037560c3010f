#include "ui/calculator/workingpanel.h"

#include "core/common/working.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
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

    text_ = new QTextEdit(this);
    text_->setObjectName(QStringLiteral("txtWorking"));
    text_->setReadOnly(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setLineWrapMode(QTextEdit::WidgetWidth);
    text_->setAcceptRichText(false);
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
    if (text_->toPlainText() == text) return;
    // Spaces inside an amount show as non-breaking ones, which the document
    // gives back (and copies) as plain spaces.
    const QString shown = QString::fromStdString(WithAmountsKeptTogether(text.toStdString(), "\u00A0"));
    text_->setPlainText(shown);
    // An indented line that wraps goes on under its text, not under the
    // figure's name, which shows bold: the text stays as it was given, for
    // a copy of it.
    QTextDocument* document = text_->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString line = block.text();
        qsizetype indent = 0;
        while (indent < line.size() && line[indent] == ' ') ++indent;
        if (indent == 0) {
            if (!line.endsWith(':')) continue;  // a sentence of the panel's own
            // A figure's name, in bold as on paper.
            QTextCursor name(block);
            name.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            QTextCharFormat bold;
            bold.setFontWeight(QFont::Bold);
            name.mergeCharFormat(bold);
            continue;
        }
        const qreal width = text_->fontMetrics().horizontalAdvance(line.left(indent));
        QTextBlockFormat format = block.blockFormat();
        format.setLeftMargin(width);
        format.setTextIndent(-width);
        QTextCursor(block).setBlockFormat(format);
    }
}

QString WorkingPanel::text() const { return text_->toPlainText(); }

bool WorkingPanel::onlyFocusedFigure() const { return focused_->isChecked(); }

}  // namespace gu
