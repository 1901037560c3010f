/*
 * Turns the HTML of the manual's Markdown into a whole page in a fixed order: AnchorHeadings gives
 * every heading a unique id, takes the first h1 as title and lists h2 and h3 headings; Figures
 * wraps lone pictures and gathers every img src; Contents is inserted before the first h2; and
 * KeepAmountsTogether rewrites the result's text before the document skeleton goes round it.
 * KeepAmountsTogether splits the HTML at tags and changes only the text between them, never tags
 * or text inside pre or code.
 */
#include "manualhtml.h"

#include <QRegularExpression>
#include <QSet>

namespace gu::tools {

namespace {

constexpr QChar kNoBreak(0x00A0);

// Entities are kept; Anchor turns them into hyphens.
QString PlainText(QString html) { return html.remove(QRegularExpression("<[^>]*>")).trimmed(); }

// "The loan buster" -> "the-loan-buster"; a second heading of the same text
// gets "-2".
QString Anchor(const QString& text, QSet<QString>& taken) {
    // Each run of other characters becomes one hyphen: "Tax: 2012/13" gives "tax-2012-13".
    QString anchor = text.toLower().replace(QRegularExpression("&[a-z]+;|[^a-z0-9]+"), "-");
    anchor.remove(QRegularExpression("^-+|-+$"));
    // A heading of no letters or digits still gets an id, and repeats become "section-2" and on.
    if (anchor.isEmpty()) anchor = "section";
    QString unique = anchor;
    // A third "Loans" heading tries "loans-2", then takes "loans-3".
    for (int n = 2; taken.contains(unique); ++n) unique = anchor + '-' + QString::number(n);
    taken.insert(unique);
    return unique;
}

struct Heading {
    int level;
    QString anchor;
    QString text;
};

// Every heading given its anchor; the h2 and h3 headings listed.
QString AnchorHeadings(const QString& body, QList<Heading>& listed, QString& title) {
    // The backreference ends a heading only at its own level's closing tag; headings with
    // attributes are not matched.
    static const QRegularExpression heading("<h([1-6])>(.*?)</h\\1>");
    // Taken from the start so no heading gets the id Contents gives its own heading: a heading
    // "Contents" becomes "contents-2".
    QSet<QString> taken{"contents"};
    QString out;
    qsizetype done = 0;
    for (auto it = heading.globalMatch(body); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int level = m.captured(1).toInt();
        const QString text = PlainText(m.captured(2));
        if (level == 1 && title.isEmpty()) title = text;
        const QString anchor = Anchor(text, taken);
        if (level == 2 || level == 3) listed.append({level, anchor, text});
        // The text between headings is copied unchanged; done marks the end of the last heading
        // written.
        out += body.mid(done, m.capturedStart() - done);
        // The inner HTML, not its plain text, is kept, so markup inside a heading survives.
        out += QString("<h%1 id=\"%2\">%3</h%1>").arg(level).arg(anchor, m.captured(2));
        done = m.capturedEnd();
    }
    return out + body.mid(done);
}

// The contents: the sections and, under each, its subsections, each a
// link the typesetter follows to its page number.
QString Contents(const QList<Heading>& headings) {
    QString html = "<nav class=\"contents\">\n<h2 id=\"contents\">Contents</h2>\n<ul>\n";
    bool inSection = false, inSubsections = false;
    for (const Heading& h : headings) {
        const QString link = QString("<a href=\"#%1\">%2</a>").arg(h.anchor, h.text);
        // An h2 closes any open subsection list and section item before opening its own.
        if (h.level == 2) {
            if (inSubsections) html += "</ul>";
            if (inSection) html += "</li>\n";
            html += "<li class=\"section\">" + link;
            inSection = true;
            inSubsections = false;
        } else {
            if (!inSubsections) html += "\n<ul>\n";
            html += "<li>" + link + "</li>\n";
            inSubsections = true;
        }
    }
    if (inSubsections) html += "</ul>";
    if (inSection) html += "</li>\n";
    return html + "</ul>\n</nav>\n";
}

// A paragraph holding only a picture becomes a figure captioned with the
// picture's description.
QString Figures(const QString& body, QStringList& pictures) {
    // Only a paragraph of exactly one img with src and alt matches; a title is dropped and the alt
    // doubles as caption.
    static const QRegularExpression alone("<p><img src=\"([^\"]*)\" alt=\"([^\"]*)\"(?: title=\"[^\"]*\")? /></p>");
    QString out = body;
    out.replace(alone, "<figure><img src=\"\\1\" alt=\"\\2\" /><figcaption>\\2</figcaption></figure>");
    static const QRegularExpression source("<img src=\"([^\"]*)\"");
    // Read after the replacement, so pictures inside and outside figures are all listed in page
    // order.
    for (auto it = source.globalMatch(out); it.hasNext();) pictures << it.next().captured(1);
    return out;
}

}  // namespace

QString KeepAmountsTogether(const QString& html) {
    static const QRegularExpression tag("<[^>]*>");
    static const QRegularExpression opensVerbatim("^<(pre|code)\\b");
    static const QRegularExpression closesVerbatim("^</(pre|code)>");
    static const QRegularExpression breakable[] = {
        QRegularExpression("(?<=\\d)[ \n](?=\\d{3}(?!\\d))"),    // 1 282 524.58
        QRegularExpression("\\bR[ \n](?=\\d)"),                  // R 20 000
        QRegularExpression("(?<=\\d)[ \n](?=%|c/km\\b|km\\b)"),  // 10 %, 300.2 c/km, 15 000 km
    };
    auto together = [](QString text) {
        for (const QRegularExpression& space : breakable) {
            for (qsizetype at = 0;;) {
                const QRegularExpressionMatch m = space.match(text, at);
                if (!m.hasMatch()) break;
                // Lookarounds take no width, so the space or newline is always the match's last
                // character; "1 282 524.58" gets both spaces replaced.
                const qsizetype blank = m.capturedEnd() - 1;
                text[blank] = kNoBreak;
                at = blank + 1;
            }
        }
        return text;
    };

    QString out;
    // A count, not a flag, so nested pre and code stay verbatim until the outer one closes.
    int verbatim = 0;
    qsizetype done = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString text = html.mid(done, m.capturedStart() - done);
        out += verbatim > 0 ? text : together(text);
        const QString t = m.captured();
        if (opensVerbatim.match(t).hasMatch()) ++verbatim;
        // A stray closing tag never takes the count below zero.
        if (closesVerbatim.match(t).hasMatch() && verbatim > 0) --verbatim;
        out += t;
        done = m.capturedEnd();
    }
    const QString rest = html.mid(done);
    return out + (verbatim > 0 ? rest : together(rest));
}

ManualPage MakeManualPage(const QString& body) {
    ManualPage page;
    QList<Heading> headings;
    QString html = AnchorHeadings(body, headings, page.title);
    html = Figures(html, page.pictures);
    // Every h2 now has an id, so "<h2 " finds the first one; with none, the contents go at the
    // end.
    const qsizetype firstSection = html.indexOf("<h2 ");
    html.insert(firstSection < 0 ? html.size() : firstSection, Contents(headings));
    page.html = QString(
                    "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                    "<meta name=\"generator\" content=\"Grossup 2013\">\n</head>\n<body>\n%2</body>\n</html>\n")
                    .arg(page.title, KeepAmountsTogether(html));
    return page;
}

}  // namespace gu::tools
