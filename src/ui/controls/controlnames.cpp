/*
 * Turns Designer-safe names like "Label2_0" into bracketed array names like "Label2(0)", across
 * the whole descendant tree.
 */
#include "ui/controls/controlnames.h"

#include <QObject>
#include <QRegularExpression>
#include <QString>

namespace gu {

void ApplyArrayNames(QObject* root) {
    // The name part is a letter followed by letters or digits only. So "Label2_0" matches, while
    // "num_a_3" has an inner underscore and is left alone.
    static const QRegularExpression arrayName(QStringLiteral("^([A-Za-z][A-Za-z0-9]*)_([0-9]+)$"));
    const QList<QObject*> children = root->findChildren<QObject*>();
    for (QObject* child : children) {
        const auto match = arrayName.match(child->objectName());
        if (match.hasMatch()) child->setObjectName(match.captured(1) + '(' + match.captured(2) + ')');
    }
}

}  // namespace gu
