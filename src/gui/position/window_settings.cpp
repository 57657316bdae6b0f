/*
 * Stores the window's geometry, dock state, splitters and recent files as text values under the
 * current user's settings key. Geometry and state are binary and travel as base64, encoded on
 * writing and decoded on reading, while the splitters pass through as they are. The recent files
 * take one numbered value each, written apart from the layout.
 */
#include "gui/position/window_settings.h"

#include <string>

#include "inputs/settings_store.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

constexpr std::u16string_view kGeometryKey = u"POSITION_GEOMETRY";
constexpr std::u16string_view kStateKey = u"POSITION_STATE";
constexpr std::u16string_view kSplittersKey = u"POSITION_SPLITTERS";
// POSITION_RECENT1 .. POSITION_RECENT8.
constexpr std::u16string_view kRecentKey = u"POSITION_RECENT";

// A path of the longest a system takes (4096 bytes) fits in as many UTF-16 units; the layouts
// are some hundreds of characters.
constexpr std::size_t kPathBufferBytes = (4096 + 1) * 2;
// A limit in bytes, two for each UTF-16 unit: (16384 + 1) * 2 = 32770.
constexpr std::size_t kLayoutBufferBytes = (16384 + 1) * 2;

// The stored numbers start at 1, so i = 7 names the last slot, POSITION_RECENT8.
std::u16string recentKey(int i) {
    return std::u16string(kRecentKey) + formatInteger(i + 1);
}

QString read(std::u16string_view name, std::size_t bufferBytes) {
    std::u16string text;
    readRegistryText(RegistryRoot::currentUser, kSettingsKeyPath, name, text, bufferBytes, u"");
    return toQString(text);
}

void write(std::u16string_view name, const QString& text) {
    writeRegistryText(RegistryRoot::currentUser, kSettingsKeyPath, name, toU16(text));
}

}  // namespace

WindowSettings readWindowSettings() {
    const SettingsBatch batch;
    WindowSettings out;
    out.geometry = QByteArray::fromBase64(read(kGeometryKey, kLayoutBufferBytes).toLatin1());
    out.state = QByteArray::fromBase64(read(kStateKey, kLayoutBufferBytes).toLatin1());
    // Not decoded as a whole, since the commas that separate the base64 parts would be lost.
    out.splitters = read(kSplittersKey, kLayoutBufferBytes).toLatin1();
    for (int i = 0; i < kMaxRecentFiles; ++i) {
        const QString path = read(recentKey(i), kPathBufferBytes);
        // Gaps close up and duplicates keep their earliest place, so the list may be shorter than
        // the slots.
        if (!path.isEmpty() && !out.recentFiles.contains(path)) {
            out.recentFiles << path;
        }
    }
    return out;
}

void writeWindowLayout(const QByteArray& geometry, const QByteArray& state,
                       const QByteArray& splitters) {
    const SettingsBatch batch;
    write(kGeometryKey, QString::fromLatin1(geometry.toBase64()));
    write(kStateKey, QString::fromLatin1(state.toBase64()));
    write(kSplittersKey, QString::fromLatin1(splitters));
}

void writeRecentFiles(const QStringList& files) {
    const SettingsBatch batch;
    for (int i = 0; i < kMaxRecentFiles; ++i) {
        // Every slot is written, the ones past the end of `files` with empty text, so that no old
        // path remains there.
        write(recentKey(i), files.value(i));
    }
}

QStringList withRecentFile(const QStringList& files, const QString& path) {
    QStringList out{path};
    for (const QString& file : files) {
        // Paths are compared exactly, letter case included, and the oldest entries fall off once
        // the list is full.
        if (file != path && out.size() < kMaxRecentFiles) {
            out << file;
        }
    }
    return out;
}

}  // namespace velmora
