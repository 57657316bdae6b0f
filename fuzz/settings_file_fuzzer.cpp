// The settings store on a real file in a temporary folder: any sequence of writes and reads of
// texts of any UTF-16 content and length, on a fresh file or on one that starts out as any bytes.
// A text written reads back unit for unit through the key, and through the 31-unit readers when
// it fits their buffer; otherwise, and for a value never written, the reader gives the default
// cut to fit. On a file that started out damaged, a value never written reads as whatever fits
// the buffer. Every file the store writes is one that it reads whole: within the size it reads.
//
// Input: a flags byte (bit 0: texts are UTF-16, else Latin-1; bit 1: a damaged file comes first,
// its length in the next 16 bits (mod 2048) and then its bytes), then operations to the end, each
// a byte (bits 0-1: write, read, read through the key, read with a buffer of the next byte's
// size; bits 2-7 mod 6: which of the six values) and a text: a length byte (mod 64) and its units.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "inputs/settings_store.h"
#include "settings/registry.h"
#include "settings/settings_file.h"

namespace velmora::fuzz {
namespace {

constexpr std::array<std::u16string_view, 6> kNames = {kSettingPrice,       kSettingRate,
                                                       kSettingVolatility,  kSettingStrikeStep,
                                                       kSettingStrikeCount, kSettingExpiry};

QTemporaryDir* root = nullptr;

std::u16string cut(std::u16string_view text, std::size_t capacity) {
    return std::u16string(text.substr(0, std::min(text.size(), capacity)));
}

// The settings folder, emptied before each input: nothing of an earlier input can be read back.
// (The configuration folder is set once: each new value of a variable would stay allocated.)
QString freshSettingsFolder() {
    const QString folder = root->filePath(QStringLiteral("Bravel"));
    QDir(folder).removeRecursively();
    return folder;
}

QString settingsFile() {
    return root->filePath(QStringLiteral("Bravel/Quadrel.conf"));
}

void writeDamagedFile(FuzzInput& input) {
    const std::size_t length = input.raw<std::uint16_t>() % 2048u;
    QByteArray bytes;
    for (std::size_t i = 0; i < length && !input.atEnd(); ++i) {
        bytes.push_back(static_cast<char>(input.byte()));
    }
    const QString file = settingsFile();
    check(QDir().mkpath(QFileInfo(file).absolutePath()), "the settings folder can be made");
    QFile out(file);
    check(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size(),
          "the damaged file can be written");
}

// What the key must give back for a text written under it.
void checkStored(const std::optional<std::u16string>& stored, const std::u16string& written) {
    check(stored.has_value(), "a written value is there");
    check(*stored == written, "a written text reads back as written");
}

// The file, when there is one, is within the size that the store reads.
void checkFileSize() {
    check(QFileInfo(settingsFile()).size() <= kSettingsFileLimit,
          "a file the store writes is within its reading limit");
}

class Session {
public:
    explicit Session(bool damaged) : damaged_(damaged) {}

    void run(FuzzInput& input, bool wide) {
        while (!input.atEnd()) {
            const std::uint8_t op = input.byte();
            const std::u16string_view name = kNames[(op >> 2) % kNames.size()];
            const std::u16string text = input.text(input.byte() % 64u, wide);
            switch (op & 3) {
                case 0:
                    writeSetting(name, text);
                    written_[std::u16string(name)] = text;
                    checkFileSize();
                    break;
                case 1: checkRead(name, readSetting(name, text), text, kSettingBufferBytes); break;
                case 2: checkKey(name); break;
                default: {
                    const std::size_t bytes = input.byte();
                    std::u16string read;
                    readRegistryText(RegistryRoot::currentUser, kSettingsKeyPath, name, read, bytes,
                                     text);
                    checkRead(name, read, text, bytes);
                }
            }
        }
    }

private:
    void checkRead(std::u16string_view name, const std::u16string& read,
                   std::u16string_view defaultText, std::size_t bufferBytes) const {
        const std::size_t capacity = bufferBytes / 2 > 0 ? bufferBytes / 2 - 1 : 0;
        check(read.size() <= capacity, "a read fits the reader's buffer");
        const auto found = written_.find(std::u16string(name));
        if (found == written_.end()) {
            check(damaged_ || read == cut(defaultText, capacity),
                  "a value never written reads as the default");
            return;
        }
        const std::u16string& written = found->second;
        check((written.size() <= capacity && read == written) ||
                  (written.size() > capacity && read == cut(defaultText, capacity)),
              "a written text reads back when it fits, else the default");
    }

    void checkKey(std::u16string_view name) const {
        const std::optional<RegistryKey> key =
            RegistryKey::open(RegistryRoot::currentUser, kSettingsKeyPath);
        check(key.has_value(), "the key opens");
        const std::optional<std::u16string> stored = key->queryText(name);
        const auto found = written_.find(std::u16string(name));
        if (found != written_.end()) {
            checkStored(stored, found->second);
        } else {
            check(damaged_ || !stored, "a value never written is missing");
        }
    }

    bool damaged_;
    std::map<std::u16string, std::u16string> written_;
};

}  // namespace
}  // namespace velmora::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static QTemporaryDir folder;  // removed with what is in it when the run ends
    velmora::fuzz::check(folder.isValid(), "a temporary folder");
    velmora::fuzz::root = &folder;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora::fuzz;
    FuzzInput input(data, size);
    const std::uint8_t flags = input.byte();
    const bool damaged = (flags & 2) != 0;
    const QString folder = freshSettingsFolder();
    if (damaged) {
        writeDamagedFile(input);
    }
    Session(damaged).run(input, (flags & 1) != 0);
    QDir(folder).removeRecursively();
    return 0;
}
