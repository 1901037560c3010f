// The yardstick of the start-up bench: a bare Qt program with what the
// program's main window is made of when it first shows, a maximised main
// window with a multiple-document area and the same menus, and nothing else.

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setCentralWidget(new QMdiArea(&window));
    const struct {
        const char* menu;
        std::initializer_list<const char*> entries;
    } menus[] = {
        {"&File", {"&Initialise All", "&Printer Setup", "E&xit"}},
        {"&Grossup", {"Grossup &Annual", "Grossup &Monthly"}},
        {"N&etplan", {"Netplan &Annual", "Netplan &Monthly"}},
        {"&TaxCalcs", {"&Annual", "&Monthly", "&Weekly", "&Daily"}},
        {"&Car Calculations", {"&Travel Allowance", "&Company Car"}},
        {"Bu&siness Calculations", {"&Loans", "Loan &Buster", "Loan &Comparison", "&Inflation", "&Daily Balance"}},
        {"&Window", {"&Cascade", "&Tile", "&Next", "&Previous", "C&lose All"}},
        {"&Help", {"Grossup 2013 Help", "&About Grossup2013..."}},
    };
    for (const auto& m : menus) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(m.menu));
        for (const char* entry : m.entries) menu->addAction(QString::fromUtf8(entry));
    }
    window.showMaximized();
    return app.exec();
}
