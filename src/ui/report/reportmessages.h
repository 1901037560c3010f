#pragma once
// What a window tells the user after a print routine ran the report engine.

#include "store/reportengine.h"
#include "ui/report/previewwindow.h"

class QWidget;

namespace gu {

class MessageService;

// Nothing when the report ran (or was not asked to run), nor when the user
// cancelled the choice of a file to print to. Otherwise the
// reason in a message; when the printer could not print, the message offers
// to save the report as a PDF file instead and, when the user agrees, asks
// for the file and saves it. True when the report reached the user (shown,
// printed or saved).
bool ShowReportOutcome(const ReportOutcome& outcome, ReportEngine& engine, MessageService& messages, QWidget* parent,
                       const SaveFileChooser& chooseFile = DialogSaveFileChooser());

}  // namespace gu
