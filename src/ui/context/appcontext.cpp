/*
 * The desktop's open-file chooser: a file dialog with no starting folder given, answering an empty
 * string when cancelled.
 */
#include "ui/context/appcontext.h"

#include <QFileDialog>

namespace gu {

OpenFileChooser DialogOpenFileChooser() {
    return [](QWidget* parent, const QString& caption, const QString& filter) {
        return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
    };
}

}  // namespace gu
