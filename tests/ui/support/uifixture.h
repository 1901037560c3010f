#pragma once
// The shared fixture of the window tests: copies of the delivered stores in
// a temporary folder, a GlobalState whose store paths point into it, the
// recording message service and the AppContext a window is built with.
//
//   gu::test::UiFixture fx;
//   frmAnnual window(fx.context);
//
// Build one per test function; it is not copyable.

#include "recordingmessageservice.h"
#include "store/reportengine.h"
#include "tempstores.h"
#include "ui/report/previewwindow.h"
#include "ui/context/appcontext.h"
#include "ui/context/globalstate.h"

namespace gu::test {

struct UiFixture {
    UiFixture();
    UiFixture(const UiFixture&) = delete;
    UiFixture& operator=(const UiFixture&) = delete;

    TempStores stores;
    GlobalState state;
    RecordingMessageService messages;
    // Reports run to preview windows (presenter.lastWindow()) from the
    // temporary stores and templates; there is no printer.
    PreviewPresenter presenter;
    ReportEngine reports;
    AppContext context;
    // The beeps the windows sounded.
    int beeps = 0;
};

}  // namespace gu::test
