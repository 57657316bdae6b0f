/*
 * Saves and restores the window's layout, table settings, cone switch and recent files as text
 * values under the current user's settings key. Everything passes through read and write, which
 * convert between QString and the store's UTF-16 text, and numbers are also range-checked by
 * readCount or in place. A value that cannot be used therefore falls back to a default instead of
 * failing the whole read. The reading and writing functions must agree on the encoding of each
 * value: geometry and state are turned to base64 here, while the splitters arrive as finished
 * text.
 */
#include "gui/position/window/window_settings.h"

#include <string>

#include "gui/position/table/profit_table_tab.h"
#include "inputs/settings_store.h"
#include "position/table_dates.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

constexpr std::u16string_view kGeometryKey = u"POSITION_GEOMETRY";
constexpr std::u16string_view kStateKey = u"POSITION_STATE";
constexpr std::u16string_view kSplittersKey = u"POSITION_SPLITTERS";
constexpr std::u16string_view kTabKey = u"POSITION_TAB";
constexpr std::u16string_view kTabHeightsKey = u"POSITION_TAB_HEIGHTS";
constexpr std::u16string_view kTablePricesKey = u"POSITION_TABLE_PRICES";
constexpr std::u16string_view kTableBetweenKey = u"POSITION_TABLE_BETWEEN";
constexpr std::u16string_view kTableDatesKey = u"POSITION_TABLE_DATES";
constexpr std::u16string_view kConeKey = u"POSITION_CONE";
// POSITION_RECENT1 .. POSITION_RECENT8.
constexpr std::u16string_view kRecentKey = u"POSITION_RECENT";

// A path of the longest a system takes (4096 bytes) fits in as many UTF-16 units; the layouts
// are some hundreds of characters.
constexpr std::size_t kPathBufferBytes = (4096 + 1) * 2;
// In bytes, as the store's reader takes its limit: 16384 UTF-16 units and one more, (16384 + 1) *
// 2 = 32770.
constexpr std::size_t kLayoutBufferBytes = (16384 + 1) * 2;
constexpr std::size_t kNumberBufferBytes = (31 + 1) * 2;
// The typed list of dates is kept up to its longest (kMaxDateListUnits).
constexpr std::size_t kDateListBufferBytes = (kMaxDateListUnits + 1) * 2;
// A height no screen has: a stored one beyond is not used.
constexpr int kMaxTabHeight = 100000;

// Slots count from 0 in the code and from 1 in the store: i = 0 gives POSITION_RECENT1.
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

// A whole number from `low` to `high` as stored; none when the text is not one.
std::optional<int> readCount(std::u16string_view name, int low, int high) {
    // A failed toInt also returns 0, which lies in the range of several callers, so ok has to be
    // tested along with the bounds.
    bool ok = false;
    const int value = read(name, kNumberBufferBytes).toInt(&ok);
    return ok && value >= low && value <= high ? std::optional<int>(value) : std::nullopt;
}

// No count is stored as empty text, which toInt refuses, so readCount gives none back on the next
// read.
QString countText(const std::optional<int>& count) {
    return count ? QString::number(*count) : QString();
}

}  // namespace

WindowSettings readWindowSettings() {
    // A named object, so that it lives until the function returns and spans every read below.
    const SettingsBatch batch;
    WindowSettings out;
    out.geometry = QByteArray::fromBase64(read(kGeometryKey, kLayoutBufferBytes).toLatin1());
    out.state = QByteArray::fromBase64(read(kStateKey, kLayoutBufferBytes).toLatin1());
    // Left undecoded: each part is base64 by itself, and decoding the joined text would lose the
    // commas between the parts.
    out.splitters = read(kSplittersKey, kLayoutBufferBytes).toLatin1();
    // With five tabs the range is 0 to 4; a stored 5 or a text that is no number opens tab 0.
    out.tab = readCount(kTabKey, 0, kPositionTabs - 1).value_or(0);
    const QStringList heights = read(kTabHeightsKey, kLayoutBufferBytes).split(u',');
    // Bounded on both sides: missing heights stay 0 and surplus ones are ignored. "120,,90" gives
    // 120, 0, 90, 0, 0.
    for (int i = 0; i < kPositionTabs && i < heights.size(); ++i) {
        bool ok = false;
        const int height = heights[i].toInt(&ok);
        out.tabHeights[static_cast<std::size_t>(i)] =
            ok && height > 0 && height <= kMaxTabHeight ? height : 0;
    }
    out.table.priceCount = readCount(kTablePricesKey, 2, ProfitTableTab::kMaxPriceCount);
    out.table.datesBetween = readCount(kTableBetweenKey, 0, kMaxDatesBetween);
    out.table.dateList = read(kTableDatesKey, kDateListBufferBytes);
    for (int i = 0; i < kMaxRecentFiles; ++i) {
        const QString path = read(recentKey(i), kPathBufferBytes);
        // Empty slots are skipped and a repeated path keeps its first place, so slots A, empty, A,
        // B give the list A, B.
        if (!path.isEmpty() && !out.recentFiles.contains(path)) {
            out.recentFiles << path;
        }
    }
    return out;
}

void writeWindowLayout(const WindowLayout& layout) {
    const SettingsBatch batch;
    // The saved geometry is binary, and the store takes text.
    write(kGeometryKey, QString::fromLatin1(layout.geometry.toBase64()));
    write(kStateKey, QString::fromLatin1(layout.state.toBase64()));
    write(kSplittersKey, QString::fromLatin1(layout.splitters));
    write(kTabKey, QString::number(layout.tab));
    QStringList heights;
    for (const int height : layout.tabHeights) {
        heights << QString::number(height);
    }
    write(kTabHeightsKey, heights.join(u','));
    write(kTablePricesKey, countText(layout.table.priceCount));
    write(kTableBetweenKey, countText(layout.table.datesBetween));
    write(kTableDatesKey, layout.table.dateList);
}

bool readConeShown() {
    // Anything but a stored 1 counts as not shown.
    return readCount(kConeKey, 0, 1).value_or(0) == 1;
}

void writeConeShown(bool shown) {
    write(kConeKey, shown ? QStringLiteral("1") : QStringLiteral("0"));
}

void writeRecentFiles(const QStringList& files) {
    const SettingsBatch batch;
    for (int i = 0; i < kMaxRecentFiles; ++i) {
        // value(i) is an empty string past the end of the list, so slots left over from a longer
        // list are overwritten too.
        write(recentKey(i), files.value(i));
    }
}

QStringList withRecentFile(const QStringList& files, const QString& path) {
    QStringList out{path};
    for (const QString& file : files) {
        // The size already includes `path`, so at most seven others follow. A, B, C with B opened
        // gives B, A, C; a new path on a full list drops the last one.
        if (file != path && out.size() < kMaxRecentFiles) {
            out << file;
        }
    }
    return out;
}

}  // namespace velmora
