#include "store/reportpainter.h"

#include "store/reportengine.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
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

    // A document of the HTML laid out on the printer's pages. Set up before
    // the HTML goes in, it is laid out once, as it is read, not once as read
    // and again for the printer.
    std::unique_ptr<QTextDocument> layOut(const QString& html, int& pages) {
        auto document = std::make_unique<QTextDocument>();
        document->documentLayout()->setPaintDevice(painter_.device());
        document->setPageSize(body_.size());
        document->setDocumentMargin(margin_);
        document->setHtml(html);
        KeepTablesTogether(*document);
        pages = document->pageCount();
        return document;
    }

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

    // Stops the print: a printer drops the job, a PDF file is left unfinished.
    void abort() {
        printer_.abort();
        painter_.end();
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
}

void ReportRun::addPages(const std::string& bodyHtml) {
    std::string html = "<html><body>" + bodyHtml + "</body></html>";
    // A document of its own begins a page already.
    static const std::string pageBreak = "page-break-before: always;";
    if (const std::size_t at = html.find(pageBreak); at != std::string::npos) html.erase(at, pageBreak.size());
    parts_.push_back(qCompress(QString::fromStdString(html).toUtf8()));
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
    std::vector<int> pages(run.size(), 0);
    int total = 0;
    for (std::size_t i = 0; i < run.size(); ++i) {
        painter.layOut(run.html(i), pages[i]);
        total += pages[i];
        if (stopped(i + 1)) return false;
    }
    int number = 0;
    for (std::size_t i = 0; i < run.size(); ++i) {
        bool any = false;
        for (int page = 1; page <= pages[i]; ++page) any = any || painter.wanted(number + page);
        if (any) {
            int count = 0;
            const std::unique_ptr<QTextDocument> document = painter.layOut(run.html(i), count);
            for (int page = 1; page <= pages[i]; ++page)
                if (painter.wanted(number + page)) painter.paintPage(*document, page, number + page, total);
        }
        number += pages[i];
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
