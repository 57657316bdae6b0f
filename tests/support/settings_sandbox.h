#pragma once

#include <QString>
#include <QTemporaryDir>

namespace velmora::test {

// Points the native user settings at a fresh temporary folder for the lifetime of the object, so
// no test reads or writes the real user's settings. Also resets the fixed clock.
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

private:
    QTemporaryDir dir_;
};

}  // namespace velmora::test
