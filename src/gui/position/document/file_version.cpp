/*
 * Condenses bytes into a size and a hash, and judges a file on disk by reading it whole and
 * condensing it the same way.
 */
#include "gui/position/document/file_version.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFileInfo>

#include "position/atomic_file.h"
#include "position/position_file.h"
#include "settings/qt_text.h"

namespace velmora {

FileVersion fileVersionOf(std::string_view bytes) {
    const QByteArray hash =
        QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                 QCryptographicHash::Sha256);
    return {bytes.size(), hash.toHex().toStdString()};
}

FileChange fileChangeSince(const QString& path, const std::optional<FileVersion>& known) {
    std::string bytes;
    std::u16string why;
    if (!readWholeFile(nativePath(path), kMaxPositionFileBytes, bytes, why)) {
        // A failed read counts as missing only when nothing is at the path. exists() follows
        // links, so a link whose target is gone needs isSymLink() to count as changed.
        return QFileInfo(path).exists() || QFileInfo(path).isSymLink() ? FileChange::changed
                                                                       : FileChange::missing;
    }
    if (!known || bytes.size() != known->size) {
        return FileChange::changed;
    }
    return fileVersionOf(bytes) == *known ? FileChange::none : FileChange::changed;
}

}  // namespace velmora
