// The X11 tests need a QApplication on the xcb platform, on the display with_xvfb.sh started.
#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qgetenv("DISPLAY").isEmpty()) {
        std::fprintf(stderr, "No DISPLAY: run these tests through with_xvfb.sh\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
