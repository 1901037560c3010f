/*
 * Lays a chart out in a scene of its own and reads what it draws from the scene's text items. The
 * bottom labels are the visible texts below the plot area, mapped back to values of the bottom
 * axis. WholeAxisFault works out where the axis puts its ticks from the axis's own settings and
 * checks each label against its neighbours, its tick and its drawn place. PdfImages reads the
 * table that the pdfimages tool prints.
 */
#include "chartreading.h"

#include <QAbstractAxis>
#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QProcess>
#include <QRegularExpression>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace gu::test {

namespace {

// The chart's texts on the screen: visible, with every item they stand on.
QList<const QGraphicsTextItem*> Texts(const QChart* chart) {
    QList<const QGraphicsTextItem*> texts;
    if (!chart || !chart->scene()) return texts;
    for (const QGraphicsItem* item : chart->scene()->items()) {
        const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
        // isVisibleTo(nullptr) asks whether the item is visible in the scene, hidden parents
        // included. isAncestorOf keeps out items of a scene shared with other widgets.
        if (text && text->isVisibleTo(nullptr) && !text->toPlainText().isEmpty() && chart->isAncestorOf(text))
            texts.append(text);
    }
    return texts;
}

// 1, 2 or 5 times a power of ten.
bool RoundStep(int step) {
    while (step >= 10 && step % 10 == 0) step /= 10;
    return step == 1 || step == 2 || step == 5;
}

}  // namespace

ChartStage::ChartStage(std::unique_ptr<QChart> chart, QSize size) : chart_(chart.release()) {
    // The scene takes the released chart and deletes it with itself, so the stage owns it.
    scene_.addItem(chart_);
    chart_->setGeometry(QRectF(QPointF(0, 0), QSizeF(size)));
    // The scene is exactly the chart's rectangle, so scene coordinates start at the chart's
    // corner.
    scene_.setSceneRect(chart_->geometry());
    settle();
}

void settle() {
    // A single round can leave layout work that the first round posted.
    for (int round = 0; round < 5; ++round) QCoreApplication::processEvents();
}

QList<DrawnLabel> BottomLabels(QChart* chart) {
    QList<DrawnLabel> labels;
    // Labels are mapped through the first series, so a chart without one has nothing to read.
    if (!chart || chart->series().isEmpty()) return labels;
    QStringList others;
    // Axis titles and legend names also lie below the plot; they are skipped by matching their
    // text.
    for (const QAbstractAxis* axis : chart->axes()) others << axis->titleText();
    for (const QLegendMarker* marker : chart->legend()->markers()) others << marker->label();
    const QRectF plot = chart->mapRectToScene(chart->plotArea());
    for (const QGraphicsTextItem* text : Texts(chart)) {
        const QPointF middle = text->sceneBoundingRect().center();
        // Scene y grows downward, so a label must have its middle below the plot's bottom edge. A
        // pixel of slack either side keeps labels centred on the plot's ends.
        if (middle.y() <= plot.bottom() || middle.x() < plot.left() - 1 || middle.x() > plot.right() + 1) continue;
        if (others.contains(text->toPlainText())) continue;
        const QPointF value = chart->mapToValue(chart->mapFromScene(middle), chart->series().first());
        labels.append({text->toPlainText(), value.x(), text->sceneBoundingRect()});
    }
    // Scene order is not left to right, so the labels are sorted by their axis value.
    std::sort(labels.begin(), labels.end(), [](const DrawnLabel& a, const DrawnLabel& b) { return a.at < b.at; });
    return labels;
}

QString WholeAxisFault(QChart* chart, int shift) {
    const QList<QAbstractAxis*> axes = chart ? chart->axes(Qt::Horizontal) : QList<QAbstractAxis*>{};
    auto* axis = axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.first());
    if (!axis) return QStringLiteral("no bottom axis counting");
    // Where the axis puts its ticks.
    QList<qreal> ticks;
    // QCategoryAxis derives from QValueAxis, so it is tried first; each category's tick is its end
    // value.
    if (auto* categories = qobject_cast<QCategoryAxis*>(axis)) {
        for (const QString& label : categories->categoriesLabels()) ticks << categories->endValue(label);
    } else if (axis->tickType() == QValueAxis::TicksDynamic) {
        if (axis->tickInterval() <= 0) return QStringLiteral("a tick interval of %1").arg(axis->tickInterval());
        // The first tick is the first anchor-plus-interval multiple not below min. With anchor 0,
        // interval 5 and min 3, ceil(0.6) = 1 gives 5. The 1e-9 slack keeps a tick lying on max.
        const qreal first = axis->tickAnchor() + std::ceil((axis->min() - axis->tickAnchor()) / axis->tickInterval()) *
                                                     axis->tickInterval();
        for (qreal tick = first; tick <= axis->max() + 1e-9; tick += axis->tickInterval()) ticks << tick;
    } else {
        // Ticks are evenly spread from min to max. With min 0, max 10 and 6 ticks they fall at 0,
        // 2, 4, 6, 8 and 10; the max guards against a count of 1.
        for (int k = 0; k < axis->tickCount(); ++k)
            ticks << axis->min() + k * (axis->max() - axis->min()) / std::max(1, axis->tickCount() - 1);
    }
    const QList<DrawnLabel> labels = BottomLabels(chart);
    QStringList shown;
    for (const DrawnLabel& label : labels) shown << QStringLiteral("%1 at %2").arg(label.text).arg(label.at, 0, 'f', 2);
    const QString seen = QStringLiteral(" (labels: %1)").arg(shown.join(QStringLiteral(", ")));
    if (labels.isEmpty()) return QStringLiteral("no labels") + seen;
    // Counts must match before labels and ticks can be paired by index.
    if (labels.size() != ticks.size())
        return QStringLiteral("%1 labels for %2 ticks").arg(labels.size()).arg(ticks.size()) + seen;
    // A value's pixels: a label stands at its tick within a few of them.
    const qreal pixel = (axis->max() - axis->min()) / std::max<qreal>(1, chart->plotArea().width());
    static const QRegularExpression whole(QStringLiteral("^[0-9]+$"));
    for (qsizetype k = 0; k < labels.size(); ++k) {
        const DrawnLabel& label = labels[k];
        if (!whole.match(label.text).hasMatch())
            return QStringLiteral("\"%1\" is no whole number").arg(label.text) + seen;
        const int number = label.text.toInt();
        if (k > 0 && number <= labels[k - 1].text.toInt())
            return QStringLiteral("%1 follows %2").arg(number).arg(labels[k - 1].text) + seen;
        // Every later step must equal the first step, which is checked for roundness once at k ==
        // 1.
        if (k > 1 && number - labels[k - 1].text.toInt() != labels[1].text.toInt() - labels[0].text.toInt())
            return QStringLiteral("%1 after an uneven step").arg(number) + seen;
        if (k == 1 && !RoundStep(number - labels[0].text.toInt()))
            return QStringLiteral("a step of %1").arg(number - labels[0].text.toInt()) + seen;
        // Labels are compared by their drawn rectangles, so labels that meet or overlap fail.
        if (k > 0 && label.rect.left() <= labels[k - 1].rect.right())
            return QStringLiteral("%1 touches %2").arg(number).arg(labels[k - 1].text) + seen;
        if (std::abs(ticks[k] - std::round(ticks[k])) > 1e-9)
            return QStringLiteral("a tick at %1").arg(ticks[k]) + seen;
        // With shift -1, the label "1" must label the tick at 0.
        if (std::abs(ticks[k] - (number + shift)) > 1e-9)
            return QStringLiteral("%1 labels the tick at %2").arg(number).arg(ticks[k]) + seen;
        if (std::abs(label.at - (number + shift)) > 3 * pixel)
            return QStringLiteral("%1 stands at %2").arg(number).arg(label.at) + seen;
    }
    return {};
}

QList<PdfImage> PdfImages(const QString& pdfPath) {
    QList<PdfImage> images;
    QProcess lister;
    lister.start(QStringLiteral(GU_PDFIMAGES), {QStringLiteral("-list"), pdfPath});
    // If the tool does not finish within 30 seconds, the result is empty.
    if (!lister.waitForFinished(30000)) return images;
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    const QStringList lines = QString::fromUtf8(lister.readAllStandardOutput()).split('\n');
    // Starts at the third line, skipping the header and its dashed rule. The size check skips the
    // trailing blank line.
    for (qsizetype n = 2; n < lines.size(); ++n) {
        const QStringList columns = lines[n].simplified().split(' ');
        if (columns.size() < 14) continue;
        // By the header's columns: width, height, enc, x-ppi and y-ppi.
        images.append({columns[3].toInt(), columns[4].toInt(), columns[8], columns[12].toInt(), columns[13].toInt()});
    }
    return images;
}

QStringList ShownTexts(const QChart* chart) {
    QStringList shown;
    for (const QGraphicsTextItem* text : Texts(chart)) shown << text->toPlainText();
    // Sorted so that a comparison does not depend on the scene's item order.
    shown.sort();
    return shown;
}

}  // namespace gu::test
