#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velmora {

// What the position window remembers between runs, in the settings store beside the handheld's
// values and under keys of its own (POSITION_...): its geometry and the state of its docks and
// splitters, as Qt saves them (base64), and the files opened last, the latest first.
inline constexpr int kMaxRecentFiles = 8;

struct WindowSettings {
    QByteArray geometry;
    QByteArray state;
    QByteArray splitters;  // the splitters' states, each base64, joined by ','
    QStringList recentFiles;
};

WindowSettings readWindowSettings();
void writeWindowLayout(const QByteArray& geometry, const QByteArray& state,
                       const QByteArray& splitters);
void writeRecentFiles(const QStringList& files);

// `path` first, then the others without it, at most kMaxRecentFiles.
QStringList withRecentFile(const QStringList& files, const QString& path);

}  // namespace velmora
