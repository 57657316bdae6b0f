/*
 * Turns a backslash-separated key path into an organisation, an application and a group, and keeps
 * texts under them in Qt's native per-user settings. Both ways of opening parse the path first and
 * hand back a key that holds just these three names, no open handle. Reads and writes therefore
 * build their own QSettings from the names and put the group in front of the value name.
 */
#include "platform/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include "platform/qt_text.h"

namespace velmora {
namespace {

// QSettings nests groups with '/': group "A/B" and name "C" give "A/B/C". Without a group there is
// no leading slash.
QString valueKey(const std::u16string& group, std::u16string_view name) {
    return group.empty() ? toQString(name) : toQString(group) + u'/' + toQString(name);
}

}  // namespace

RegistryKey::RegistryKey(std::u16string organisation, std::u16string application,
                         std::u16string group)
    : organisation_(std::move(organisation)),
      application_(std::move(application)),
      group_(std::move(group)) {}

// "Software\Org\App\A\B" gives Org, App and group "A/B"; "Software\Org" leaves a single part and
// is refused. Empty parts are dropped, so doubled or trailing backslashes change nothing.
std::optional<RegistryKey> RegistryKey::fromPath(std::u16string_view keyPath) {
    QStringList parts = toQString(keyPath).split(u'\\', Qt::SkipEmptyParts);
    if (!parts.isEmpty() && parts.front().compare(u"Software", Qt::CaseInsensitive) == 0) {
        parts.removeFirst();
    }
    if (parts.size() < 2) {
        return std::nullopt;
    }
    const QString organisation = parts.takeFirst();
    const QString application = parts.takeFirst();
    return RegistryKey(toU16(organisation), toU16(application), toU16(parts.join(u'/')));
}

std::optional<RegistryKey> RegistryKey::open(RegistryRoot, std::u16string_view keyPath) {
    std::optional<RegistryKey> key = fromPath(keyPath);
    if (!key) {
        return std::nullopt;
    }
    // Opening creates the key: the settings file exists from the first start on.
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, toQString(key->organisation_),
                       toQString(key->application_));
    if (settings.format() == QSettings::NativeFormat && QDir::isAbsolutePath(settings.fileName())) {
        const QFileInfo file(settings.fileName());
        if (!file.exists()) {
            if (!QDir().mkpath(file.absolutePath())) {
                return std::nullopt;
            }
            // Opening for writing is enough to make an empty file. It would also truncate an
            // existing one, so this must stay behind the exists() test.
            QFile created(file.absoluteFilePath());
            if (!created.open(QIODevice::WriteOnly)) {
                return std::nullopt;
            }
        }
    }
    return key;
}

std::optional<RegistryKey> RegistryKey::openExisting(RegistryRoot, std::u16string_view keyPath) {
    std::optional<RegistryKey> key = fromPath(keyPath);
    if (!key) {
        return std::nullopt;
    }
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                             toQString(key->organisation_), toQString(key->application_));
    if (settings.format() == QSettings::NativeFormat && QDir::isAbsolutePath(settings.fileName()) &&
        !QFileInfo::exists(settings.fileName())) {
        return std::nullopt;
    }
    return key;
}

std::optional<std::u16string> RegistryKey::queryText(std::u16string_view name) const {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, toQString(organisation_),
                       toQString(application_));
    const QVariant value = settings.value(valueKey(group_, name));
    // The type is tested before converting because toString() would also turn a number into text.
    if (value.typeId() != QMetaType::QString) {
        return std::nullopt;  // missing, or a value of another type
    }
    return toU16(value.toString());
}

void RegistryKey::setText(std::u16string_view name, std::u16string_view text) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, toQString(organisation_),
                       toQString(application_));
    settings.setValue(valueKey(group_, name), toQString(text));
    // Writes the change out before returning, so a key opened afterwards reads the new text.
    settings.sync();
}

}  // namespace velmora
