// ui_tests CLASS [Qt Test options]: runs one window-test class, as its own
// program would under QTEST_MAIN. Without a class, lists them.

#include "testclasses.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace gu::test {

namespace {

std::map<std::string, std::function<std::unique_ptr<QObject>()>>& Classes() {
    static std::map<std::string, std::function<std::unique_ptr<QObject>()>> classes;
    return classes;
}

}  // namespace

bool AddTestClass(const char* sourceFile, std::function<std::unique_ptr<QObject>()> make) {
    std::string name = sourceFile;
    if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos) name.erase(0, slash + 1);
    if (const auto dot = name.find('.'); dot != std::string::npos) name.erase(dot);
    Classes()[name] = std::move(make);
    return true;
}

}  // namespace gu::test

int main(int argc, char** argv) {
    const auto& classes = gu::test::Classes();
    const auto found = argc > 1 ? classes.find(argv[1]) : classes.end();
    if (found == classes.end()) {
        std::fprintf(stderr, "%s%s\nusage: ui_tests CLASS [Qt Test options]; the classes:\n",
                     argc > 1 ? "no test class " : "", argc > 1 ? argv[1] : "");
        for (const auto& [name, make] : classes) std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    // The class's name stands where a program of its own would have its own.
    argv[1] = argv[0];
    --argc;
    ++argv;
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const std::unique_ptr<QObject> tests = found->second();
    return QTest::qExec(tests.get(), argc, argv);
}
