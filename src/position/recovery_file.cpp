/*
 * Writes a recovery copy as JSON and reads it back under strict checks. Reading runs in stages:
 * the file's bytes, a size-bounded JSON parse, the outer fields, and last the position object,
 * which goes to the position file's own reader. A stage that fails ends the read with its
 * messages, and the caller's copy is assigned only after the last stage has passed. Writer and
 * reader share the field names and the format constants, so a change to one side needs the same
 * change on the other.
 */
#include "position/recovery_file.h"

#include <algorithm>
#include <array>

#include "platform/words.h"
#include "position/atomic_file.h"
#include "position/checked_json.h"
#include "position/dates.h"
#include "position/position_json.h"

namespace velmora {
namespace {

// readRecoveryText refuses a key that is not listed here. A field added to recoveryText must be
// added here too, or the program would refuse its own files.
constexpr std::array<std::string_view, 6> kFields = {"format", "version",     "copied",
                                                     "file",   "fileVersion", "position"};
constexpr std::size_t kSha256Digits = 64;

Json versionJson(const FileVersion& version) {
    Json out = Json::object();
    out["size"] = version.size;
    out["sha256"] = version.sha256;
    return out;
}

// {"size": whole bytes, "sha256": 64 lowercase hexadecimal digits}.
std::optional<FileVersion> readVersion(const Json& json) {
    // Exactly two members, both found by name below, leave no room for an unknown key, so none is
    // searched for.
    if (!json.is_object() || json.size() != 2) {
        return std::nullopt;
    }
    const auto size = json.find("size");
    const auto sha = json.find("sha256");
    // A size written as -1 or 812.0 is not an unsigned number in the JSON library and is refused,
    // so the conversion below loses nothing.
    if (size == json.end() || !size->is_number_unsigned() || sha == json.end() ||
        !sha->is_string()) {
        return std::nullopt;
    }
    const std::string& digits = sha->get_ref<const std::string&>();
    // Capital digits are refused because FileVersion compares the text itself: "9F" and "9f" would
    // count as different files.
    if (digits.size() != kSha256Digits || !std::all_of(digits.begin(), digits.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        })) {
        return std::nullopt;
    }
    return FileVersion{size->get<std::uint64_t>(), digits};
}

}  // namespace

std::string recoveryText(const RecoveryCopy& copy) {
    Json root = Json::object();
    root["format"] = kRecoveryFileFormat;
    root["version"] = kRecoveryFileVersion;
    root["copied"] = isoDateTime(copy.copied);
    // null stands for a position without a file; the reader leaves the path empty on null, so the
    // copy comes back the same.
    root["file"] = copy.file.empty() ? Json(nullptr) : Json(copy.file);
    // An unknown version is left out, not written as null, which readVersion would refuse.
    if (copy.fileVersion) {
        root["fileVersion"] = versionJson(*copy.fileVersion);
    }
    root["position"] = positionJson(copy.position);
    // A path that is no UTF-8 is written with its faults replaced rather than refused.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool readRecoveryText(std::string_view text, RecoveryCopy& out,
                      std::vector<std::u16string>& messages) {
    Json root;
    if (!readJsonObject(text, kMaxRecoveryFileBytes, root, messages)) {
        return false;
    }
    // Faults in the outer fields are gathered, so a file with a wrong version and no date reports
    // both at once.
    std::vector<std::u16string> problems;
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (std::find(kFields.begin(), kFields.end(), it.key()) == kFields.end()) {
            problems.push_back(messageText(it.key()) +
                               say(VELMORA_TR("Position", ": неизвестное поле")));
        }
    }
    const auto format = root.find("format");
    if (format == root.end() || !format->is_string() ||
        format->get_ref<const std::string&>() != kRecoveryFileFormat) {
        problems.push_back(say(VELMORA_TR("Position", "format: нужно «velmora-recovery»")));
    }
    const auto version = root.find("version");
    // The type is tested before the value is taken, since taking a number from a string would
    // throw.
    if (version == root.end() || !version->is_number_integer() ||
        version->get<std::int64_t>() != kRecoveryFileVersion) {
        problems.push_back(say(VELMORA_TR("Position", "version: нужно 1")));
    }
    RecoveryCopy copy;
    const auto copied = root.find("copied");
    // A missing field, a value that is no string and an unreadable date all end as no moment and
    // share one message.
    const std::optional<SYSTEMTIME> moment =
        copied != root.end() && copied->is_string()
            ? readIsoDateTime(copied->get_ref<const std::string&>())
            : std::nullopt;
    if (!moment) {
        problems.push_back(
            say(VELMORA_TR("Position", "copied: нужны дата и время ГГГГ-ММ-ДДTчч:мм:сс")));
    } else {
        copy.copied = *moment;
    }
    const auto file = root.find("file");
    if (file == root.end() || !(file->is_null() || file->is_string())) {
        problems.push_back(say(VELMORA_TR("Position", "file: нужен путь или null")));
    } else if (file->is_string()) {
        copy.file = file->get<std::string>();
    }
    // The field may be absent, but once present it must be whole: an empty result from readVersion
    // here means malformed, not unknown.
    if (const auto held = root.find("fileVersion"); held != root.end()) {
        copy.fileVersion = readVersion(*held);
        if (!copy.fileVersion) {
            problems.push_back(
                say(VELMORA_TR("Position", "fileVersion: нужны size и sha256 файла")));
        }
    }
    const auto position = root.find("position");
    if (position == root.end() || !position->is_object()) {
        problems.push_back(say(VELMORA_TR("Position", "position: нужен объект позиции")));
    }
    // This return also guards the dereference of the position below: a missing one has already
    // added a problem.
    if (!problems.empty()) {
        messages = std::move(problems);
        return false;
    }
    if (!readPositionJson(*position, copy.position, messages)) {
        // The position's reader names fields from its own root, so the prefix gives their place in
        // this file.
        for (std::u16string& message : messages) {
            message = u"position." + message;
        }
        return false;
    }
    out = std::move(copy);
    return true;
}

bool readRecoveryFile(const std::string& path, RecoveryCopy& out,
                      std::vector<std::u16string>& messages) {
    std::string bytes;
    std::u16string message;
    // The size limit is applied while reading the file and again to the text, since
    // readRecoveryText can also be called on its own.
    if (!readWholeFile(path, kMaxRecoveryFileBytes, bytes, message, LinkRead::refused)) {
        messages = {message};
        return false;
    }
    return readRecoveryText(bytes, out, messages);
}

}  // namespace velmora
