#pragma once

#include <array>
#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velmora {

// What the position window remembers between runs, in the settings store beside the handheld's
// values and under keys of its own (POSITION_...): its geometry and the state of its docks and
// splitters, as Qt saves them (base64), the tab shown below the chart and the height each tab
// was given, what the table tab was set to, and the files opened last, the latest first.
inline constexpr int kMaxRecentFiles = 8;
inline constexpr int kPositionTabs = 5;

// The table tab's settings; a count of none is the tab's default.
struct TableSettings {
    std::optional<int> priceCount;
    std::optional<int> datesBetween;
    QString dateList;  // empty: the dates by rule
};

struct WindowSettings {
    QByteArray geometry;
    QByteArray state;
    QByteArray splitters;  // the splitters' states, each base64, joined by ','
    int tab = 0;           // 0 .. kPositionTabs - 1
    std::array<int, kPositionTabs> tabHeights{};  // 0: the tab's default height
    TableSettings table;
    QStringList recentFiles;
};

// The part of the layout that the window keeps when it closes.
struct WindowLayout {
    QByteArray geometry;
    QByteArray state;
    QByteArray splitters;
    int tab = 0;
    std::array<int, kPositionTabs> tabHeights{};
    TableSettings table;
};

WindowSettings readWindowSettings();
// Whether the chart shades the probability cone (Вид), kept as soon as it is toggled; not until
// it is first turned on.
bool readConeShown();
void writeConeShown(bool shown);
void writeWindowLayout(const WindowLayout& layout);
void writeRecentFiles(const QStringList& files);

// `path` first, then the others without it, at most kMaxRecentFiles.
QStringList withRecentFile(const QStringList& files, const QString& path);

}  // namespace velmora
