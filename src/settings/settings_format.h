#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVariant>

#include "settings/foreign_values.h"

namespace velmora {

// The settings file's form, Qt's native INI form on Unix, read and written by QSettings itself.
// QSettings only reads and writes files by name, and it would block on a pipe, write through a
// link that leads nowhere and serve an older reading of a file replaced within the same
// millisecond; so it reads and writes a copy in a private folder, in memory where there is one
// (the user's runtime folder, /dev/shm; a place where a copy cannot be written is left for the
// next, down to the temporary folder), and the settings file itself is only ever read and
// replaced by settings_file.h.

// The values of a file by their key, "name" or "group/name", as QSettings reads them.
using SettingsValues = QMap<QString, QVariant>;

// Reads `bytes` as QSettings reads a file of them, as far as they make sense. `respelled` gets
// the keys that the file also holds under another spelling ("\name", or a "[]" section's name,
// beside name): QSettings reads the plain one, and a file written from these values holds it
// once. A value of another program in Qt's data stream form that would not decode within bounds
// (foreign_values.h) is left out, named in `unread`; the rest reads as it would with it. False
// with `problem` set when the copy cannot be made.
bool parseSettings(const std::string& bytes, SettingsValues& values, QSet<QString>& respelled,
                   std::vector<UnreadValue>& unread, std::string& problem);

// The file that QSettings writes for `values`, each text in its stored form (storedValue).
// False with `problem` set when the copy cannot be made.
bool formatSettings(const SettingsValues& values, std::string& bytes, std::string& problem);

// "a//b/" as "a/b", as QSettings spells keys.
QString canonicalKey(const QString& key);

// A text as it is kept: a QString, save for a text that QSettings would not keep unit for unit
// (one holding U+FEFF, U+FFFE or a half of a surrogate pair that stands alone: QSettings drops a
// U+FEFF at a value's start or after an escape, and every lone half). Such a text is kept as a
// QByteArray of its UTF-8 with each lone half as its own three bytes, which QSettings keeps
// byte for byte.
QVariant storedValue(std::u16string_view text);

// The text a stored value stands for; nothing for a value of another kind, a byte array that is
// not the stored form of a text included.
std::optional<std::u16string> storedText(const QVariant& value);

}  // namespace velmora
