#include "support/settings_sandbox.h"

#include <QSettings>

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace velmora::test {

SettingsSandbox::SettingsSandbox() {
    EXPECT_TRUE(dir_.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
    setFixedLocalNow(std::nullopt);
}

SettingsSandbox::~SettingsSandbox() {
    setFixedLocalNow(std::nullopt);
}

// Where QSettings places it, without opening it: the file may be a pipe that a test put there.
QString SettingsSandbox::settingsFile() const {
    return dir_.filePath(QStringLiteral("Bravel/Quadrel.conf"));
}

QString SettingsSandbox::folder() const {
    return dir_.path();
}

}  // namespace velmora::test
