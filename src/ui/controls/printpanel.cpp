/*
 * Builds a group box that starts hidden and stacks, from top to bottom, the language row, the name
 * row, a layout for extra widgets the window adds, the "working" tick box and the three buttons.
 * Each button click is passed on as a signal of its own, and edits to the name are passed on as
 * nameChanged; the panel does nothing else with them. The properties only show or hide whole rows,
 * or rename and re-caption the cancel button and the name field. The window calls showInFront,
 * then reads language, employeeName and includesWorking; nothing here hides the panel after it is
 * built.
 */
#include "ui/controls/printpanel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace gu {

namespace {

// Auto-default is turned off so that, inside a dialog, a panel button does not become the default
// that Enter presses just because it has the focus.
QPushButton* MakeButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

PrintPanel::PrintPanel(QWidget* parent) : QGroupBox(parent) {
    auto* layout = new QVBoxLayout(this);

    // The two radio buttons get a row widget of their own. That lets setLanguageOptions hide both
    // with one call, and, since they share a parent, they exclude only each other.
    languageRow_ = new QWidget(this);
    auto* languageLayout = new QHBoxLayout(languageRow_);
    languageLayout->setContentsMargins(0, 0, 0, 0);
    english_ = new QRadioButton(QStringLiteral("&English print"), languageRow_);
    english_->setObjectName(QStringLiteral("Option1"));
    // With English ticked at start, language() only returns NoLanguage if code unticks both
    // buttons.
    english_->setChecked(true);
    afrikaans_ = new QRadioButton(QStringLiteral("&Afrikaans print"), languageRow_);
    afrikaans_->setObjectName(QStringLiteral("Option2"));
    languageLayout->addWidget(english_);
    languageLayout->addWidget(afrikaans_);
    languageLayout->addStretch();
    layout->addWidget(languageRow_);

    // Label, field and note share one row widget, so setNameField shows or hides all three
    // together.
    nameRow_ = new QWidget(this);
    auto* nameLayout = new QHBoxLayout(nameRow_);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    nameLabel_ = new QLabel(QStringLiteral("Employee name :"), nameRow_);
    nameLabel_->setObjectName(QStringLiteral("lblName"));
    name_ = new QLineEdit(nameRow_);
    name_->setObjectName(QStringLiteral("Text1"));
    name_->setMaxLength(50);
    // The buddy makes an & mnemonic in a caption set through setNameCaption move the focus into
    // the name field.
    nameLabel_->setBuddy(name_);
    auto* note = new QLabel(QStringLiteral("(max.50 chrs.)"), nameRow_);
    note->setObjectName(QStringLiteral("lblNameMax"));
    nameLayout->addWidget(nameLabel_);
    nameLayout->addWidget(name_, 1);
    nameLayout->addWidget(note);
    layout->addWidget(nameRow_);

    // Widgets passed to addContent land here, below the name row and above the tick box, in the
    // order they are added.
    content_ = new QVBoxLayout;
    layout->addLayout(content_);

    includeWorking_ = new QCheckBox(QStringLiteral("Include the &working"), this);
    includeWorking_->setObjectName(QStringLiteral("chkIncludeWorking"));
    layout->addWidget(includeWorking_, 0, Qt::AlignLeft);

    auto* buttons = new QHBoxLayout;
    view_ = MakeButton("cmdVR", QStringLiteral("&View/Export report"), this);
    print_ = MakeButton("cmdPD", QStringLiteral("P&rint directly to printer"), this);
    cancel_ = MakeButton("cmdCancel", QStringLiteral("&Cancel"), this);
    buttons->addWidget(view_);
    buttons->addWidget(print_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);

    connect(view_, &QPushButton::clicked, this, &PrintPanel::viewRequested);
    connect(print_, &QPushButton::clicked, this, &PrintPanel::printRequested);
    connect(cancel_, &QPushButton::clicked, this, &PrintPanel::cancelled);
    connect(name_, &QLineEdit::textChanged, this, &PrintPanel::nameChanged);

    hide();
}

// isHidden reads the row's own flag, so this stays true while the whole panel is still hidden;
// isVisible would return false then.
bool PrintPanel::hasNameField() const { return !nameRow_->isHidden(); }
void PrintPanel::setNameField(bool shown) { nameRow_->setVisible(shown); }
QString PrintPanel::nameCaption() const { return nameLabel_->text(); }
void PrintPanel::setNameCaption(const QString& caption) { nameLabel_->setText(caption); }
QString PrintPanel::nameFieldName() const { return name_->objectName(); }
// Only the objectName changes, so findChild lookups by name find the field under its new name.
void PrintPanel::setNameFieldName(const QString& objectName) { name_->setObjectName(objectName); }
bool PrintPanel::hasLanguageOptions() const { return !languageRow_->isHidden(); }
void PrintPanel::setLanguageOptions(bool shown) { languageRow_->setVisible(shown); }
bool PrintPanel::hasCancelButton() const { return !cancel_->isHidden(); }
void PrintPanel::setCancelButton(bool shown) { cancel_->setVisible(shown); }
QString PrintPanel::cancelName() const { return cancel_->objectName(); }
void PrintPanel::setCancelName(const QString& objectName) { cancel_->setObjectName(objectName); }
QString PrintPanel::cancelCaption() const { return cancel_->text(); }
void PrintPanel::setCancelCaption(const QString& caption) { cancel_->setText(caption); }

void PrintPanel::useFinanceCancel() {
    setCancelName(QStringLiteral("cmdPrintCancel"));
    setCancelCaption(QStringLiteral("C&ancel"));
}

QString PrintPanel::employeeName() const { return name_->text(); }
void PrintPanel::setEmployeeName(const QString& name) { name_->setText(name); }

PrintPanel::Language PrintPanel::language() const {
    if (english_->isChecked()) return English;
    if (afrikaans_->isChecked()) return Afrikaans;
    return NoLanguage;
}

bool PrintPanel::includesWorking() const { return includeWorking_->isChecked(); }

void PrintPanel::addContent(QWidget* widget) { content_->addWidget(widget); }

// Raising puts the panel above sibling controls that overlap it in the window.
void PrintPanel::showInFront() {
    show();
    raise();
}

}  // namespace gu
