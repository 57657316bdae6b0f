// The recovery copy's file: written and read back to the same position, file and moment, bit for
// bit; a file cut short anywhere, or holding anything but a whole copy, refused with a message and
// never read as a position.
#include "position/recovery_file.h"

#include <gtest/gtest.h>

#include "position/dates.h"
#include "support/position_builders.h"
#include "support/same_position.h"

namespace velmora {
namespace {

// Builds a copy whose values are hard to carry through text. Tests change one part of it at a
// time, so each call returns a fresh copy.
RecoveryCopy sampleCopy() {
    using namespace test;
    PositionLeg withOwn = put(2, 13250.5, -3);
    withOwn.volatility = 0.3125;
    // One third has no finite binary or decimal form, so it comes back the same only if enough
    // digits are written.
    withOwn.entry = 1.0 / 3.0;
    RecoveryCopy copy;
    copy.position = positionOf({call(0, 14000, -1), withOwn, future(4, 2, 14287.25)});
    copy.position.market.multiplier = 50.0;
    // Quotes must be escaped in JSON, and the Cyrillic letters take more than one byte each.
    copy.file = "/home/трейдер/книга \"2025\"/calendar.json";
    copy.fileVersion =
        FileVersion{812, "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"};
    // The third field is the day of the week, 1 for Monday, and the day of the month follows it;
    // the last is milliseconds, which the text leaves out.
    copy.copied = {2025, 1, 1, 20, 10, 15, 30, 0};
    return copy;
}

// Of a position of either version of its file: a margined market with a smile holds version 2.
TEST(RecoveryFile, ACopyReadsBackToItsPositionFileAndMoment) {
    // The first pass has a file and its version; the second has neither, and its text must say
    // null for the file.
    for (const std::string& file : {sampleCopy().file, std::string()}) {
        RecoveryCopy copy = sampleCopy();
        copy.file = file;
        if (file.empty()) {
            copy.position.market.style = OptionStyle::margined;
            copy.position.market.expiries[4].smile =
                Smile::ofPoints({-0.1, 0.0, 0.1}, {0.09, 0.08, 0.085}, 1.25);
        }
        if (file.empty()) {
            copy.fileVersion.reset();  // no file: nothing it held
        }
        const std::string text = recoveryText(copy);
        RecoveryCopy read;
        std::vector<std::u16string> messages;
        ASSERT_TRUE(readRecoveryText(text, read, messages)) << text;
        // Comparing the texts catches a number whose last digits were lost on the way.
        EXPECT_EQ(positionText(read.position), positionText(copy.position)) << "the same bits";
        test::expectSamePosition(read.position, copy.position);
        EXPECT_EQ(read.file, file);
        EXPECT_EQ(read.fileVersion, copy.fileVersion);
        EXPECT_EQ(isoDateTime(read.copied), "2025-01-20T10:15:30");
        // Writing the read copy again must give the same text, which covers every field that the
        // writer puts out.
        EXPECT_EQ(recoveryText(read), text);
        EXPECT_EQ(text.find("\"file\": null") != std::string::npos, file.empty());
    }
}

// A writer killed mid-write could leave any prefix of the text: none is a copy.
TEST(RecoveryFile, EveryPrefixOfACopyIsRefused) {
    const std::string text = recoveryText(sampleCopy());
    // The text ends with a line break after the closing brace: everything before that brace is cut.
    for (std::size_t length = 0; length + 2 < text.size(); ++length) {
        RecoveryCopy read;
        // A marker: a refused read must leave the caller's copy alone, not half filled.
        read.file = "untouched";
        std::vector<std::u16string> messages;
        ASSERT_FALSE(readRecoveryText(std::string_view(text).substr(0, length), read, messages))
            << "a copy cut at byte " << length;
        EXPECT_FALSE(messages.empty());
        EXPECT_EQ(read.file, "untouched");
    }
}

TEST(RecoveryFile, WhatIsNotAWholeCopyIsNamed) {
    const std::string whole = recoveryText(sampleCopy());
    // Makes a damaged copy by one edit of the whole text, changing the first match alone. The
    // patterns follow the writer's exact spacing, so a change of layout fails at the EXPECT_NE
    // instead of quietly testing an undamaged copy.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = whole;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case {
        const char* why;
        std::string text;
        std::u16string says;
    };
    // Apart from the last, each case is still well-formed JSON, so the refusal comes from the
    // contents. In the case of a file that is a number, the old path becomes the value of an added
    // field x to keep it so. February 30 has the right shape but is no day, and the hash is
    // refused for its capital F alone.
    const Case cases[] = {
        {"a position file, not a copy", positionText(sampleCopy().position),
         u"format: нужно «velmora-recovery»"},
        {"a later version", replaced("\"version\": 1", "\"version\": 2"), u"version: нужно 1"},
        {"no moment", replaced("\"copied\": \"2025-01-20T10:15:30\",", ""),
         u"copied: нужны дата и время ГГГГ-ММ-ДДTчч:мм:сс"},
        {"a moment that is no date", replaced("2025-01-20T10:15:30", "2025-02-30T10:15:30"),
         u"copied: нужны дата и время ГГГГ-ММ-ДДTчч:мм:сс"},
        {"a file that is a number", replaced("\"file\": \"", "\"file\": 5, \"x\": \""),
         u"file: нужен путь или null"},
        {"a file's version that is none", replaced("\"sha256\": \"9f86", "\"sha256\": \"9F86"),
         u"fileVersion: нужны size и sha256 файла"},
        {"a file's version without its size", replaced("\"size\": 812,", ""),
         u"fileVersion: нужны size и sha256 файла"},
        {"a field of its own", replaced("\"version\": 1", "\"version\": 1, \"extra\": 0"),
         u"extra: неизвестное поле"},
        {"no position", replaced("\"position\"", "\"positions\""),
         u"position: нужен объект позиции"},
        {"a position that does not pass its checks",
         replaced("\"strike\": 14000.0", "\"strike\": -1"),
         u"position.legs[0].strike: нужно положительное число"},
        {"an array", "[" + whole + "]", u"файл: нужен объект JSON"},
        {"bytes after the copy", whole + "{}", u"файл: не JSON"},
    };
    for (const Case& c : cases) {
        RecoveryCopy read;
        std::vector<std::u16string> messages;
        EXPECT_FALSE(readRecoveryText(c.text, read, messages)) << c.why;
        bool said = false;
        // One edit can bring several messages: renaming position leaves an unknown field as well
        // as a missing one. It is enough that one of them begins with the expected text, whatever
        // follows it or comes before it.
        for (const std::u16string& m : messages) {
            said = said || m.starts_with(c.says);
        }
        EXPECT_TRUE(said) << c.why;
    }
    RecoveryCopy read;
    std::vector<std::u16string> messages;
    // One byte over the limit. Spaces alone are no JSON either, so the size message standing by
    // itself shows that the length is checked before any parsing.
    EXPECT_FALSE(readRecoveryText(std::string(kMaxRecoveryFileBytes + 1, ' '), read, messages));
    EXPECT_EQ(messages, std::vector<std::u16string>{u"файл: больше 4 МиБ"});
}

}  // namespace
}  // namespace velmora
