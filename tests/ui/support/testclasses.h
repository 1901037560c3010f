#pragma once
// The window tests are one program, ui_tests, holding every test class;
// ctest runs each class as a process of its own (`ui_tests tst_frmloans`),
// so a failure names its class and no class sees another's windows.
//
// A test file ends with GU_TEST_CLASS(ItsClass) where a program of its own
// would have QTEST_MAIN(ItsClass); the class is then run by the name of its
// file.

#include <QObject>

#include <functional>
#include <memory>

namespace gu::test {

// Registers a test class under the name of the file `sourceFile` (its
// __FILE__) without folder and ending.
bool AddTestClass(const char* sourceFile, std::function<std::unique_ptr<QObject>()> make);

}  // namespace gu::test

#define GU_TEST_CLASS(TestObject)                                                                      \
    namespace {                                                                                        \
    [[maybe_unused]] const bool registered##TestObject =                                               \
        ::gu::test::AddTestClass(__FILE__, [] { return std::unique_ptr<QObject>(new TestObject); }); \
    }
