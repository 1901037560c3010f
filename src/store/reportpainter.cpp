#include "store/reportpainter.h"

#include "store/longtable.h"
#include "store/pagelayout.h"
#include "store/reportoutput.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace gu {

namespace {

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

}  // namespace gu
