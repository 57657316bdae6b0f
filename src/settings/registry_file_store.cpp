// The settings of Unix systems other than macOS: a file in Qt's INI form, read and replaced here
// rather than by QSettings, which writes through a link whatever it leads to and cannot keep
// every text whole.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>

#include "settings/ini_document.h"
#include "settings/qt_text.h"
#include "settings/registry_store.h"
#include "settings/settings_file.h"

namespace velmora {
namespace {

// The user's settings folder as QSettings places it (QSettings::setPath included), asked with an
// organisation name too long to be a file, so that nothing is read.
std::string userSettingsFolder() {
    const QString probe(300, u'x');
    QString file =
        QSettings(QSettings::NativeFormat, QSettings::UserScope, probe, QString()).fileName();
    file.chop(probe.size() + 5);  // probe + ".conf"
    return QFile::encodeName(file).toStdString();
}

// One line on standard error for each problem, the first time it is met in the run.
void report(const std::string& path, const std::string& problem) {
    static std::set<std::string> reported;
    const std::string line = "velmora: " + path + ": " + problem;
    if (reported.insert(line).second) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

const char* const kNotStored = "; настройки не сохраняются";

class FileStore final : public RegistryStore {
public:
    FileStore(std::string target, IniDocument document, bool tooLarge)
        : target_(std::move(target)), document_(std::move(document)), tooLarge_(tooLarge) {}

    std::optional<std::u16string> text(std::u16string_view key) const override {
        return document_.text(key);
    }

    void setText(std::u16string_view key, std::u16string_view text) override {
        changed_ = document_.setText(key, text) || changed_;
    }

    // A file too large to be ours is kept beside as ".bak", and a fresh one holds what was
    // written since.
    void save() override {
        if (!changed_) {
            return;
        }
        std::string problem;
        if (tooLarge_ && !keepSettingsFileCopy(target_, problem)) {
            report(target_, problem + kNotStored);
            return;
        }
        tooLarge_ = false;
        if (!replaceSettingsFile(target_, document_.serialize(), problem)) {
            report(target_, problem + kNotStored);
            return;
        }
        changed_ = false;
    }

private:
    std::string target_;
    IniDocument document_;
    bool tooLarge_;
    bool changed_ = false;
};

}  // namespace

std::shared_ptr<RegistryStore> openRegistryStore(const std::u16string& organisation,
                                                 const std::u16string& application,
                                                 RegistryOpen mode) {
    const std::string path =
        userSettingsFolder() + QFile::encodeName(toQString(organisation) + u'/' +
                                                 toQString(application) + QStringLiteral(".conf"))
                                   .toStdString();
    SettingsFileRead read = readSettingsFile(path);
    if (mode == RegistryOpen::existingOnly) {
        switch (read.state) {
            case SettingsFileRead::State::missing:
            case SettingsFileRead::State::unusable: return nullptr;
            case SettingsFileRead::State::tooLarge:
                return std::make_shared<FileStore>(read.target, IniDocument(), false);
            case SettingsFileRead::State::regular: break;
        }
        return std::make_shared<FileStore>(read.target, IniDocument::parse(read.bytes), false);
    }
    switch (read.state) {
        case SettingsFileRead::State::unusable:
            report(path, read.problem + ": настройки не читаются и не сохраняются");
            return nullptr;
        case SettingsFileRead::State::missing:
            // Opening creates the key: the file exists from the first start on.
            if (!QDir().mkpath(QFile::decodeName(path.substr(0, path.rfind('/')).c_str())) ||
                !createSettingsFile(path)) {
                report(path, std::string("не создаётся: ") + std::strerror(errno) + kNotStored);
                return nullptr;
            }
            return std::make_shared<FileStore>(read.target, IniDocument(), false);
        case SettingsFileRead::State::tooLarge:
            report(read.target,
                   "больше 1 МиБ: прочитан как повреждённый, при следующем расчёте "
                   "сохраняется как .bak и заменяется новым");
            return std::make_shared<FileStore>(read.target, IniDocument(), true);
        case SettingsFileRead::State::regular: break;
    }
    return std::make_shared<FileStore>(read.target, IniDocument::parse(read.bytes), false);
}

}  // namespace velmora
