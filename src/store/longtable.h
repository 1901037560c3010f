#pragma once
// A report laid out for painting, a table of thousands of rows (a run's
// summary) a few pages at a time.

#include <QString>

#include <functional>

class QTextDocument;

namespace gu {

class PageLayout;

// A document laid out on the printer's pages, and the first and last of
// its pages to paint.
using ReportSheet = std::function<void(QTextDocument& document, int first, int last)>;

// Lays out the part `html` and hands each document made of it to `sheet`
// with the pages of it to paint, first to last: one document, or, for a
// part with a long table, one a few pages of its rows.
void LayOutPart(const PageLayout& painter, const QString& html, const ReportSheet& sheet);

}  // namespace gu
