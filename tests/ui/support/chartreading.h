#pragma once
// A chart read as a reader sees it, here on paper: the pictures of a PDF
// file.

#include <QList>
#include <QString>

namespace gu::test {

// An image in a PDF file as pdfimages lists it.
struct PdfImage {
    int width = 0;
    int height = 0;
    QString encoding;  // "image" (lossless), "jpeg", ...
    int xPpi = 0;      // dots to the inch where it is printed
    int yPpi = 0;
};
QList<PdfImage> PdfImages(const QString& pdfPath);

}  // namespace gu::test
