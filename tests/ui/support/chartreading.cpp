#include "chartreading.h"

#include <QProcess>

namespace gu::test {

QList<PdfImage> PdfImages(const QString& pdfPath) {
    QList<PdfImage> images;
    QProcess lister;
    lister.start(QStringLiteral(GU_PDFIMAGES), {QStringLiteral("-list"), pdfPath});
    if (!lister.waitForFinished(30000)) return images;
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    const QStringList lines = QString::fromUtf8(lister.readAllStandardOutput()).split('\n');
    for (qsizetype n = 2; n < lines.size(); ++n) {
        const QStringList columns = lines[n].simplified().split(' ');
        if (columns.size() < 14) continue;
        images.append({columns[3].toInt(), columns[4].toInt(), columns[8], columns[12].toInt(), columns[13].toInt()});
    }
    return images;
}

}  // namespace gu::test
