/*
 * Turns a report engine outcome into what the user sees: success returns true silently, a
 * cancelled file choice returns false silently, and other failures show the engine's error. A
 * NoPrinter failure instead offers a PDF copy; on Yes the user picks a file and the engine renders
 * its report file there.
 */
#include "ui/report/reportmessages.h"

#include "ui/controls/messageservice.h"

#include <QDir>
#include <QFileInfo>

namespace gu {

bool ShowReportOutcome(const ReportOutcome& outcome, ReportEngine& engine, MessageService& messages, QWidget* parent,
                       const SaveFileChooser& chooseFile) {
    if (outcome.ok()) return true;
    // The user cancelled the choice of a file to print to: nothing printed, nothing to say.
    if (outcome.status == ReportOutcome::Status::Cancelled) return false;
    const QString reason = QString::fromStdString(outcome.error);
    // Every failure other than NoPrinter ends here, as a critical message with only OK.
    if (outcome.status != ReportOutcome::Status::NoPrinter) {
        messages.show(parent, Message{reason, QString(), QMessageBox::Critical, QMessageBox::Ok});
        return false;
    }
    const Message offer{reason + QStringLiteral("\n\nSave the report as a PDF file instead?"), QString(),
                        QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No};
    if (messages.show(parent, offer) != QMessageBox::Yes) return false;

    // "\Monthly.rpt" suggests Monthly.pdf in the user's home folder.
    QString file = QString::fromStdString(engine.reportFile());
    while (file.startsWith('\\') || file.startsWith('/')) file.remove(0, 1);
    // completeBaseName drops only the last suffix; when nothing is left the name falls back to
    // "Report".
    QString name = QFileInfo(file).completeBaseName();
    if (name.isEmpty()) name = QStringLiteral("Report");
    QString path = chooseFile(parent, QStringLiteral("Save report as PDF"), QDir::home().filePath(name + ".pdf"),
                              QStringLiteral("PDF files (*.pdf)"));
    if (path.isEmpty()) return false;
    // A path typed without a suffix gets .pdf, so ".../June" saves as June.pdf, while "June.txt"
    // is kept as typed.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    // The PDF is rendered anew from the engine's report file; a failure there is told as a
    // critical message.
    const ReportOutcome saved = engine.renderToPdf(engine.reportFile(), path.toStdString());
    if (!saved.ok()) {
        messages.show(parent, Message{QString::fromStdString(saved.error), QString(), QMessageBox::Critical,
                                      QMessageBox::Ok});
        return false;
    }
    return true;
}

}  // namespace gu
