// Build-time helper.
//   mkassets picture OUT.jpg          draws the main window's background picture
//   mkassets manual IN.md OUT.pdf     typesets the user manual, titled from its first heading
//   mkassets icon IN.svg SIZE OUT.png  renders the program's icon at SIZE x SIZE pixels

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QPageSize>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <cstdio>

namespace {

int DrawPicture(const QString& out) {
    QImage image(1600, 1000, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, image.height());
    sky.setColorAt(0, QColor(0xd8, 0xdf, 0xe8));
    sky.setColorAt(1, QColor(0xa9, 0xb4, 0xc2));
    p.fillRect(image.rect(), sky);

    // A ledger of faint columns and a rising line of figures.
    p.setPen(QPen(QColor(255, 255, 255, 90), 2));
    for (int x = 100; x < image.width(); x += 120) p.drawLine(x, 0, x, image.height());
    QPolygonF line;
    for (int i = 0; i <= 12; ++i) line << QPointF(120 + i * 115, 780 - i * 38 - (i % 3) * 25);
    p.setPen(QPen(QColor(0x2f, 0x4f, 0x6f, 160), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(line);

    QFont title("DejaVu Sans", 84, QFont::Bold);
    p.setFont(title);
    p.setPen(QColor(0x2f, 0x4f, 0x6f, 200));
    p.drawText(QRect(0, 380, image.width(), 160), Qt::AlignCenter, "Grossup 2013");
    QFont sub("DejaVu Sans", 30);
    p.setFont(sub);
    p.drawText(QRect(0, 540, image.width(), 80), Qt::AlignCenter, "Payroll and finance calculators \u2022 2012/13");
    p.end();
    if (!image.save(out, "JPG", 85)) {
        std::fprintf(stderr, "mkassets: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}

int RenderIcon(const QString& in, const QString& sizeText, const QString& out) {
    bool ok = false;
    const int size = sizeText.toInt(&ok);
    QSvgRenderer svg(in);
    if (!ok || size <= 0 || !svg.isValid()) {
        std::fprintf(stderr, "mkassets: cannot render %s at %s pixels\n", qPrintable(in), qPrintable(sizeText));
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(0, 0, size, size));
    p.end();
    if (!image.save(out, "PNG")) {
        std::fprintf(stderr, "mkassets: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}

// Markdown gives plain black headings and cramped tables; give them the
// program's colour and some air.
void StyleManual(QTextDocument& doc) {
    const QColor ink(0x2f, 0x4f, 0x6f);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 0) continue;
        QTextCursor cursor(block);
        cursor.select(QTextCursor::BlockUnderCursor);
        QTextCharFormat heading;
        heading.setForeground(ink);
        cursor.mergeCharFormat(heading);
        QTextBlockFormat spacing;
        spacing.setTopMargin(level == 1 ? 0 : 14);
        spacing.setBottomMargin(6);
        cursor.mergeBlockFormat(spacing);
    }
    const QList<QTextFrame*> frames = doc.rootFrame()->childFrames();
    for (QTextFrame* frame : frames) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table) continue;
        QTextTableFormat format = table->format();
        format.setBorderCollapse(true);
        format.setBorder(0.5);
        format.setBorderBrush(QColor(0xa0, 0xa8, 0xb4));
        format.setCellPadding(4);
        format.setCellSpacing(0);
        format.setTopMargin(4);
        format.setBottomMargin(8);
        table->setFormat(format);
        for (int column = 0; column < table->columns(); ++column) {
            QTextTableCell cell = table->cellAt(0, column);
            QTextCharFormat header = cell.format();
            header.setBackground(QColor(0xe4, 0xe9, 0xef));
            cell.setFormat(header);
        }
    }
}

int TypesetManual(const QString& in, const QString& out) {
    QFile file(in);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "mkassets: cannot read %s\n", qPrintable(in));
        return 1;
    }
    const QString markdown = QString::fromUtf8(file.readAll());
    QString title = "Grossup 2013 Help";
    for (const QString& line : markdown.split('\n')) {
        if (line.startsWith("# ")) {
            title = line.mid(2).trimmed();
            break;
        }
    }

    QPdfWriter writer(out);
    writer.setTitle(title);
    writer.setCreator("Grossup 2013");
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);

    QTextDocument doc;
    doc.setDefaultFont(QFont("DejaVu Sans", 10));
    doc.setDefaultStyleSheet("h1, h2, h3 { color: #2f4f6f; }");
    doc.setMarkdown(markdown);
    StyleManual(doc);
    doc.print(&writer);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == "picture") return DrawPicture(args[2]);
    if (args.size() == 4 && args[1] == "manual") return TypesetManual(args[2], args[3]);
    if (args.size() == 5 && args[1] == "icon") return RenderIcon(args[2], args[3], args[4]);
    std::fprintf(stderr,
                 "usage: mkassets picture OUT.jpg | mkassets manual IN.md OUT.pdf | mkassets icon IN.svg SIZE OUT.png\n");
    return 2;
}
