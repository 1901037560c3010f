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

#include <QWidget>

#include <memory>

namespace Ui {
class PackageWindow;
}

class QPushButton;

namespace gu {

struct AppContext;
class NumberField;

class PackageWindow : public QWidget {
    Q_OBJECT

public:
    PackageWindow(AppContext& context, PackageDirection direction, PackagePeriod period, QWidget* parent = nullptr);
    ~PackageWindow() override;

    PackageDirection direction() const { return case_.direction; }
    PackagePeriod period() const { return case_.period; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void loadSettings();
    void connectInputs();
    void connectCommands();

    // ShowPackageResults: the calculation under the busy pointer, its
    // results in the fields, then its message if it has one.
    void calculate();
    void showResults(const PackageResults& results);
    // The results as the result fields show them now.
    PackageResults shownResults() const;

    void openSettings();
    void settingsOk();
    void openPrint();
    void printTo(int destination);
    void salPackPrint();
    void closePrint();
    void explainRA();

    // The commands the Setup frame and the print panel disable.
    void setCommandsEnabled(bool enabled, bool withPrint);
    void showInFront(QWidget* frame);

    NumberField* otherAmount(int i) const;
    NumberField* otherCost(int i) const;

    AppContext& ctx_;
    std::unique_ptr<Ui::PackageWindow> ui_;
    PackageCase case_;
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
