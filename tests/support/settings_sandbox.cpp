/*
 * Saves two environment variables, points them and the user paths of QSettings into a temporary
 * folder, and puts the variables back on destruction. The environment belongs to the whole
 * process, so nested sandboxes must end in reverse order.
 */
#include "support/settings_sandbox.h"

#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace velmora::test {

// The old values are read here because the body overwrites them. qgetenv gives an empty array both
// for an unset and for an empty variable, so a separate flag keeps the two apart.
SettingsSandbox::SettingsSandbox()
    : hadConfigHome_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")),
      configHome_(qgetenv("XDG_CONFIG_HOME")),
      hadStateHome_(qEnvironmentVariableIsSet("XDG_STATE_HOME")),
      stateHome_(qgetenv("XDG_STATE_HOME")) {
    EXPECT_TRUE(dir_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path()));
    qputenv("XDG_STATE_HOME", QFile::encodeName(stateFolder()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
    setFixedLocalNow(std::nullopt);
}

SettingsSandbox::~SettingsSandbox() {
    if (hadConfigHome_) {
        qputenv("XDG_CONFIG_HOME", configHome_);
    } else {
        // Unset before means unset again, not set to an empty text.
        qunsetenv("XDG_CONFIG_HOME");
    }
    if (hadStateHome_) {
        qputenv("XDG_STATE_HOME", stateHome_);
    } else {
        qunsetenv("XDG_STATE_HOME");
    }
    setFixedLocalNow(std::nullopt);
}

// Where the store places it, without opening it: the file may be a pipe that a test put there.
QString SettingsSandbox::settingsFile() const {
    return dir_.filePath(QStringLiteral("Bravel/Quadrel.conf"));
}

QString SettingsSandbox::folder() const {
    return dir_.path();
}

QString SettingsSandbox::stateFolder() const {
    return dir_.filePath(QStringLiteral("state"));
}

}  // namespace velmora::test
