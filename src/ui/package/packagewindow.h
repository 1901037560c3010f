#pragma once
// The four salary package windows: net-to-gross (Grossup) and gross-to-net
// (Netplan), each annual and monthly. They share this one class and one
// layout; the direction and the period choose the captions, the labels that
// differ and the fields shown (medical deductions only net-to-gross, the
// package amount mirrored in the cost column only gross-to-net).
//
// The window owns its PackageCase: every input writes into it at each
// change, Calculate runs the core's ShowPackageResults and mirrors what it
// returns into the fields. Three hidden frames lie over the window: Setup
// (Frame3), the print panel (Frame1) and the R/A explanation (Frame4).

#include "core/package/packagecase.h"
#include "core/package/packageresults.h"
#include "ui/calculator/calculatorwindow.h"

#include <memory>
#include <string>

namespace Ui {
class PackageWindow;
}

class QPushButton;

namespace gu {

struct AppContext;
class NumberField;

class PackageWindow : public CalculatorWindow {
    Q_OBJECT

public:
    PackageWindow(AppContext& context, PackageDirection direction, PackagePeriod period, QWidget* parent = nullptr);
    ~PackageWindow() override;

    PackageDirection direction() const { return case_.direction; }
    PackagePeriod period() const { return case_.period; }

    // ShowPackageResults: the calculation under the busy pointer, its
    // results in the fields, then its message if it has one. A search that
    // fails leaves the results of the last good calculation.
    void calculate() override;

protected:
    // Not while the last calculation was refused with a message: the
    // results shown are not those of the inputs (the message came with it).
    bool printAllowed() override { return refusal_.empty(); }
    std::optional<PrintRequest> printRequest(int destination) override;
    void applySettings(const SetupRecord& record) override;
    // The calculation on a copy of the case; a refused or failed search
    // records no steps of its own to show.
    WorkingRecorded recordWorking(Working& working) override;
    std::vector<FigureField> figureFields() const override;

private:
    void connectInputs();
    void showResults(const PackageResults& results);
    // The results as the result fields show them now.
    PackageResults shownResults() const;
    void explainRA();

    NumberField* otherAmount(int i) const;
    NumberField* otherCost(int i) const;

    std::unique_ptr<Ui::PackageWindow> ui_;
    PackageCase case_;
    std::string refusal_;  // the last calculation's message, when it was refused with one
};

// The four windows by name, for the window registry.
class frmGrossupAnn : public PackageWindow {
public:
    explicit frmGrossupAnn(AppContext& context, QWidget* parent = nullptr)
        : PackageWindow(context, PackageDirection::NetToGross, PackagePeriod::Annual, parent) {}
};

class frmGrossupMon : public PackageWindow {
public:
    explicit frmGrossupMon(AppContext& context, QWidget* parent = nullptr)
        : PackageWindow(context, PackageDirection::NetToGross, PackagePeriod::Monthly, parent) {}
};

class frmNTaxAnn : public PackageWindow {
public:
    explicit frmNTaxAnn(AppContext& context, QWidget* parent = nullptr)
        : PackageWindow(context, PackageDirection::GrossToNet, PackagePeriod::Annual, parent) {}
};

class frmNTaxMon : public PackageWindow {
public:
    explicit frmNTaxMon(AppContext& context, QWidget* parent = nullptr)
        : PackageWindow(context, PackageDirection::GrossToNet, PackagePeriod::Monthly, parent) {}
};

}  // namespace gu
