// The settings of Unix systems other than macOS: the file App.conf in the folder Org of the user's
// configuration folder, in the native INI form of QSettings. What is at the file's place is looked
// at before anything opens it (settings_file.h); QSettings reads and writes the form
// (settings_format.h), after a look at the values of other programs that it would decode
// (foreign_values.h).
#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QString>

#include "platform/words.h"
#include "settings/qt_text.h"
#include "settings/registry_store.h"
#include "settings/settings_file.h"
#include "settings/settings_format.h"

namespace velmora {
namespace {

// $XDG_CONFIG_HOME, or ~/.config when it is unset, empty or relative: the XDG rules pass a relative
// value over, which would otherwise put the settings under whatever folder the program started in.
QString configurationFolder() {
    const QString given = qEnvironmentVariable("XDG_CONFIG_HOME");
    return QDir::isAbsolutePath(given) ? given : QDir::homePath() + QStringLiteral("/.config");
}

// One line on standard error for each problem, the first time it is met in the run, on whichever
// thread opened the store: the lines said so far are the run's, kept under a lock.
void report(const std::string& path, const std::string& problem) {
    static std::mutex mutex;
    static std::set<std::string> reported;
    const std::string line = "velmora: " + path + ": " + problem;
    const std::lock_guard lock(mutex);
    if (reported.insert(line).second) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

// What follows the problem that stops a save, in the run's language.
std::string notStored() {
    return sayUtf8("Settings", "; настройки не сохраняются");
}

// How much room a value takes, to leave the largest out first.
qsizetype footprint(const QVariant& value) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return bytes.size();
}

// The values that a reading left out, in one line.
void reportUnread(const std::string& path, const std::vector<UnreadValue>& unread) {
    if (!unread.empty()) {
        report(path, describeUnreadValues(unread));
    }
}

// The values of the file as read when the store was opened, and the changes of this process
// since. A save reads the file anew under the file's lock and puts this process's changes into
// that reading: a value that another process saved meanwhile stays, whatever key it has.
class ConfFileStore final : public RegistryStore {
public:
    ConfFileStore(std::string path, SettingsValues values, QSet<QString> respelled, bool readOnly)
        : path_(std::move(path)),
          values_(std::move(values)),
          respelled_(std::move(respelled)),
          readOnly_(readOnly) {}

    std::optional<std::u16string> text(std::u16string_view key) const override {
        return storedText(values_.value(canonicalKey(toQString(key))));
    }

    // A text stored already changes nothing, unless the file also holds its key under another
    // spelling: then the save writes the key once.
    void setText(std::u16string_view key, std::u16string_view text) override {
        const QString name = canonicalKey(toQString(key));
        if (name.isEmpty()) {
            return;
        }
        written_.insert(name);
        if (!respelled_.remove(name) && storedText(values_.value(name)) == text) {
            return;
        }
        const QVariant stored = storedValue(text);
        values_.insert(name, stored);
        changes_.insert(name, stored);
    }

    // The lock is beside the file that is replaced (where a link leads); a link turned to another
    // file between the look and the lock is looked at again. A read-only file gets no lock.
    void save() override {
        if (changes_.isEmpty() || readOnly_) {
            return;
        }
        for (int attempt = 0; attempt < 3; ++attempt) {
            const std::string target = settingsFileTarget(path_);
            std::string problem;
            if (!mayReplaceSettingsFile(target, problem)) {
                report(target, problem + notStored());
                return;
            }
            const SettingsFileLock lock(target);
            if (!lock.locked()) {
                report(path_, lock.problem() + notStored());
                return;
            }
            const SettingsFileRead now = readSettingsFile(path_, false);
            const bool found = now.state == SettingsFileRead::State::regular ||
                               now.state == SettingsFileRead::State::tooLarge;
            if (!found || now.target == target) {
                saveOver(now);
                return;
            }
        }
        report(path_, sayUtf8("Settings", "ссылка меняется во время сохранения") + notStored());
    }

private:
    // This process's changes put into the file as it is now. A file too large to be ours is kept
    // in its folder as ".bak" (the link, when it is one), and a fresh one holds the changes.
    void saveOver(const SettingsFileRead& now) {
        SettingsValues merged;
        std::string problem;
        switch (now.state) {
            case SettingsFileRead::State::missing:
            case SettingsFileRead::State::tooLarge: break;
            case SettingsFileRead::State::unusable:
            case SettingsFileRead::State::uncreatable:
                report(path_, now.problem + notStored());
                return;
            case SettingsFileRead::State::regular: {
                QSet<QString> respelled;
                std::vector<UnreadValue> unread;
                if (!parseSettings(now.bytes, merged, respelled, unread, problem)) {
                    report(path_, problem + notStored());
                    return;
                }
                reportUnread(path_, unread);
                break;
            }
        }
        for (auto i = changes_.begin(); i != changes_.end(); ++i) {
            merged.insert(i.key(), i.value());
        }
        std::string bytes;
        if (!formatWithinLimit(merged, now.target, bytes, problem)) {
            report(now.target, problem + notStored());
            return;
        }
        std::string target = now.target;
        if (now.state == SettingsFileRead::State::tooLarge) {
            std::string kept;
            if (!keepSettingsFileCopy(path_, kept, problem)) {
                report(path_, problem + notStored());
                return;
            }
            if (kept != path_ + ".bak") {
                report(path_, sayUtf8("Settings", "копия сохранена как ") + kept);
            }
            target = path_;
        }
        if (!replaceSettingsFile(target, bytes, problem)) {
            report(target, problem + notStored());
            return;
        }
        values_ = std::move(merged);
        respelled_.clear();
        changes_.clear();
    }

    // The file of the values, never larger than the limit that a later start reads: when it would
    // be (a foreign value that escaping makes longer), the values not written in this run are
    // left out, the largest first, in rounds that double.
    bool formatWithinLimit(SettingsValues& values, const std::string& target, std::string& bytes,
                           std::string& problem) const {
        if (!formatSettings(values, bytes, problem)) {
            return false;
        }
        if (static_cast<std::int64_t>(bytes.size()) <= kSettingsFileLimit) {
            return true;
        }
        std::vector<std::pair<qsizetype, QString>> others;
        for (auto i = values.begin(); i != values.end(); ++i) {
            if (!written_.contains(i.key())) {
                others.emplace_back(footprint(i.value()), i.key());
            }
        }
        std::sort(others.begin(), others.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        SettingsValues kept = values;
        std::size_t dropped = 0;
        for (std::size_t round = 1; dropped < others.size(); round *= 2) {
            for (std::size_t n = 0; n < round && dropped < others.size(); ++n) {
                kept.remove(others[dropped++].second);
            }
            if (!formatSettings(kept, bytes, problem)) {
                return false;
            }
            if (static_cast<std::int64_t>(bytes.size()) <= kSettingsFileLimit) {
                std::string names;
                for (std::size_t n = 0; n < dropped && n < 3; ++n) {
                    names += (n == 0 ? "" : ", ") + others[n].second.toStdString();
                }
                if (dropped > 3) {
                    names += fill(sayUtf8("Settings", " и ещё %1"), {std::to_string(dropped - 3)});
                }
                report(target, sayUtf8("Settings", "не сохранены значения ") + names +
                                   sayUtf8("Settings", ": с ними файл был бы больше 1 МиБ"));
                values = std::move(kept);
                return true;
            }
        }
        problem = sayUtf8("Settings", "файл был бы больше 1 МиБ");
        return false;
    }

    std::string path_;       // in the configuration folder
    SettingsValues values_;  // as read, with this process's changes
    QSet<QString> respelled_;
    QSet<QString> written_;  // every key that this process wrote, changed or not
    SettingsValues changes_;
    bool readOnly_;
};

}  // namespace

std::shared_ptr<RegistryStore> openRegistryStore(const std::u16string& organisation,
                                                 const std::u16string& application,
                                                 RegistryOpen mode) {
    const bool create = mode == RegistryOpen::create;
    const QString folder = QDir::cleanPath(configurationFolder() + u'/' + toQString(organisation));
    const std::string path =
        QFile::encodeName(folder + u'/' + toQString(application) + QStringLiteral(".conf"))
            .toStdString();
    SettingsFileRead read = readSettingsFile(path, false);
    if (create && read.state == SettingsFileRead::State::missing) {
        // Opening creates the key: the file exists from the first start on.
        QDir().mkpath(folder);
        read = readSettingsFile(path, true);
    }
    switch (read.state) {
        case SettingsFileRead::State::missing: return nullptr;
        case SettingsFileRead::State::uncreatable:
            report(path, sayUtf8("Settings", "не создаётся: ") + read.problem + notStored());
            return nullptr;
        case SettingsFileRead::State::unusable:
            report(path,
                   read.problem + sayUtf8("Settings", ": настройки не читаются и не сохраняются"));
            return nullptr;
        case SettingsFileRead::State::tooLarge:
            report(path,
                   create
                       ? sayUtf8("Settings",
                                 "больше 1 МиБ: прочитан как повреждённый, при следующем расчёте "
                                 "сохраняется как .bak и заменяется новым")
                       : sayUtf8("Settings", "больше 1 МиБ: прочитан как повреждённый"));
            return std::make_shared<ConfFileStore>(path, SettingsValues(), QSet<QString>(),
                                                   !create);
        case SettingsFileRead::State::regular: break;
    }
    SettingsValues values;
    QSet<QString> respelled;
    std::vector<UnreadValue> unread;
    std::string problem;
    if (!parseSettings(read.bytes, values, respelled, unread, problem)) {
        report(path, problem + sayUtf8("Settings", ": настройки не читаются и не сохраняются"));
        return nullptr;
    }
    reportUnread(path, unread);
    return std::make_shared<ConfFileStore>(path, std::move(values), std::move(respelled), !create);
}

}  // namespace velmora
