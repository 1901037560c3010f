#include "ui/finance/chartaxes.h"

#include <QValueAxis>

#include <algorithm>

namespace gu {

void FitValueAxis(QValueAxis& axis, const QList<QPointF>& points) {
    qreal low = 0;
    qreal high = 0;
    for (const QPointF& p : points) {
        low = std::min(low, p.y());
        high = std::max(high, p.y());
    }
    if (high == low) high = low + 1;
    axis.setRange(low, high);
    axis.applyNiceNumbers();
}

}  // namespace gu
