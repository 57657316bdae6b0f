#include <QCoreApplication>

#include <gtest/gtest.h>

// The command line runs on a QCoreApplication; so do its tests: no display, no window system.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
