#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace velmora::test {

// Points the user's settings at a fresh temporary folder for the lifetime of the object, so no
// test reads or writes the real user's settings: XDG_CONFIG_HOME, which the store reads, and
// QSettings' own user path, for tests that look at the file through QSettings; and the user's
// state (XDG_STATE_HOME, where the position window keeps its recovery copies) at a folder in it.
// Also resets the fixed clock.
class SettingsSandbox {
public:
    SettingsSandbox();
    ~SettingsSandbox();
    SettingsSandbox(const SettingsSandbox&) = delete;
    SettingsSandbox& operator=(const SettingsSandbox&) = delete;

    // The settings file of the application's key.
    QString settingsFile() const;
    // The temporary folder that holds it (in Bravel/).
    QString folder() const;
    // XDG_STATE_HOME while the sandbox lives: "state" in the temporary folder (not made).
    QString stateFolder() const;

private:
    QTemporaryDir dir_;
    bool hadConfigHome_;
    QByteArray configHome_;
    bool hadStateHome_;
    QByteArray stateHome_;
};

}  // namespace velmora::test
