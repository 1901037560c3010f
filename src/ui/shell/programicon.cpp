#include "ui/shell/programicon.h"

#include "store/programfiles.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace gu {

QIcon ProgramIcon() {
    // Drawn here rather than left to an icon plugin, so the icon needs
    // nothing but the SVG library the program links.
    QSvgRenderer svg(QStringLiteral(":/icons/grossup2013.svg"));
    QIcon icon;
    if (!svg.isValid()) return icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p, QRectF(0, 0, size, size));
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void SetDesktopNames() {
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QString::fromLatin1(kProgramName));
    // Wayland matches windows to the menu entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(GU_APP_ID));
}

void SetDesktopIdentity() {
    SetDesktopNames();
    QApplication::setWindowIcon(ProgramIcon());
}

}  // namespace gu
