#include "uifixture.h"

namespace gu::test {

UiFixture::UiFixture()
    : presenter(messages, nullptr, nullptr),
      reports(stores.folder().toStdString(), stores.reportDb().toStdString()),
      context{state, messages, FilesBesideProgram(stores.folder().toStdString())} {
    SetDatabasePaths(state, context.files);
    reports.setPreview(&presenter);
    context.reports = &reports;
    // A printer that cannot print offers a PDF file; tests never see a dialog.
    context.chooseFile = [](QWidget*, const QString&, const QString&, const QString&) { return QString(); };
    context.chooseOpenFile = [](QWidget*, const QString&, const QString&) { return QString(); };
    context.beep = [this] { ++beeps; };
}

}  // namespace gu::test
