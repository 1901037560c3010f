#include "store/reportpainter.h"

#include "store/reportengine.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QTextBlock>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <cmath>

namespace gu {

namespace {

// The tables of a frame and of everything in it, outer ones first.
void CollectTables(QTextFrame* frame, std::vector<QTextTable*>& tables) {
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) tables.push_back(table);
        CollectTables(child, tables);
    }
}

bool OnOnePage(const QRectF& part, qreal pageHeight) {
    // Page n holds the layout's y from (n - 1) x height up to n x height.
    return std::floor(part.top() / pageHeight) == std::floor((part.bottom() - 1) / pageHeight);
}

// Qt's layout breaks a page wherever it is full, and its HTML knows no
// "page-break-inside: avoid": a table of one cell holds what belongs
// together (a heading and its picture, a car and its figures) and starts on
// the next page when the page's end would cut it, unless it is taller than
// a page and would be cut there too. (A table's heading rows need no help:
// the layout never leaves them alone at a page's foot.) The document must
// be laid out on its pages already.
void KeepTablesTogether(QTextDocument& document) {
    const qreal pageHeight = document.pageSize().height();
    if (!(pageHeight > 0)) return;
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    std::vector<QTextTable*> tables;
    CollectTables(document.rootFrame(), tables);
    for (QTextTable* table : tables) {
        if (table->rows() != 1 || table->columns() != 1) continue;
        // Laid out to its end first: a table moved above moves everything below.
        layout.documentSize();
        if (OnOnePage(layout.frameBoundingRect(table), pageHeight)) continue;
        const QTextTableFormat asWas = table->format();
        QTextTableFormat moved = asWas;
        moved.setPageBreakPolicy(asWas.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        table->setFormat(moved);
        layout.documentSize();
        if (!OnOnePage(layout.frameBoundingRect(table), pageHeight)) table->setFormat(asWas);
    }
}

// A printer's pages, for laying documents out on them: its measures, the
// page's size and the margins.
class PageLayout {
public:
    PageLayout(QPaintDevice* device, QSizeF body, qreal margin, int dpi)
        : device_(device), body_(body), margin_(margin), dpi_(dpi) {}

    // A document of the HTML laid out on the pages. Set up before the HTML
    // goes in, it is laid out once, as it is read, not once as read and
    // again for the printer.
    std::unique_ptr<QTextDocument> layOut(const QString& html, int& pages) const {
        auto document = std::make_unique<QTextDocument>();
        document->documentLayout()->setPaintDevice(device_);
        document->setPageSize(body_);
        document->setDocumentMargin(margin_);
        document->setHtml(html);
        KeepTablesTogether(*document);
        pages = document->pageCount();
        return document;
    }

    // A length the layout reports on the device in the layout's own units.
    qreal layoutUnits(qreal deviceLength) const { return deviceLength * dpi_ / device_->logicalDpiX(); }

private:
    QPaintDevice* device_;
    QSizeF body_;
    qreal margin_;
    int dpi_;
};

// The measures of a device and nothing else: the printer's, for laying
// documents out in threads of their own while the printer paints in its
// own. A layout asks its device for no more than these.
class DeviceMeasures final : public QPaintDevice {
public:
    explicit DeviceMeasures(const QPaintDevice& device)
        : type_(device.devType()),
          width_(device.width()),
          height_(device.height()),
          widthMM_(device.widthMM()),
          heightMM_(device.heightMM()),
          colors_(device.colorCount()),
          depth_(device.depth()),
          dpiX_(device.logicalDpiX()),
          dpiY_(device.logicalDpiY()),
          physicalDpiX_(device.physicalDpiX()),
          physicalDpiY_(device.physicalDpiY()),
          ratio_(device.devicePixelRatio()) {}

    int devType() const override { return type_; }
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth: return width_;
            case PdmHeight: return height_;
            case PdmWidthMM: return widthMM_;
            case PdmHeightMM: return heightMM_;
            case PdmNumColors: return colors_;
            case PdmDepth: return depth_;
            case PdmDpiX: return dpiX_;
            case PdmDpiY: return dpiY_;
            case PdmPhysicalDpiX: return physicalDpiX_;
            case PdmPhysicalDpiY: return physicalDpiY_;
            case PdmDevicePixelRatio: return qRound(ratio_);
            case PdmDevicePixelRatioScaled: return qRound(ratio_ * devicePixelRatioFScale());
        }
        return 0;
    }

private:
    int type_, width_, height_, widthMM_, heightMM_, colors_, depth_, dpiX_, dpiY_, physicalDpiX_, physicalDpiY_;
    qreal ratio_;
};

// One print on one printer: documents laid out on its pages, and pages
// painted with their numbers, "n / N" over the whole print.
class PagePainter {
public:
    explicit PagePainter(QPrinter& printer) : printer_(printer) {}

    bool begin(const QString& title, std::string& error) {
        // Named before printing begins: a PDF file takes it as its title.
        printer_.setDocName(title);
        if (!painter_.begin(&printer_)) {
            const QString where =
                printer_.outputFormat() == QPrinter::PdfFormat ? printer_.outputFileName() : printer_.printerName();
            error = "Printing could not begin on " +
                    (where.isEmpty() ? std::string("the printer") : where.toStdString()) + ".";
            return false;
        }
        // Pictures (the charts) go to paper as they are: Qt's PDF writer, and
        // so the printer, would otherwise store them as JPEG, blurring thin
        // lines and small text. Scaled down on a preview's page, they stay smooth.
        painter_.setRenderHints(QPainter::LosslessImageRendering | QPainter::SmoothPixmapTransform);
        body_ = QRectF(0, 0, printer_.width(), printer_.height());
        // Margins of 2 cm, given in the layout's own units (it scales them
        // to the device).
        dpi_ = ReportPixelsPerInch();
        margin_ = 2.0 / 2.54 * dpi_;
        deviceMargin_ = margin_ * painter_.device()->logicalDpiY() / dpi_;
        from_ = printer_.fromPage() > 0 ? printer_.fromPage() : 1;
        to_ = printer_.toPage() > 0 ? printer_.toPage() : INT_MAX;
        return true;
    }

    // The document laid out afresh for the printer's resolution; its pages.
    int layOut(QTextDocument& document) {
        document.documentLayout()->setPaintDevice(painter_.device());
        QTextFrameFormat frame = document.rootFrame()->frameFormat();
        frame.setMargin(margin_);
        document.rootFrame()->setFrameFormat(frame);
        document.setPageSize(body_.size());
        KeepTablesTogether(document);
        return document.pageCount();
    }

    // The printer's pages, to lay documents out on; `device` stands for
    // the printer (its measures, for another thread).
    PageLayout pages(QPaintDevice* device = nullptr) {
        return PageLayout(device ? device : painter_.device(), body_.size(), margin_, dpi_);
    }
    QPaintDevice* device() { return painter_.device(); }

    // Whether page `number` of the print is one the printer was asked for.
    bool wanted(int number) const { return number >= from_ && number <= to_; }

    // Page `page` of the laid-out document as page `number` of `total`.
    void paintPage(QTextDocument& document, int page, int number, int total) {
        if (painted_) printer_.newPage();
        painted_ = true;
        painter_.save();
        painter_.translate(0, -(page - 1) * body_.height());
        const QRectF view(0, (page - 1) * body_.height(), body_.width(), body_.height());
        painter_.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter_, context);
        if (total > 1) {
            QFont numberFont = document.defaultFont();
            numberFont.setPointSizeF(kReportSmallPrint);
            painter_.setClipping(false);
            painter_.setFont(QFont(numberFont, painter_.device()));
            const QString text = QStringLiteral("%1 / %2").arg(number).arg(total);
            const QRectF footer(view.left(), view.bottom() - deviceMargin_, view.width() - deviceMargin_,
                                deviceMargin_ / 2);
            painter_.drawText(footer, Qt::AlignRight | Qt::AlignBottom, text);
        }
        painter_.restore();
    }

    bool end(std::string& error) {
        if (!painter_.end()) {
            error = "Printing did not finish.";
            return false;
        }
        return true;
    }

    // Stops the print: a printer drops the job; the half of a PDF file goes
    // (what the file held before was gone when printing began).
    void abort() {
        printer_.abort();
        painter_.end();
        if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty())
            QFile::remove(printer_.outputFileName());
    }

private:
    QPrinter& printer_;
    QPainter painter_;
    QRectF body_;
    int dpi_ = 96;
    qreal margin_ = 0;
    qreal deviceMargin_ = 0;
    int from_ = 1;
    int to_ = INT_MAX;
    bool painted_ = false;
};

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

// Lays out the part `html` and hands each document made of it to `sheet`
// with the pages of it to paint, first to last.
template <typename Sheet>
void LayOutPart(const PageLayout& painter, const QString& html, Sheet&& sheet) {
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

QString TitleOf(const QString& html) {
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = title.match(html);
    if (!m.hasMatch()) return {};
    // Its entities read as the document reads them.
    QTextDocument head;
    head.setHtml(QStringLiteral("<html><head><title>") + m.captured(1) + QStringLiteral("</title></head></html>"));
    return ReportTitle(head);
}

}  // namespace

// ---------------------------------------------------------------- run

void ReportRun::add(const std::string& html) {
    const QString text = QString::fromStdString(html);
    title_ = TitleOf(text);
    parts_.push_back(qCompress(text.toUtf8()));
    parts_.back().squeeze();
}

void ReportRun::addPages(const std::string& bodyHtml) {
    std::string html = "<html><body>" + bodyHtml + "</body></html>";
    // A document of its own begins a page already.
    static const std::string pageBreak = "page-break-before: always;";
    if (const std::size_t at = html.find(pageBreak); at != std::string::npos) html.erase(at, pageBreak.size());
    parts_.push_back(qCompress(QString::fromStdString(html).toUtf8()));
    parts_.back().squeeze();
}

QString ReportRun::html(std::size_t i) const { return QString::fromUtf8(qUncompress(parts_[i])); }

std::unique_ptr<QTextDocument> ReportRun::document(std::size_t i) const {
    auto document = std::make_unique<QTextDocument>();
    document->setHtml(html(i));
    return document;
}

std::unique_ptr<QTextDocument> RunDocument(const ReportRun& run) {
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    for (std::size_t i = 0; i < run.size(); ++i) {
        const std::unique_ptr<QTextDocument> part = run.document(i);
        if (i == 0) {
            // The first part's page setup (its default font, margins) is the document's.
            document->setDefaultFont(part->defaultFont());
            document->setDefaultStyleSheet(part->defaultStyleSheet());
        } else {
            // Each part begins on a page of its own.
            cursor.movePosition(QTextCursor::End);
            QTextBlockFormat pageBreak;
            pageBreak.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.insertBlock(pageBreak, QTextCharFormat());
        }
        cursor.movePosition(QTextCursor::End);
        cursor.insertFragment(QTextDocumentFragment(part.get()));
    }
    document->setMetaInformation(QTextDocument::DocumentTitle, run.title());
    return document;
}

// ---------------------------------------------------------------- painting

bool PaintReport(const QTextDocument& source, QPrinter& printer, std::string& error) {
    PagePainter painter(printer);
    if (!painter.begin(ReportTitle(source), error)) return false;
    // On a copy, so that a preview can paint the same document again.
    std::unique_ptr<QTextDocument> document(source.clone());
    const int pages = painter.layOut(*document);
    for (int page = 1; page <= pages; ++page)
        if (painter.wanted(page)) painter.paintPage(*document, page, page, pages);
    return painter.end(error);
}

namespace {

// From this many parts on, the first pass lays them out in threads.
constexpr std::size_t kThreadedParts = 64;

// The pages of every part, laid out on `pages` (the measures of the
// printer). A long run is laid out in a few threads at once, the longest
// part (the last, a run's summary) first; `stopped` is asked, in this
// thread, how far it has come. False when it said stop.
bool CountPages(const ReportRun& run, const PageLayout& pages, std::vector<int>& counts,
                const std::function<bool(std::size_t done)>& stopped) {
    counts.assign(run.size(), 0);
    const auto count = [&](std::size_t i) {
        int n = 0;
        LayOutPart(pages, run.html(i), [&n](QTextDocument&, int first, int last) { n += last - first + 1; });
        counts[i] = n;
    };
    const unsigned threads = std::min(4u, std::max(1u, std::thread::hardware_concurrency()));
    if (run.size() < kThreadedParts || threads < 2) {
        for (std::size_t i = 0; i < run.size(); ++i) {
            count(i);
            if (stopped(i + 1)) return false;
        }
        return true;
    }
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable progressed;
    const auto work = [&] {
        for (std::size_t k; !stop && (k = next++) < run.size();) {
            count(k == 0 ? run.size() - 1 : k - 1);
            ++done;
            progressed.notify_one();
        }
    };
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) workers.emplace_back(work);
    std::size_t told = 0;
    while (told < run.size()) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            progressed.wait_for(lock, std::chrono::milliseconds(50), [&] { return done > told; });
        }
        const std::size_t now = done;
        if (now > told && stopped(told = now)) {
            stop = true;
            break;
        }
    }
    for (std::thread& worker : workers) worker.join();
    return !stop;
}

}  // namespace

bool PaintReports(const ReportRun& run, QPrinter& printer, std::string& error, const ReportProgress& progress,
                  bool* cancelled) {
    if (cancelled) *cancelled = false;
    PagePainter painter(printer);
    if (!painter.begin(run.title(), error)) return false;
    const std::size_t steps = 2 * run.size();
    const auto stopped = [&](std::size_t done) {
        if (!progress || progress(done, steps)) return false;
        painter.abort();
        if (cancelled) *cancelled = true;
        error = "The print was cancelled.";
        return true;
    };
    // Each part's pages first: a footer names the whole print's.
    const DeviceMeasures measures(*painter.device());
    std::vector<int> pages;
    if (!CountPages(run, painter.pages(const_cast<DeviceMeasures*>(&measures)), pages, stopped)) return false;
    int total = 0;
    for (int n : pages) total += n;
    const PageLayout layout = painter.pages();
    int number = 0;
    for (std::size_t i = 0; i < run.size(); ++i) {
        bool any = false;
        for (int page = 1; page <= pages[i]; ++page) any = any || painter.wanted(number + page);
        if (!any) {
            number += pages[i];
        } else {
            LayOutPart(layout, run.html(i), [&](QTextDocument& document, int first, int last) {
                for (int page = first; page <= last; ++page)
                    if (painter.wanted(++number)) painter.paintPage(document, page, number, total);
            });
        }
        if (stopped(run.size() + i + 1)) return false;
    }
    return painter.end(error);
}

// ---------------------------------------------------------------- fields

std::string ReportFieldText(const std::string& text) {
    if (text.size() <= kReportFieldCharacters) return text;  // fewer bytes than the limit: fewer characters
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character begins at every byte but a UTF-8 continuation byte.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (characters == kReportFieldCharacters - 1) {
            // Is there more than one character left?
            std::size_t rest = 0;
            for (std::size_t j = i; j < text.size() && rest < 2; ++j)
                if ((static_cast<unsigned char>(text[j]) & 0xC0) != 0x80) ++rest;
            if (rest < 2) return text;
            return text.substr(0, i) + "\xE2\x80\xA6";
        }
        ++characters;
    }
    return text;
}

}  // namespace gu
