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

QString SettingsSandbox::settingsFile() const {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Bravel"),
                     QStringLiteral("Quadrel"))
        .fileName();
}

}  // namespace velmora::test
