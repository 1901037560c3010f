/*
 * Lays out HTML reports as page-sized documents and paints them page by page through a QPainter on
 * a QPrinter. PageLayout::layOut makes a fresh document on its own paint device for measuring.
 * PagePainter::begin must succeed before layOut and paintPage are used, and end or abort closes
 * the printing. KeepTablesTogether runs after each layout and moves a one-cell table that
 * straddles a page break to the next page when it then fits there.
 */
#include "store/pagelayout.h"

#include "store/reportoutput.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPrinter>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <cmath>

namespace gu {

namespace {

// Subtracting 1 keeps a part that ends exactly on a page's edge on that page: with height 1000, a
// part from 1500 to 2000 gives floor(1.5) = 1 and floor(1.999) = 1.
bool OnOnePage(const QRectF& part, qreal pageHeight) {
    // Page n holds the layout's y from (n - 1) x height up to n x height.
    return std::floor(part.top() / pageHeight) == std::floor((part.bottom() - 1) / pageHeight);
}

}  // namespace

void CollectTables(QTextFrame* frame, std::vector<QTextTable*>& tables) {
    for (QTextFrame* child : frame->childFrames()) {
        // A table is added before the tables nested inside it.
        if (auto* table = qobject_cast<QTextTable*>(child)) tables.push_back(table);
        CollectTables(child, tables);
    }
}

void KeepTablesTogether(QTextDocument& document) {
    const qreal pageHeight = document.pageSize().height();
    // Written negated so that NaN also returns, as zero and negatives do; OnOnePage divides by
    // this height.
    if (!(pageHeight > 0)) return;
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    std::vector<QTextTable*> tables;
    CollectTables(document.rootFrame(), tables);
    for (QTextTable* table : tables) {
        // Only tables of one row and one column are moved; any other table is left to break across
        // pages.
        if (table->rows() != 1 || table->columns() != 1) continue;
        // Laid out to its end first: a table moved above moves everything below.
        layout.documentSize();
        if (OnOnePage(layout.frameBoundingRect(table), pageHeight)) continue;
        const QTextTableFormat asWas = table->format();
        QTextTableFormat moved = asWas;
        // The break is added to the table's own policy, so any break it already asked for is kept.
        moved.setPageBreakPolicy(asWas.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        table->setFormat(moved);
        layout.documentSize();
        // When a fresh page cannot hold it either, the break would only leave a gap, so the format
        // is put back as it was.
        if (!OnOnePage(layout.frameBoundingRect(table), pageHeight)) table->setFormat(asWas);
    }
}

// ---------------------------------------------------------------- pages

std::unique_ptr<QTextDocument> PageLayout::layOut(const QString& html, int& pages) const {
    auto document = std::make_unique<QTextDocument>();
    // The paint device is set before the HTML is read, so lengths and fonts are measured for that
    // device rather than the screen.
    document->documentLayout()->setPaintDevice(device_);
    document->setPageSize(body_);
    document->setDocumentMargin(margin_);
    document->setHtml(html);
    KeepTablesTogether(*document);
    // Counted after KeepTablesTogether, because a moved table can add a page.
    pages = document->pageCount();
    return document;
}

// The device's measures are copied here, and metric answers from the copies, so a layout can
// measure as that device without holding it.
DeviceMeasures::DeviceMeasures(const QPaintDevice& device)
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

int DeviceMeasures::metric(PaintDeviceMetric metric) const {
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
        // metric returns int, so the ratio is rounded; the scaled form keeps fractions, so 1.5
        // becomes 1.5 times devicePixelRatioFScale().
        case PdmDevicePixelRatio: return qRound(ratio_);
        case PdmDevicePixelRatioScaled: return qRound(ratio_ * devicePixelRatioFScale());
    }
    return 0;
}

// ---------------------------------------------------------------- painting

bool PagePainter::begin(const QString& title, std::string& error) {
    // Named before printing begins: a PDF file takes it as its title.
    printer_.setDocName(title);
    // The refusal names the PDF file or the printer being written to.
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
    // 2 cm is 2 / 2.54 inches; at 96 units per inch that is about 75.6 units.
    margin_ = 2.0 / 2.54 * dpi_;
    deviceMargin_ = margin_ * painter_.device()->logicalDpiY() / dpi_;
    // A range of 0 means none was chosen, so every page from 1 on is printed.
    from_ = printer_.fromPage() > 0 ? printer_.fromPage() : 1;
    to_ = printer_.toPage() > 0 ? printer_.toPage() : INT_MAX;
    return true;
}

int PagePainter::layOut(QTextDocument& document) {
    document.documentLayout()->setPaintDevice(painter_.device());
    QTextFrameFormat frame = document.rootFrame()->frameFormat();
    frame.setMargin(margin_);
    document.rootFrame()->setFrameFormat(frame);
    document.setPageSize(body_.size());
    KeepTablesTogether(document);
    return document.pageCount();
}

void PagePainter::paintPage(QTextDocument& document, int page, int number, int total) {
    // A new page is started only between pages, so no blank sheet comes first.
    if (painted_) printer_.newPage();
    painted_ = true;
    painter_.save();
    // Shifting up by the pages above puts this page's slice of the long layout at the top of the
    // sheet, and the clip keeps the neighbouring pages out.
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
        // The font is tied to the painter's device, so its point size is sized for the printer's
        // resolution.
        painter_.setFont(QFont(numberFont, painter_.device()));
        const QString text = QStringLiteral("%1 / %2").arg(number).arg(total);
        // The number sits inside the bottom margin, right-aligned one margin in from the right
        // edge.
        const QRectF footer(view.left(), view.bottom() - deviceMargin_, view.width() - deviceMargin_,
                            deviceMargin_ / 2);
        painter_.drawText(footer, Qt::AlignRight | Qt::AlignBottom, text);
    }
    // Undoes the shift, clip and font before the next page.
    painter_.restore();
}

bool PagePainter::end(std::string& error) {
    if (!painter_.end()) {
        error = "Printing did not finish.";
        return false;
    }
    return true;
}

void PagePainter::abort() {
    printer_.abort();
    painter_.end();
    // Removes the partly written PDF file that the abort leaves behind.
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty())
        QFile::remove(printer_.outputFileName());
}

}  // namespace gu
