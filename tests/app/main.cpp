// Runs the window tests inside a QApplication, on the offscreen platform when
// no other is asked for, with the program's settings in a temporary folder
// of their own so that no test reads or writes the user's; the data folder
// (where the room window keeps its room) as well.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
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
