// The yardstick of the payroll run's reports: a bare Qt program that lays
// out one QTextDocument a page into one QPdfWriter, A4, each page a copy of
// the Monthly report with its tags replaced by plain text.
//
//     page_anchor TEMPLATE.rpt PAGES OUT.pdf

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: page_anchor TEMPLATE.rpt PAGES OUT.pdf\n", stderr);
        return 2;
    }
    if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) return 1;
    QString page = QString::fromUtf8(file.readAll());
    // Sections open, every field a word of text.
    page.remove(QRegularExpression(QStringLiteral("\\{\\{[#/^][^}]*\\}\\}")));
    page.replace(QRegularExpression(QStringLiteral("\\{\\{\\s*([A-Za-z0-9_]+)\\s*\\}\\}")), QStringLiteral("\\1 %1"));
    const int pages = std::atoi(argv[2]);

    QPdfWriter writer(QString::fromLocal8Bit(argv[3]));
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    for (int i = 0; i < pages; ++i) {
        if (i > 0) writer.newPage();
        QTextDocument document;
        document.setHtml(page.arg(1000 + i));
        document.documentLayout()->setPaintDevice(&writer);
        document.setPageSize(QSizeF(writer.width(), writer.height()));
        document.drawContents(&painter);
    }
    return painter.end() ? 0 : 1;
}
