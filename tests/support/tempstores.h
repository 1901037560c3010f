#pragma once
// A temporary program folder holding copies of the delivered stores and
// templates, so that a test never writes into the build's own files.

#include <QString>
#include <QTemporaryDir>

namespace gu::test {

class TempStores {
public:
    TempStores();

    QString folder() const { return dir_.path(); }
    QString path(const QString& fileName) const;  // a file in the folder
    QString settingsDb() const { return path("Settings.mdb"); }
    QString reportDb() const { return path("Crysprin.mdb"); }
    QString stateDb() const { return path("bcdv.mdb"); }
    QString payrollDb() const { return path("Payroll.mdb"); }

    // Removes a delivered file from the copy, to test what a missing file does.
    void remove(const QString& fileName) const;

private:
    QTemporaryDir dir_;
};

}  // namespace gu::test
