#include "position/recovery_file.h"

#include <algorithm>
#include <array>

#include "position/atomic_file.h"
#include "position/checked_json.h"
#include "position/dates.h"
#include "position/position_json.h"

namespace velmora {
namespace {

constexpr std::array<std::string_view, 5> kFields = {"format", "version", "copied", "file",
                                                     "position"};

}  // namespace

std::string recoveryText(const RecoveryCopy& copy) {
    Json root = Json::object();
    root["format"] = kRecoveryFileFormat;
    root["version"] = kRecoveryFileVersion;
    root["copied"] = isoDateTime(copy.copied);
    root["file"] = copy.file.empty() ? Json(nullptr) : Json(copy.file);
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
    std::vector<std::u16string> problems;
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (std::find(kFields.begin(), kFields.end(), it.key()) == kFields.end()) {
            problems.push_back(messageText(it.key()) + u": неизвестное поле");
        }
    }
    const auto format = root.find("format");
    if (format == root.end() || !format->is_string() ||
        format->get_ref<const std::string&>() != kRecoveryFileFormat) {
        problems.push_back(u"format: нужно «velmora-recovery»");
    }
    const auto version = root.find("version");
    if (version == root.end() || !version->is_number_integer() ||
        version->get<std::int64_t>() != kRecoveryFileVersion) {
        problems.push_back(u"version: нужно 1");
    }
    RecoveryCopy copy;
    const auto copied = root.find("copied");
    const std::optional<SYSTEMTIME> moment =
        copied != root.end() && copied->is_string()
            ? readIsoDateTime(copied->get_ref<const std::string&>())
            : std::nullopt;
    if (!moment) {
        problems.push_back(u"copied: нужны дата и время ГГГГ-ММ-ДДTчч:мм:сс");
    } else {
        copy.copied = *moment;
    }
    const auto file = root.find("file");
    if (file == root.end() || !(file->is_null() || file->is_string())) {
        problems.push_back(u"file: нужен путь или null");
    } else if (file->is_string()) {
        copy.file = file->get<std::string>();
    }
    const auto position = root.find("position");
    if (position == root.end() || !position->is_object()) {
        problems.push_back(u"position: нужен объект позиции");
    }
    if (!problems.empty()) {
        messages = std::move(problems);
        return false;
    }
    if (!readPositionJson(*position, copy.position, messages)) {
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
    if (!readWholeFile(path, kMaxRecoveryFileBytes, bytes, message, LinkRead::refused)) {
        messages = {message};
        return false;
    }
    return readRecoveryText(bytes, out, messages);
}

}  // namespace velmora
