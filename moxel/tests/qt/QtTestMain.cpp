// The window tests need an application object before any widget exists.

#include "support/ScratchDirectory.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <optional>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and caches of a test run go to a place of their own.
    QStandardPaths::setTestModeEnabled(true);
    // ctest runs every test in a process of its own, several at a time, so each keeps its
    // settings apart; a child that a test starts keeps them where its parent's $HOME says.
    std::optional<moxel::test::ScratchDirectory> settings;
    if (qEnvironmentVariableIsEmpty("MOXEL_TEST_CHILD")) {
        settings.emplace("moxel-settings");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(settings->Path()));
    }
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
