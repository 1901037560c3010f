/*
 * Fills a fresh temporary folder with copies of the build folder's stores, templates, help file
 * and image, so tests write only to copies; path names any file there.
 */
#include "tempstores.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace gu::test {

TempStores::TempStores() {
    if (!dir_.isValid()) throw std::runtime_error("cannot create a temporary folder");
    const QDir build(QStringLiteral(GU_BUILD_DIR));
    const QStringList files =
        build.entryList({"*.mdb", "*.rpt", "*.rpp", "GU2013Help.pdf", "GTax.jpg"}, QDir::Files);
    for (const QString& name : files) {
        const QString target = path(name);
        // A failed copy throws, so no test runs on a partial folder.
        if (!QFile::copy(build.filePath(name), target))
            throw std::runtime_error(("cannot copy " + name).toStdString());
        // Owner read and write lets tests change the copy.
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
}

QString TempStores::path(const QString& fileName) const { return QDir(dir_.path()).filePath(fileName); }

void TempStores::remove(const QString& fileName) const { QFile::remove(path(fileName)); }

}  // namespace gu::test
