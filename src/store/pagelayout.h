#pragma once
// A printer's pages for the report painter: documents laid out on them
// (tables that belong together kept on one page), the printer's measures
// for laying out in other threads, and pages painted with their numbers.

#include <QPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <climits>
#include <memory>
#include <string>
#include <vector>

class QPrinter;
class QTextDocument;
class QTextFrame;
class QTextTable;

namespace gu {

// The tables of a frame and of everything in it, outer ones first.
void CollectTables(QTextFrame* frame, std::vector<QTextTable*>& tables);

// Qt's layout breaks a page wherever it is full, and its HTML knows no
// "page-break-inside: avoid": a table of one cell holds what belongs
// together (a heading and its picture, a car and its figures) and starts on
// the next page when the page's end would cut it, unless it is taller than
// a page and would be cut there too. (A table's heading rows need no help:
// the layout never leaves them alone at a page's foot.) The document must
// be laid out on its pages already.
void KeepTablesTogether(QTextDocument& document);

// A printer's pages, for laying documents out on them: its measures, the
// page's size and the margins.
class PageLayout {
public:
    PageLayout(QPaintDevice* device, QSizeF body, qreal margin, int dpi)
        : device_(device), body_(body), margin_(margin), dpi_(dpi) {}

    // A document of the HTML laid out on the pages. Set up before the HTML
    // goes in, it is laid out once, as it is read, not once as read and
    // again for the printer.
    std::unique_ptr<QTextDocument> layOut(const QString& html, int& pages) const;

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
    explicit DeviceMeasures(const QPaintDevice& device);

    int devType() const override { return type_; }
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int type_, width_, height_, widthMM_, heightMM_, colors_, depth_, dpiX_, dpiY_, physicalDpiX_, physicalDpiY_;
    qreal ratio_;
};

// One print on one printer: documents laid out on its pages, and pages
// painted with their numbers, "n / N" over the whole print.
class PagePainter {
public:
    explicit PagePainter(QPrinter& printer) : printer_(printer) {}

    bool begin(const QString& title, std::string& error);

    // The document laid out afresh for the printer's resolution; its pages.
    int layOut(QTextDocument& document);

    // The printer's pages, to lay documents out on; `device` stands for
    // the printer (its measures, for another thread).
    PageLayout pages(QPaintDevice* device = nullptr) {
        return PageLayout(device ? device : painter_.device(), body_.size(), margin_, dpi_);
    }
    QPaintDevice* device() { return painter_.device(); }

    // Whether page `number` of the print is one the printer was asked for.
    bool wanted(int number) const { return number >= from_ && number <= to_; }

    // Page `page` of the laid-out document as page `number` of `total`.
    void paintPage(QTextDocument& document, int page, int number, int total);

    bool end(std::string& error);

    // Stops the print: a printer drops the job; the half of a PDF file goes
    // (what the file held before was gone when printing began).
    void abort();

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

}  // namespace gu
