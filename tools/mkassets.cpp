// Build-time helper.
//   mkassets picture OUT.jpg              draws the main window's background picture
//   mkassets manual IN.md CMARK OUT.html  the user manual as the HTML page WeasyPrint typesets
//                                         (CMARK: the cmark-gfm program)
//   mkassets icon IN.svg SIZE OUT.png     renders the program's icon at SIZE x SIZE pixels

#include "manualhtml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>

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

// The manual's Markdown as the HTML page the typesetter makes the PDF of:
// cmark-gfm gives the HTML, MakeManualPage the title, contents and figures.
// Every picture the manual shows must be there beside the page.
int ManualPage(const QString& in, const QString& cmark, const QString& out) {
    QProcess convert;
    convert.start(cmark, {"--extension", "table", in});
    if (!convert.waitForFinished(60000) || convert.exitStatus() != QProcess::NormalExit || convert.exitCode() != 0) {
        std::fprintf(stderr, "mkassets: %s cannot convert %s: %s\n", qPrintable(cmark), qPrintable(in),
                     convert.readAllStandardError().constData());
        return 1;
    }
    const gu::tools::ManualPage page = gu::tools::MakeManualPage(QString::fromUtf8(convert.readAllStandardOutput()));
    const QDir folder = QFileInfo(out).absoluteDir();
    int missing = 0;
    for (const QString& picture : page.pictures) {
        if (QFileInfo::exists(folder.filePath(picture))) continue;
        std::fprintf(stderr, "mkassets: %s shows %s, which the build did not make\n", qPrintable(in),
                     qPrintable(picture));
        ++missing;
    }
    QFile file(out);
    if (missing > 0 || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(page.html.toUtf8()) < 0) {
        if (missing == 0) std::fprintf(stderr, "mkassets: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == "picture") return DrawPicture(args[2]);
    if (args.size() == 5 && args[1] == "manual") return ManualPage(args[2], args[3], args[4]);
    if (args.size() == 5 && args[1] == "icon") return RenderIcon(args[2], args[3], args[4]);
    std::fprintf(stderr,
                 "usage: mkassets picture OUT.jpg | mkassets manual IN.md CMARK OUT.html"
                 " | mkassets icon IN.svg SIZE OUT.png\n");
    return 2;
}
