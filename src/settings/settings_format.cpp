#include "settings/settings_format.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <mutex>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/utf8.h"
#include "platform/words.h"
#include "settings/foreign_values.h"

namespace velmora {
namespace {

// Whether QSettings could change the text: see storedValue.
bool needsByteForm(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit == 0xFEFF || unit == 0xFFFE) {
            return true;
        }
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            ++i;  // a whole pair
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            return true;
        }
    }
    return false;
}

// The units of the stored form, each character in its shortest UTF-8 and each lone half as
// three bytes of its own (WTF-8); nothing for bytes of any other form, so that every text has one
// stored form and a foreign byte array is not taken for one.
std::optional<std::u16string> decodeByteForm(const QByteArray& bytes) {
    std::optional<std::u16string> text =
        fromWtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!text || !needsByteForm(*text)) {
        return std::nullopt;
    }
    return text;
}

std::u16string_view unitsOf(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// The folders of the copies are named velmora-settings-<process>-XXXXXX. Those of processes
// that ended without removing theirs (killed) are removed here; a folder of a process that still
// runs, such as a window beside this command line, is left alone.
QString scratchPattern() {
    return QStringLiteral("velmora-settings-%1-XXXXXX").arg(::getpid());
}

void removeLeftScratch(const QString& base) {
    const QDir folder(base);
    for (const QFileInfo& entry : folder.entryInfoList({QStringLiteral("velmora-settings-*")},
                                                       QDir::Dirs | QDir::NoSymLinks)) {
        const QStringList parts = entry.fileName().split(u'-');
        bool isNumber = false;
        const qint64 process = parts.size() == 4 ? parts[2].toLongLong(&isNumber) : 0;
        if (!isNumber || process <= 0 || entry.ownerId() != ::geteuid()) {
            continue;
        }
        if (::kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH) {
            QDir(entry.filePath()).removeRecursively();
        }
    }
}

// The places for the folder of the copies, in memory where there is one: the runtime folder when
// it is the user's own, else /dev/shm, else the temporary folder.
QStringList scratchBases() {
    QStringList bases;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat info {};
    if (runtime.startsWith('/') && ::stat(runtime.constData(), &info) == 0 &&
        S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0) {
        bases << QFile::decodeName(runtime);
    }
    bases << QStringLiteral("/dev/shm") << QDir::tempPath();
    return bases;
}

// The copies are the process's, under the same two names on every thread: one reading or writing
// goes through them at a time.
std::mutex& scratchLock() {
    static std::mutex lock;
    return lock;
}

// The process's folder for the copies, made when first needed (and again when it went missing)
// and removed with what is in it when the program ends, in the first place of scratchBases() where
// it can be made and where no copy failed to be written since every place last failed (a full
// /dev/shm, say). The copies keep their names, so that QSettings' cache of the files it read
// holds one reading of each, not one for every copy. Taken under scratchLock().
class Scratch {
public:
    const QTemporaryDir* folder(std::string& problem) {
        if (folder_ && QFileInfo(folder_->path()).isDir()) {
            return folder_.get();
        }
        folder_.reset();
        const QStringList bases = scratchBases();
        if (std::all_of(bases.begin(), bases.end(),
                        [&](const QString& base) { return failed_.contains(base); })) {
            failed_.clear();  // room may have been made since
        }
        for (const QString& base : bases) {
            if (failed_.contains(base)) {
                continue;
            }
            removeLeftScratch(base);
            auto made = std::make_unique<QTemporaryDir>(base + u'/' + scratchPattern());
            if (made->isValid()) {
                folder_ = std::move(made);
                base_ = base;
                return folder_.get();
            }
            problem = sayUtf8("Settings", "временная папка не создаётся: ") +
                      made->errorString().toStdString();
        }
        return nullptr;
    }

    // A copy could not be written in the folder: the next one goes to the next place.
    void writeFailed() {
        failed_.insert(base_);
        folder_.reset();
    }

    // How many places a copy may be tried in.
    static qsizetype places() { return scratchBases().size(); }

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString base_;
    QSet<QString> failed_;
};

Scratch& scratch() {
    static Scratch running;
    return running;
}

// Puts `bytes` in the copy that QSettings reads, with a time of its own: QSettings reads a file
// anew only when its size or time differs from its last reading, and two copies may have the
// same size.
bool writeReadCopy(const QString& copy, const std::string& bytes, std::string& problem) {
    static qint64 stamp = 0;
    QFile file(copy);
    const auto size = static_cast<qint64>(bytes.size());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), size) != size || !file.flush() ||
        !file.setFileTime(QDateTime::fromSecsSinceEpoch(++stamp, Qt::UTC),
                          QFileDevice::FileModificationTime)) {
        problem = sayUtf8("Settings", "временная копия не записывается: ") +
                  file.errorString().toStdString();
        return false;
    }
    return true;
}

// The file that QSettings writes for `values` in the folder, as bytes.
bool writeWithQSettings(const QString& copy, const SettingsValues& values, std::string& bytes,
                        std::string& problem) {
    QFile::remove(copy);
    {
        QSettings settings(copy, QSettings::NativeFormat);
        for (auto i = values.begin(); i != values.end(); ++i) {
            settings.setValue(i.key(), i.value().typeId() == QMetaType::QString
                                           ? storedValue(unitsOf(i.value().toString()))
                                           : i.value());
        }
        settings.sync();
        if (settings.status() != QSettings::NoError) {
            problem = sayUtf8("Settings", "временная копия не записывается");
            return false;
        }
    }
    QFile file(copy);
    if (!file.open(QIODevice::ReadOnly)) {
        problem =
            sayUtf8("Settings", "временная копия не читается: ") + file.errorString().toStdString();
        return false;
    }
    bytes = file.readAll().toStdString();
    return true;
}

// `write` with a file of the folder of the copies, in the next place while one fails to be
// written; false with `problem` set when it failed in every place.
template <typename Write>
bool inScratch(const QString& name, std::string& problem, Write write) {
    for (qsizetype place = 0; place < Scratch::places(); ++place) {
        const QTemporaryDir* folder = scratch().folder(problem);
        if (folder == nullptr) {
            return false;
        }
        if (write(folder->filePath(name))) {
            return true;
        }
        scratch().writeFailed();
    }
    return false;
}

}  // namespace

QString canonicalKey(const QString& key) {
    QString plain;
    for (const QString& part : key.split(u'/', Qt::SkipEmptyParts)) {
        if (!plain.isEmpty()) {
            plain += u'/';
        }
        plain += part;
    }
    return plain;
}

QVariant storedValue(std::u16string_view text) {
    if (!needsByteForm(text)) {
        return QString(reinterpret_cast<const QChar*>(text.data()),
                       static_cast<qsizetype>(text.size()));
    }
    return QByteArray::fromStdString(wtf8(text));
}

std::optional<std::u16string> storedText(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::QString: return std::u16string(unitsOf(value.toString()));
        case QMetaType::QByteArray: return decodeByteForm(value.toByteArray());
        default: return std::nullopt;
    }
}

bool parseSettings(const std::string& bytes, SettingsValues& values, QSet<QString>& respelled,
                   std::vector<UnreadValue>& unread, std::string& problem) {
    values.clear();
    respelled.clear();
    unread.clear();
    if (bytes.empty()) {
        return true;
    }
    const std::string readable = withoutUndecodableValues(bytes, unread);
    const std::lock_guard lock(scratchLock());
    QString copy;
    if (!inScratch(QStringLiteral("read.conf"), problem, [&](const QString& path) {
            copy = path;
            return writeReadCopy(path, readable, problem);
        })) {
        return false;
    }
    const QSettings settings(copy, QSettings::NativeFormat);
    const QStringList keys = settings.allKeys();
    QSet<QString> others;
    for (const QString& key : keys) {
        const QString plain = canonicalKey(key);
        if (plain.isEmpty()) {
            continue;  // QSettings reads no value of an empty key
        }
        if (plain != key) {
            others.insert(plain);  // not reachable under this spelling
            continue;
        }
        values.insert(key, settings.value(key));
    }
    for (const QString& key : others) {
        if (values.contains(key)) {
            respelled.insert(key);
        }
    }
    return true;
}

bool formatSettings(const SettingsValues& values, std::string& bytes, std::string& problem) {
    bytes.clear();
    if (values.isEmpty()) {
        return true;
    }
    const std::lock_guard lock(scratchLock());
    return inScratch(QStringLiteral("write.conf"), problem, [&](const QString& path) {
        return writeWithQSettings(path, values, bytes, problem);
    });
}

}  // namespace velmora
