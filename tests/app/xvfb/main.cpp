// Runs the screen tests inside a QApplication on the display they are given
// (an Xvfb server, with QT_SCALE_FACTOR setting the device pixel ratio).
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tesmoral"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
