// main() of the tests on a real X display: the display with its window manager comes first,
// then one QApplication on it for the whole run; the application goes before the display does.
// Listing the tests (which the build does to register them) needs no display.

#include "support/desktop/DesktopSession.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <memory>

namespace {

bool OnlyListing(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // Asked before the test framework takes its own options out of the arguments.
    const bool onlyListing = OnlyListing(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (onlyListing)
        return RUN_ALL_TESTS();
    morvek::test::DesktopSession desktop;
    if (!desktop.Ready()) {
        std::cerr << "no desktop for the tests: " << desktop.Error() << '\n';
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result = 0;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
