#pragma once
// What the tests of the four payroll tax windows share: a report engine on
// the temporary stores whose previews are kept and whose printer writes a
// PDF file, reading a printed record back from the temporary Crysprin.mdb,
// and reading what the temporary Settings.mdb holds.

#include "uifixture.h"
#include "uitest.h"

#include "core/common/rounding.h"
#include "store/reportengine.h"
#include "store/settingsstore.h"
#include "store/table.h"
#include "ui/controls/numberfield.h"
#include "ui/report/previewwindow.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTest>

#include <string>
#include <variant>

namespace gu::test {

// Built after the window, which owns the previews it opens.
struct ReportSetup {
    ReportSetup(UiFixture& fx, QWidget* window)
        : engine(fx.stores.folder().toStdString(), fx.stores.reportDb().toStdString()),
          presenter(fx.messages, [this] { return &printer; }, window),
          pdf(fx.stores.path(QStringLiteral("printed.pdf"))) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        engine.setPreview(&presenter);
        engine.setPrinter(&printer);
        fx.context.reports = &engine;
        fx.context.printer = &printer;
    }

    // The title of the last preview shown, empty when none is open.
    QString previewTitle() const { return presenter.lastWindow() ? presenter.lastWindow()->windowTitle() : QString(); }
    bool printed() const { return QFileInfo(pdf).size() > 0; }

    QPrinter printer;
    ReportEngine engine;
    PreviewPresenter presenter;
    QString pdf;
};

// The one record of a report table.
class StoredRecord {
public:
    StoredRecord(const UiFixture& fx, const std::string& table) {
        std::string error;
        if (!ReadOneRecord(fx.stores.reportDb().toStdString(), table, record_, error))
            QTest::qFail(error.c_str(), __FILE__, __LINE__);
    }

    QString text(const std::string& field) const {
        const FieldValue* v = find(field);
        const auto* s = v ? std::get_if<std::string>(v) : nullptr;
        return s ? QString::fromStdString(*s) : QStringLiteral("<no text field %1>").arg(field.c_str());
    }
    double number(const std::string& field) const {
        const FieldValue* v = find(field);
        if (!v) return -999999;
        if (const auto* d = std::get_if<double>(v)) return *d;
        if (const auto* i = std::get_if<std::int16_t>(v)) return *i;
        return -999999;
    }

private:
    const FieldValue* find(const std::string& field) const {
        for (const RecordField& f : record_)
            if (f.name == field) return &f.value;
        return nullptr;
    }
    Record record_;
};

inline SetupRecord StoredSettings(const UiFixture& fx) {
    SetupRecord record;
    std::string error;
    if (!LoadSettings(fx.stores.settingsDb().toStdString(), SetupFields::Package, record, error))
        QTest::qFail(error.c_str(), __FILE__, __LINE__);
    return record;
}

// Whether the field is enabled and shows `text`, as one string a failing
// comparison shows whole.
inline QString StateOf(const QObject* window, const QString& name) {
    const QWidget* field = need<QWidget>(window, name);
    if (!field) return {};
    return textOf(field) + (field->isEnabled() ? QStringLiteral(" enabled") : QStringLiteral(" disabled"));
}

// A figure a shared case expects of a field (tests/support/*cases.h): the
// value the field holds, rounded as gu2013 writes it (to the cent, a rate
// to three decimals). Empty when they agree, else a line naming both, so a
// test collects every mismatch of every case and shows them together.
inline QString FigureMismatch(const QObject* window, const QString& field, double expected, int decimals = 2) {
    const auto* shown = need<NumberField>(window, field);
    if (!shown) return field + QStringLiteral(": no such field");
    const double held = RoundHalfEven(shown->value(), decimals) + 0.0;
    if (held == expected) return {};
    return QStringLiteral("%1 holds %2, expected %3").arg(field).arg(held, 0, 'f', decimals).arg(expected, 0, 'f', decimals);
}

// A record's number field (double or whole), or a value no figure has.
inline double RecordNumber(const Record& record, const std::string& field) {
    for (const RecordField& f : record) {
        if (f.name != field) continue;
        if (const auto* d = std::get_if<double>(&f.value)) return *d;
        if (const auto* i = std::get_if<std::int16_t>(&f.value)) return *i;
    }
    return -999999;
}

}  // namespace gu::test
