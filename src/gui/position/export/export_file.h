#pragma once

#include <string_view>

#include <QString>

namespace velmora {

// Writes `bytes` to the file at `path` as every export of the window does: the file is replaced
// atomically (the bytes go to a new file beside it, reach the disk and are renamed over it), so
// that a reader sees the old file or the new one whole, and the old one stays as it was when
// writing fails. False with a message for the user naming the file ("legs.csv: не удалось
// записать файл: нет доступа").
bool writeExportFile(const QString& path, std::string_view bytes, QString& message);

}  // namespace velmora
