// Runs the screen tests inside a QApplication on the display they are given
// (an Xvfb server, with QT_SCALE_FACTOR setting the device pixel ratio), with
// the program's settings and data folder (where the room window keeps its
// room) in a temporary folder of their own, so that no test reads or writes
// the user's.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const QTemporaryDir settings;
    if (!settings.isValid()) return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(settings.path() + QStringLiteral("/data")));
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tesmoral"));
    QApplication::setOrganizationName(QStringLiteral("Tesmoral"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
