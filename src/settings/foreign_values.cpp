/*
 * Screens the bytes of an INI file before QSettings decodes them, cutting out key lines whose
 * streamed values fail the check, and words a notice about them for the user. Each value passes a
 * cheap byte test, then is unescaped into its texts, and each text is checked until one fails. The
 * list of unread values filled by the filter is what the notice is built from.
 */
#include "settings/foreign_values.h"

#include <QDataStream>
#include <QString>
#include <QStringList>

#include "platform/words.h"
#include "settings/ini_values.h"

namespace velmora {
namespace {

// What QSettings does with one text of a value: a text that opens with "@Variant(" or
// "@DateTime(" and closes with ")" is decoded from the data stream after the opening, in the
// stream version of each form.
StreamedValue checkText(const QString& text) {
    const bool isVariant = text.startsWith(QLatin1String("@Variant("));
    const bool isDateTime = text.startsWith(QLatin1String("@DateTime("));
    if ((!isVariant && !isDateTime) || !text.endsWith(u')')) {
        return StreamedValue::decodable;
    }
    // The offsets 9 and 10 are the lengths of the two openings; the closing ')' stays at the end
    // of the bytes that are checked.
    return isVariant ? checkStreamedValue(text.sliced(9).toLatin1(), QDataStream::Qt_4_0)
                     : checkStreamedValue(text.sliced(10).toLatin1(), QDataStream::Qt_5_6);
}

// Only a value with an '@' or an escape (which may make one) can hold a text in the stream form.
bool mayHoldStreamForm(std::string_view value) {
    // The backslash counts because an escape such as "\x40" unescapes to '@', which the raw bytes
    // would not show.
    return value.find_first_of("@\\") != std::string_view::npos;
}

std::string reasonText(StreamedValue reason) {
    switch (reason) {
        case StreamedValue::tooDeep:
            return fill(sayUtf8("Settings", "вложенность глубже %1 уровней"),
                        {std::to_string(kStreamedValueDepth)});
        case StreamedValue::damaged: return sayUtf8("Settings", "повреждённые данные");
        case StreamedValue::otherKind: return sayUtf8("Settings", "данные другого вида");
        case StreamedValue::decodable: break;
    }
    return "";
}

}  // namespace

std::string withoutUndecodableValues(std::string_view bytes, std::vector<UnreadValue>& unread) {
    unread.clear();
    std::string kept;
    std::size_t copied = 0;
    for (const IniValueLine& line : iniValueLines(bytes)) {
        const std::string_view value = bytes.substr(line.valueBegin, line.end - line.valueBegin);
        if (!mayHoldStreamForm(value)) {
            continue;
        }
        for (const QString& text : iniValueTexts(value)) {
            const StreamedValue check = checkText(text);
            if (check != StreamedValue::decodable) {
                unread.push_back({line.number, check});
                // Lines come in file order, so `copied` only moves forward. The cut stops before
                // the line break that ends the line, so the break stays. One failing text drops
                // the whole list and is reported once.
                kept.append(bytes.substr(copied, line.begin - copied));
                copied = line.end;
                break;
            }
        }
    }
    if (unread.empty()) {
        return std::string(bytes);
    }
    kept.append(bytes.substr(copied));
    return kept;
}

std::string describeUnreadValues(const std::vector<UnreadValue>& unread) {
    if (unread.empty()) {
        return {};
    }
    std::string lines;
    std::string reasons;
    for (std::size_t i = 0; i < unread.size(); ++i) {
        if (i < 3) {
            lines += (i == 0 ? "" : ", ") + std::to_string(unread[i].line);
        }
        const std::string reason = reasonText(unread[i].reason);
        // A reason shared by several values is named once, in order of first appearance.
        if (reasons.find(reason) == std::string::npos) {
            reasons += (reasons.empty() ? "" : ", ") + reason;
        }
    }
    if (unread.size() > 3) {
        lines += fill(sayUtf8("Settings", " и ещё %1"), {std::to_string(unread.size() - 3)});
    }
    return fill(
        unread.size() == 1
            ? sayUtf8("Settings", "значение другой программы в строке %1 не прочитано (%2)")
            : sayUtf8("Settings", "значения другой программы в строках %1 не прочитаны (%2)"),
        {lines, reasons});
}

}  // namespace velmora
