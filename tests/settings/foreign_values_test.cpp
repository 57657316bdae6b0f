// The look at values of other programs before QSettings decodes them: the file that QSettings is
// given reads as the file itself, less the values that would not decode within bounds, however
// a value is spelled; and the walk of a data stream decides as Qt's reader reads.
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QIODevice>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>

#include <gtest/gtest.h>

#include "settings/foreign_values.h"
#include "settings/ini_values.h"
#include "settings/streamed_value.h"

namespace velmora {
namespace {

using Values = QMap<QString, QVariant>;

// What QSettings reads from a file of `bytes`.
Values readByQSettings(const std::string& bytes) {
    static const QTemporaryDir folder;
    static int files = 0;
    const QString path = folder.filePath(QStringLiteral("%1.conf").arg(++files));
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    Values values;
    {
        const QSettings settings(path, QSettings::IniFormat);
        for (const QString& key : settings.allKeys()) {
            values.insert(key, settings.value(key));
        }
    }
    QFile::remove(path);
    return values;
}

// How many values a decoded value nests: a list or a map one level more than its deepest item.
int levels(const QVariant& value) {
    int deepest = 0;
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QVariantMap) {
        const QVariantList items =
            value.typeId() == QMetaType::QVariantList ? value.toList() : value.toMap().values();
        for (const QVariant& item : items) {
            deepest = std::max(deepest, levels(item));
        }
    }
    return deepest + 1;
}

// The levels of the deepest value decoded from a stream in what QSettings read: the lists in the
// streams below hold one item, a list of texts with one of them decoded holds two or more.
int streamLevels(const QVariant& value) {
    if (value.typeId() != QMetaType::QVariantList || value.toList().size() == 1) {
        return levels(value);
    }
    int deepest = 0;
    for (const QVariant& item : value.toList()) {
        deepest = std::max(deepest, levels(item));
    }
    return deepest;
}

// The data stream of lists nested `lists` deep around the number 5, perhaps in a map under the
// key "é", in Qt 4's form (QSettings' "@Variant(") or Qt 5.6's ("@DateTime(", with a null mark
// after each kind).
QByteArray nestedLists(int lists, bool inMap, bool qt56) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(qt56 ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
    QVariant value = 5;
    for (int i = 0; i < lists; ++i) {
        value = QVariantList{value};
    }
    stream << (inMap ? QVariant(QVariantMap{{QStringLiteral("é"), value}}) : value);
    return bytes;
}

// Random files in the INI form: sections (one with an '=' after its name), comments, keys with a
// quoted '=', line breaks of three kinds, a byte-order mark, and values of plain bytes, blanks,
// quotes, commas, escapes of every kind, broken UTF-8 and NUL bytes, some with a data stream value
// at their start whose bytes and '@' are spelled in any of the escapes or as UTF-8 (lists nested 0
// to 4 deep, or 60 to 69 around the bound, perhaps in a map).
class RandomIni {
public:
    explicit RandomIni(unsigned seed) : random_(seed) {}

    std::string file() {
        std::string bytes = pick(5) == 0 ? "\xef\xbb\xbf" : "";
        for (int line = 0, lines = 1 + pick(8); line < lines; ++line) {
            switch (pick(8)) {
                case 0: bytes += section(); break;
                case 1: bytes += ";c " + piece(); break;
                default:
                    bytes += "K" + std::to_string(line) + (pick(6) == 0 ? "\"=q\"" : "") +
                             (pick(3) == 0 ? " =" : "=") + value();
            }
            bytes += pick(4) == 0 ? "\r\n" : "\n";
        }
        return bytes;
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // A section's line, which holds no value even with an '=' in it.
    std::string section() {
        switch (pick(3)) {
            case 0: return "[General]";
            case 1: return "[S" + std::to_string(pick(3)) + "]";
            default: return "[S" + std::to_string(pick(3)) + "]=" + value();
        }
    }

    std::string piece() {
        static const char* const kPieces[] = {
            "a",    "b1",   " ",        "\t",    ",",    ", ",  "\"",    "\\t",  "\\n",
            "\\\"", "\\\\", "\\x41",    "\\101", "\\;",  "\\=", "\\z",   "\\\n", "\\\r\n",
            ";",    "=",    "\xd0\x96", "\xff",  "\xd0", "\\x", "\\x4g", "[",    "]",
            "%41",  "\n",   "\r\n",     "\r",    "@@",   "'"};
        const int n = pick(static_cast<int>(std::size(kPieces)) + 1);
        return n == static_cast<int>(std::size(kPieces)) ? std::string(1, '\0') : kPieces[n];
    }

    // A byte of a data stream as a hex or an octal escape, or as itself where the INI form lets
    // it stand (never a digit, which would run on the escape before it; a byte from 0x80 on as
    // the UTF-8 of its character, perhaps cut by an empty pair of quotes).
    std::string spelled(unsigned char byte) {
        const bool plain =
            (byte >= 0x21 && byte < 0x7f && !std::isxdigit(byte) &&
             std::string_view("\\\",;").find(static_cast<char>(byte)) == std::string_view::npos) ||
            byte == 0 || byte == 1;
        char text[8];
        switch (pick(3)) {
            case 0:
                if (plain) {
                    return std::string(1, static_cast<char>(byte));
                }
                if (byte >= 0x80) {
                    return std::string(1, static_cast<char>(0xc0 | (byte >> 6))) +
                           (pick(2) == 0 ? "\"\"" : "") +
                           std::string(1, static_cast<char>(0x80 | (byte & 0x3f)));
                }
                break;
            case 1: std::snprintf(text, sizeof text, "\\%o", byte); return text;
            default: break;
        }
        std::snprintf(text, sizeof text, "\\x%x", byte);
        return text;
    }

    std::string streamValue() {
        static const char* const kAt[] = {"@", "\\x40", "\\100", "\\x0040", "\\x10040"};
        const bool qt56 = pick(2) != 0;
        const QByteArray stream =
            nestedLists(pick(4) == 0 ? 60 + pick(10) : pick(5), pick(3) == 0, qt56);
        std::string text = std::string(kAt[pick(5)]) + (qt56 ? "DateTime(" : "Variant(");
        for (qsizetype i = 0; i < stream.size(); ++i) {
            text += spelled(static_cast<unsigned char>(stream[i]));
        }
        return text + ")";
    }

    std::string value() {
        std::string text;
        for (int n = pick(6); n > 0; --n) {
            text += piece();
        }
        if (pick(3) == 0) {
            text = streamValue() + (pick(4) == 0 ? "  " : "") + text;
            if (pick(4) == 0) {
                text = "\"" + text + "\"";
            }
        }
        return text;
    }

    std::mt19937 random_;
};

// On 10000 random files, QSettings reads from the file that it is given every value that it reads
// from the file itself, save the decoded values nested deeper than the bound; and the texts of a
// plain value are those QSettings unescapes.
TEST(ForeignValuesTest, WhatQSettingsIsGivenReadsAsTheFileLessTheValuesTooDeep) {
    // Qt warns of each odd value it decodes from the random bytes: thousands of lines, held back.
    const QtMessageHandler handler =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    RandomIni random(20060612);
    int leftOut = 0;
    int decoded = 0;
    for (int trial = 0; trial < 10000; ++trial) {
        const std::string file = random.file();
        const Values before = readByQSettings(file);
        std::vector<UnreadValue> unread;
        const Values after = readByQSettings(withoutUndecodableValues(file, unread));
        leftOut += static_cast<int>(unread.size());
        for (auto i = before.begin(); i != before.end(); ++i) {
            const bool isText = i.value().typeId() == QMetaType::QString ||
                                i.value().typeId() == QMetaType::QStringList;
            decoded += isText ? 0 : 1;
            if (!isText && streamLevels(i.value()) > kStreamedValueDepth) {
                EXPECT_FALSE(after.contains(i.key())) << trial << ": " << i.key().toStdString();
            } else {
                EXPECT_EQ(after.value(i.key()), i.value())
                    << trial << ": " << i.key().toStdString();
            }
        }
        EXPECT_TRUE(std::all_of(after.keyBegin(), after.keyEnd(), [&](const QString& key) {
            return before.contains(key);
        })) << trial;
        for (const IniValueLine& line : iniValueLines(file)) {
            const std::string_view raw =
                std::string_view(file).substr(line.begin, line.end - line.begin);
            const auto found =
                before.constFind(QString::fromLatin1(raw.substr(0, raw.find_first_of(" ="))));
            if (found == before.constEnd() || !raw.starts_with('K')) {
                continue;
            }
            const QStringList texts = iniValueTexts(
                std::string_view(file).substr(line.valueBegin, line.end - line.valueBegin));
            if (found->typeId() == QMetaType::QString && !texts.front().startsWith(u'@')) {
                EXPECT_EQ(texts, QStringList{found->toString()}) << trial;
            }
        }
        if (HasFailure()) {
            break;
        }
    }
    qInstallMessageHandler(handler);
    EXPECT_GT(leftOut, 200) << "the files held values too deep";
    EXPECT_GT(decoded, 2000) << "the files held values that QSettings decodes";
}

// The data stream of `value` as Qt writes it in `version`.
QByteArray streamed(const QVariant& value, int version) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(version);
    stream << value;
    return bytes;
}

QByteArray be32(quint32 number) {
    QByteArray bytes;
    QDataStream(&bytes, QIODevice::WriteOnly) << number;
    return bytes;
}

// What Qt's reader makes of `bytes`.
QVariant readByQt(const QByteArray& bytes, int version) {
    QDataStream stream(bytes);
    stream.setVersion(version);
    QVariant value;
    stream >> value;
    return value;
}

// Values as Qt writes them and streams made by hand, in both versions of the settings' forms:
// what the walk lets QSettings decode, and where it stops.
TEST(StreamedValueTest, TheWalkLetsThroughWhatDecodesWithinBoundsAndNothingElse) {
    QVariant deep = 5;     // 64 lists around a number: 65 levels
    QVariant deepMap = 5;  // the same in maps
    for (int i = 0; i < 64; ++i) {
        deep = QVariantList{deep};
        deepMap = QVariantMap{{QStringLiteral("k"), deepMap}};
    }
    const QVariant atTheBound = deep.toList().front();  // 64 levels
    struct Case {
        const char* what;
        QVariant value;
        StreamedValue expected;
    };
    const Case cases[] = {
        {"a number of each kind",
         QVariantList{true, 7, 7u, qlonglong(-7), qulonglong(7), 2.5, QChar(u'ж'),
                      QVariant::fromValue<short>(-3), QVariant::fromValue<float>(1.5f)},
         StreamedValue::decodable},
        {"texts and bytes",
         QVariantMap{{"text", QStringLiteral("Июнь, 2006")},
                     {"bytes", QByteArray("\0\xff", 2)},
                     {"list", QStringList{"a", "б"}}},
         StreamedValue::decodable},
        {"a hash and nothing", QVariantHash{{"none", QVariant()}}, StreamedValue::decodable},
        {"lists 64 levels deep", atTheBound, StreamedValue::decodable},
        {"lists 65 levels deep", deep, StreamedValue::tooDeep},
        {"maps 65 levels deep", deepMap, StreamedValue::tooDeep},
        {"a date", QDateTime(QDate(2006, 6, 12), QTime(10, 0), Qt::UTC), StreamedValue::otherKind},
        {"an address in a list", QVariantList{QUrl("https://example.org")},
         StreamedValue::otherKind},
    };
    const QtMessageHandler handler =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    for (const int version : {int(QDataStream::Qt_4_0), int(QDataStream::Qt_5_6)}) {
        for (const Case& c : cases) {
            const QByteArray bytes = streamed(c.value, version);
            EXPECT_EQ(checkStreamedValue(bytes, version), c.expected) << c.what << ", " << version;
            if (c.expected == StreamedValue::decodable) {
                EXPECT_EQ(readByQt(bytes, version), c.value) << c.what << ", " << version;
            }
        }
    }
    // By hand, Qt 4's form: a kind as its id, a list as its count and items.
    const QByteArray list = be32(QMetaType::QVariantList);
    const QByteArray number = be32(QMetaType::Int) + be32(5);
    QByteArray namedDeep = number;
    for (int i = 0; i < 65; ++i) {
        namedDeep = be32(127) + be32(12) + "QVariantList" + be32(1) + namedDeep;
    }
    const QByteArray plainDeep = streamed(deep, QDataStream::Qt_4_0);
    const struct {
        const char* what;
        QByteArray bytes;
        StreamedValue expected;
    } made[] = {
        {"a list of 4294967295 items", list + be32(0xffffffff), StreamedValue::damaged},
        {"texts of 4294967295 items", be32(QMetaType::QStringList) + be32(0xffffffff),
         StreamedValue::damaged},
        {"lists named by their kind's name", namedDeep, StreamedValue::tooDeep},
        {"a kind named that is not read", be32(127) + be32(9) + "QDateTime" + be32(0),
         StreamedValue::otherKind},
        {"a kind named that does not exist", be32(127) + be32(4) + "Nope",
         StreamedValue::otherKind},
        {"a value in a value (Qt 4's 138)", be32(138) + number, StreamedValue::otherKind},
        {"a map whose key is damaged reads its value",
         be32(QMetaType::QVariantMap) + be32(1) + be32(3) + plainDeep, StreamedValue::tooDeep},
        {"a list stops at a damaged item",
         list + be32(2) + be32(QMetaType::QString) + be32(3) + plainDeep, StreamedValue::decodable},
        {"a stream cut short", list + be32(2) + number, StreamedValue::decodable},
    };
    for (const auto& c : made) {
        EXPECT_EQ(checkStreamedValue(c.bytes, QDataStream::Qt_4_0), c.expected) << c.what;
    }
    qInstallMessageHandler(handler);
}

// Every id of a kind in the stream that the walk lets through is one that Qt's reader reads as a
// kind the walk knows, in both versions: the walk's table of ids is Qt's.
TEST(StreamedValueTest, EveryIdThatTheWalkLetsThroughQtReadsAsAKindTheWalkKnows) {
    const QList<int> known = {
        QMetaType::UnknownType, QMetaType::Bool,         QMetaType::Int,     QMetaType::UInt,
        QMetaType::LongLong,    QMetaType::ULongLong,    QMetaType::Double,  QMetaType::QChar,
        QMetaType::QVariantMap, QMetaType::QVariantList, QMetaType::QString, QMetaType::QStringList,
        QMetaType::QByteArray,  QMetaType::QVariantHash, QMetaType::Long,    QMetaType::Short,
        QMetaType::Char,        QMetaType::ULong,        QMetaType::UShort,  QMetaType::UChar,
        QMetaType::Float};
    const QtMessageHandler handler =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    int through = 0;
    for (const int version : {int(QDataStream::Qt_4_0), int(QDataStream::Qt_5_6)}) {
        for (quint32 id = 0; id < 70000; id = id < 1200 ? id + 1 : id + 97) {
            const QByteArray bytes = be32(id) + QByteArray(16, '\0');
            if (checkStreamedValue(bytes, version) == StreamedValue::decodable) {
                ++through;
                EXPECT_TRUE(known.contains(readByQt(bytes, version).typeId()))
                    << "id " << id << ", version " << version;
            }
        }
    }
    qInstallMessageHandler(handler);
    EXPECT_EQ(through, 21 + 21 + 7)
        << "in each version the ids of the 20 read kinds and of nothing, in Qt 4's also the 7 it "
           "numbered after 128";
}

}  // namespace
}  // namespace velmora
