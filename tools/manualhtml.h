#pragma once
// The user manual as the HTML page the typesetter turns into
// GU2013Help.pdf: the Markdown's HTML (from cmark-gfm) given a document
// title, an anchor on every heading, a linked table of contents, its
// pictures as figures with captions, and amounts that never break across
// a line.

#include <QString>
#include <QStringList>

namespace gu::tools {

struct ManualPage {
    QString html;          // the whole document
    QString title;         // the first heading's text
    QStringList pictures;  // the src of every picture, in order
};

// `body` is the HTML of the manual's Markdown; its first <h1> gives the
// title, and the table of contents (its h2 and h3 headings) stands before
// its first <h2>.
ManualPage MakeManualPage(const QString& body);

// Amounts kept on one line: a non-breaking space as the thousands
// separator ("1 282 524.58"), after "R" before a figure and before "%",
// "km" and "c/km". Text inside <pre> and <code> is left as it is.
QString KeepAmountsTogether(const QString& html);

}  // namespace gu::tools
