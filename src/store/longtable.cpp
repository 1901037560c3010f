#include "store/longtable.h"

#include "store/pagelayout.h"

#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>

namespace gu {

namespace {

// A table of thousands of rows (a run's summary) is laid out a few pages
// at a time: a document of its heading and the first rows, then one of the
// table's head and the rows that follow, and so on, each painted but for
// its last page, whose rows begin the next. Laid out in one piece, a table
// that long costs far more than its rows and holds the memory of them all.
constexpr qsizetype kLongTableRows = 400;  // a table of more rows is laid out in sheets
constexpr qsizetype kSheetRows = 240;      // the rows of one sheet: some pages

struct LongTable {
    QString start;      // up to the first row: the report's heading, the table and its head
    QString continued;  // the document's head, the table and its head: a later sheet's start
    QStringList rows;   // each "<tr>...</tr>"
    QString end;        // "</table>" and what follows
};

// The first table with a <thead> and a long body of plain rows (no table
// inside them).
bool FindLongTable(const QString& html, LongTable& table) {
    const auto find = [&html](const QString& what, qsizetype from) {
        return html.indexOf(what, from, Qt::CaseInsensitive);
    };
    const qsizetype head = find(QStringLiteral("<thead"), 0);
    if (head < 0) return false;
    const qsizetype open = html.lastIndexOf(QStringLiteral("<table"), head, Qt::CaseInsensitive);
    const qsizetype headEnd = find(QStringLiteral("</thead>"), head);
    const qsizetype body = find(QStringLiteral("<body"), 0);
    if (open < 0 || headEnd < 0 || body < 0 || body > open) return false;
    const qsizetype bodyEnd = html.indexOf(u'>', body) + 1;
    const qsizetype rowsStart = headEnd + 8;
    const qsizetype close = find(QStringLiteral("</table>"), rowsStart);
    const qsizetype inner = find(QStringLiteral("<table"), rowsStart);
    if (close < 0 || (inner >= 0 && inner < close)) return false;
    QStringList rows;
    for (qsizetype at = find(QStringLiteral("<tr"), rowsStart); at >= 0 && at < close;) {
        qsizetype next = find(QStringLiteral("<tr"), at + 3);
        if (next < 0 || next > close) next = close;
        rows.push_back(html.mid(at, next - at));
        at = next;
    }
    if (rows.size() <= kLongTableRows) return false;
    table.start = html.left(find(QStringLiteral("<tr"), rowsStart));
    table.continued = html.left(bodyEnd) + html.mid(open, rowsStart - open);
    table.rows = std::move(rows);
    table.end = html.mid(close);
    return true;
}

// The table of a document that holds the long table's rows: the longest
// with heading rows.
QTextTable* RowsTable(QTextDocument& document) {
    std::vector<QTextTable*> tables;
    CollectTables(document.rootFrame(), tables);
    QTextTable* longest = nullptr;
    for (QTextTable* table : tables)
        if (table->format().headerRowCount() > 0 && (!longest || table->rows() > longest->rows())) longest = table;
    return longest;
}

// The columns of one sheet would take the widths of its own rows: every
// sheet takes those of a table of the rows that are the longest in some
// column (the totals among them), as the table laid out whole would. The
// widths go into the head's cells, the last column taking what is left.
void FixColumns(const PageLayout& painter, LongTable& table) {
    // Not shared: the parts are laid out in several threads at once.
    const QRegularExpression cell(QStringLiteral("<t[dh][^>]*>(.*?)</t[dh]>"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    std::vector<qsizetype> longest;  // per column, the row and its length
    std::vector<qsizetype> length;
    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        std::size_t column = 0;
        for (auto it = cell.globalMatch(table.rows[r]); it.hasNext(); ++column) {
            const qsizetype n = it.next().captured(1).remove(tag).size();
            if (column >= longest.size()) {
                longest.push_back(r);
                length.push_back(n);
            } else if (n > length[column]) {
                longest[column] = r;
                length[column] = n;
            }
        }
    }
    std::vector<qsizetype> rows(longest);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QString probe = table.start;
    for (qsizetype r : rows) probe += table.rows[r];
    probe += table.end;
    int pages = 0;
    const std::unique_ptr<QTextDocument> document = painter.layOut(probe, pages);
    QTextTable* laidOut = RowsTable(*document);
    if (!laidOut || laidOut->columns() < 2) return;
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    std::vector<qreal> left;
    for (int c = 0; c < laidOut->columns(); ++c)
        left.push_back(layout->blockBoundingRect(laidOut->cellAt(0, c).firstCursorPosition().block()).left());
    // The head's cells, in the start and in the sheets that continue it.
    const QRegularExpression headCell(QStringLiteral("<th\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression width(QStringLiteral("\\swidth\\s*=\\s*\"[^\"]*\""),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto fixed = [&](QString html) {
        const qsizetype head = html.indexOf(QStringLiteral("<thead"), 0, Qt::CaseInsensitive);
        if (head < 0) return html;
        QString out = html.left(head);
        qsizetype at = head;
        int column = 0;
        for (auto it = headCell.globalMatch(html, head); it.hasNext(); ++column) {
            const QRegularExpressionMatch m = it.next();
            out += html.mid(at, m.capturedStart() - at);
            QString open = m.captured(0);
            open.remove(width);
            if (column + 1 < static_cast<int>(left.size()))
                open.insert(3, QStringLiteral(" width=\"%1\"")
                                   .arg(qRound(painter.layoutUnits(left[column + 1] - left[column]))));
            out += open;
            at = m.capturedEnd();
        }
        return out + html.mid(at);
    };
    table.start = fixed(table.start);
    table.continued = fixed(table.continued);
}

}  // namespace

void LayOutPart(const PageLayout& painter, const QString& html, const ReportSheet& sheet) {
    LongTable table;
    int pages = 0;
    if (!FindLongTable(html, table)) {
        const std::unique_ptr<QTextDocument> document = painter.layOut(html, pages);
        sheet(*document, 1, pages);
        return;
    }
    FixColumns(painter, table);
    const QString closing = QStringLiteral("</table>\n</body>\n</html>\n");
    for (qsizetype from = 0; from < table.rows.size();) {
        const qsizetype to = std::min(table.rows.size(), from + kSheetRows);
        QString text = from == 0 ? table.start : table.continued;
        for (qsizetype r = from; r < to; ++r) text += table.rows[r];
        text += to == table.rows.size() ? table.end : closing;
        const std::unique_ptr<QTextDocument> document = painter.layOut(text, pages);
        // The rows that begin on the sheet's last page begin the next sheet.
        qsizetype next = to;
        if (to < table.rows.size() && pages > 1) {
            if (QTextTable* rows = RowsTable(*document)) {
                const int heading = rows->format().headerRowCount();
                const qreal lastPage = (pages - 1) * document->pageSize().height();
                QAbstractTextDocumentLayout* layout = document->documentLayout();
                for (int r = heading; r < rows->rows(); ++r) {
                    const QTextBlock block = rows->cellAt(r, 0).firstCursorPosition().block();
                    if (layout->blockBoundingRect(block).top() >= lastPage) {
                        if (r > heading) next = from + (r - heading);
                        break;
                    }
                }
            }
        }
        sheet(*document, 1, next < to ? pages - 1 : pages);
        from = next;
    }
}

}  // namespace gu
