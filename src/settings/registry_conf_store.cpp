// The settings of Unix systems other than macOS: the file App.conf in the folder Org of the user's
// configuration folder, in the native INI form of QSettings. What is at the file's place is looked
// at before anything opens it (settings_file.h); QSettings reads and writes the form
// (settings_format.h).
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
#include <QtGlobal>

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

const char* const kNotStored = QT_TRANSLATE_NOOP("Settings", "; настройки не сохраняются");

// How much room a value takes, to leave the largest out first.
qsizetype footprint(const QVariant& value) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return bytes.size();
}

class ConfFileStore final : public RegistryStore {
public:
    ConfFileStore(std::string path, std::string target, SettingsValues values,
                  QSet<QString> respelled, bool tooLarge, bool readOnly)
        : path_(std::move(path)),
          target_(std::move(target)),
          values_(std::move(values)),
          respelled_(std::move(respelled)),
          tooLarge_(tooLarge),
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
        values_.insert(name, storedValue(text));
        changed_ = true;
    }

    // A file too large to be ours is kept in its folder as ".bak" (the link, when it is one), and
    // a fresh one holds what was written since.
    void save() override {
        if (!changed_ || readOnly_) {
            return;
        }
        std::string bytes;
        std::string problem;
        if (!formatWithinLimit(bytes, problem)) {
            report(target_, problem + sayUtf8("Settings", kNotStored));
            return;
        }
        if (tooLarge_) {
            std::string kept;
            if (!keepSettingsFileCopy(path_, kept, problem)) {
                report(path_, problem + sayUtf8("Settings", kNotStored));
                return;
            }
            if (kept != path_ + ".bak") {
                report(path_, sayUtf8("Settings", "копия сохранена как ") + kept);
            }
            tooLarge_ = false;
            target_ = path_;
        }
        if (!replaceSettingsFile(target_, bytes, problem)) {
            report(target_, problem + sayUtf8("Settings", kNotStored));
            return;
        }
        changed_ = false;
    }

private:
    // The file of the values, never larger than the limit that a later start reads: when it would
    // be (a foreign value that escaping makes longer), the values not written in this run are
    // left out, the largest first, in rounds that double.
    bool formatWithinLimit(std::string& bytes, std::string& problem) {
        if (!formatSettings(values_, bytes, problem)) {
            return false;
        }
        if (static_cast<std::int64_t>(bytes.size()) <= kSettingsFileLimit) {
            return true;
        }
        std::vector<std::pair<qsizetype, QString>> others;
        for (auto i = values_.begin(); i != values_.end(); ++i) {
            if (!written_.contains(i.key())) {
                others.emplace_back(footprint(i.value()), i.key());
            }
        }
        std::sort(others.begin(), others.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        SettingsValues kept = values_;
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
                    names += sayUtf8("Settings", " и ещё ") + std::to_string(dropped - 3);
                }
                report(target_, sayUtf8("Settings", "не сохранены значения ") + names +
                                    sayUtf8("Settings", ": с ними файл был бы больше 1 МиБ"));
                values_ = std::move(kept);
                return true;
            }
        }
        problem = sayUtf8("Settings", "файл был бы больше 1 МиБ");
        return false;
    }

    std::string path_;    // in the configuration folder
    std::string target_;  // what a save replaces: the path, or where its link leads
    SettingsValues values_;
    QSet<QString> respelled_;
    QSet<QString> written_;
    bool tooLarge_;
    bool readOnly_;
    bool changed_ = false;
};

}  // namespace

std::shared_ptr<RegistryStore> openRegistryStore(const std::u16string& organisation,
                                                 const std::u16string& application,
                                                 RegistryOpen mode) {
    const bool create = mode == RegistryOpen::create;
    const QString folder =
        QDir::cleanPath(configurationFolder() + u'/' + toQString(organisation));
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
            report(path, sayUtf8("Settings", "не создаётся: ") + read.problem +
                             sayUtf8("Settings", kNotStored));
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
            return std::make_shared<ConfFileStore>(path, read.target, SettingsValues(),
                                                   QSet<QString>(), true, !create);
        case SettingsFileRead::State::regular: break;
    }
    SettingsValues values;
    QSet<QString> respelled;
    std::string problem;
    if (!parseSettings(read.bytes, values, respelled, problem)) {
        report(path, problem + sayUtf8("Settings", ": настройки не читаются и не сохраняются"));
        return nullptr;
    }
    return std::make_shared<ConfFileStore>(path, read.target, std::move(values),
                                           std::move(respelled), false, !create);
}

}  // namespace velmora
