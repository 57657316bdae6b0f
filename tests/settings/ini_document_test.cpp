#include "settings/ini_document.h"

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include "settings/qt_text.h"

namespace velmora {
namespace {

QString toQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

std::u16string toU16(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

std::string units(const QString& text) {
    std::string out;
    for (const QChar c : text) {
        char hex[8];
        std::snprintf(hex, sizeof hex, " %04x", c.unicode());
        out += hex;
    }
    return out;
}

std::string describe(const QVariant& value) {
    return std::string(value.typeName() != nullptr ? value.typeName() : "invalid") + ":" +
           units(value.toString());
}

// The first key whose value differs between the two readings, for the failure message.
std::string firstDifference(const QMap<QString, QVariant>& a, const QMap<QString, QVariant>& b) {
    if (a.keys() != b.keys()) {
        return "keys" + units(a.keys().join(u'|')) + " against" + units(b.keys().join(u'|'));
    }
    for (auto i = a.begin(); i != a.end(); ++i) {
        if (i.value() != b.value(i.key())) {
            return "key" + units(i.key()) + ": " + describe(i.value()) + " against " +
                   describe(b.value(i.key()));
        }
    }
    return "none";
}

// Qt's own reader on the bytes: each file is new to it, so nothing comes from its cache.
class QtReader {
public:
    QMap<QString, QVariant> read(const std::string& bytes) {
        QSettings settings(newFile(bytes), QSettings::IniFormat);
        QMap<QString, QVariant> values;
        for (const QString& key : settings.allKeys()) {
            values.insert(key, settings.value(key));
        }
        return values;
    }

    // What Qt itself writes when it stores `text` under `key` in the file of `bytes`, as it
    // reads that back.
    QMap<QString, QVariant> rewrite(const std::string& bytes, const QString& key,
                                    const QVariant& text) {
        const QString path = newFile(bytes);
        {
            QSettings settings(path, QSettings::IniFormat);
            settings.setValue(key, text);
        }
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return read(file.readAll().toStdString());
    }

    // A value after Qt's own writing and reading, which may not keep its texts whole.
    QVariant throughQt(const QVariant& value) {
        return rewrite({}, QStringLiteral("k"), value).value(QStringLiteral("k"));
    }

private:
    QString newFile(const std::string& bytes) {
        const QString path = dir_.filePath(QStringLiteral("%1.conf").arg(++files_));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }

    QTemporaryDir dir_;
    int files_ = 0;
};

// Pieces of settings files: the syntax of sections, keys, values, quotes, escapes and comments,
// the "@" forms of the kinds of value, and UTF-8 whole, cut off and broken.
const std::vector<std::string> kPieces = {
    "[",
    "]",
    "=",
    "\n",
    "\r\n",
    " ",
    "\t",
    ";",
    ",",
    "\"",
    "\\",
    "x",
    "0",
    "7",
    "a",
    "A",
    "%",
    "%4",
    "%41",
    "%U0416",
    "%U",
    "U",
    "@",
    "(",
    ")",
    "General",
    "general",
    "%General",
    "@ByteArray(",
    "@String(",
    "@Rect(1 2 3 4)",
    "@Size(1 2)",
    "@Point(1 2)",
    "@Invalid()",
    "@@",
    "K",
    "L\\M",
    "\xc3\xa9",
    "\xf0\x9f\x98\x80",
    "\xff",
    "\xc3",
    "\xe2\x82",
    "\\x",
    "\\0",
    "\\n",
    "\\\n",
    "\\xd83d",
    "\\x41",
    "CALC_RF",
    "14300",
    "0.07",
    "\xef\xbf\xbe",
};

std::string randomFile(std::mt19937& random) {
    std::string file = random() % 8 == 0 ? "\xef\xbb\xbf" : "";
    const std::size_t count = random() % 40;
    for (std::size_t i = 0; i < count; ++i) {
        file += kPieces[random() % kPieces.size()];
    }
    return file;
}

// Every key and every text reads as Qt reads it, over thousands of random files.
TEST(IniDocument, ReadsWhatQtReads) {
    std::mt19937 random(20060314);
    QtReader qt;
    for (int n = 0; n < 4000; ++n) {
        const std::string bytes = randomFile(random);
        const QMap<QString, QVariant> expected = qt.read(bytes);
        const IniDocument document = IniDocument::parse(bytes);
        QStringList keys;
        for (const std::u16string& key : document.keys()) {
            keys << toQString(key);
        }
        ASSERT_EQ(keys, expected.keys())
            << units(keys.join(u'|')) << " against " << units(expected.keys().join(u'|')) << "\n"
            << bytes;
        for (auto i = expected.begin(); i != expected.end(); ++i) {
            if (i.key().isEmpty()) {
                continue;  // Qt reads no value of an empty key
            }
            const std::optional<std::u16string> text = document.text(toU16(i.key()));
            const bool isText = i.value().typeId() == QMetaType::QString;
            ASSERT_EQ(text.has_value(), isText) << bytes << " key " << i.key().toStdString();
            if (isText) {
                ASSERT_EQ(toQString(*text), i.value().toString())
                    << units(toQString(*text)) << " against " << units(i.value().toString()) << "\n"
                    << bytes;
            }
        }
    }
}

// What is written reads back through Qt as what Qt's own writing of the same change reads, and
// the new text exactly, whatever its units.
TEST(IniDocument, WritesWhatQtReadsBack) {
    std::mt19937 random(20060612);
    QtReader qt;
    const std::u16string units = u"aZ09 \t\"\\;,=@%/[]\n\r\u00e9\u0416\uFEFF\uFFFE\uFFFD";
    for (int n = 0; n < 400; ++n) {
        const std::string bytes = randomFile(random);
        IniDocument document = IniDocument::parse(bytes);

        std::u16string text;
        const std::size_t length = random() % 8;
        for (std::size_t i = 0; i < length; ++i) {
            const std::size_t pick = random() % (units.size() + 3);
            text.push_back(pick < units.size()        ? units[pick]
                           : pick == units.size()     ? char16_t{0xD83D}
                           : pick == units.size() + 1 ? char16_t{0xDE00}
                                                      : char16_t{0});
        }
        if (random() % 2 == 0) {
            text.insert(0, random() % 2 == 0 ? u"@" : u"\uFEFF");
        }
        const std::u16string key = random() % 2 == 0 ? u"CALC_RF" : u"Group/Name";
        document.setText(key, text);
        QMap<QString, QVariant> expected = qt.rewrite(bytes, toQString(key), toQString(text));
        expected.insert(toQString(key),
                        toQString(text));  // which Qt's own writing may not keep whole

        const std::string written = document.serialize();
        QMap<QString, QVariant> readBack = qt.read(written);
        for (auto i = readBack.begin(); i != readBack.end(); ++i) {
            // Where Qt's writing loses units of a text (a lone half of a pair), ours keeps them.
            if (i.key() != toQString(key) && expected.value(i.key()) != i.value() &&
                expected.value(i.key()) == qt.throughQt(i.value())) {
                i.value() = expected.value(i.key());
            }
        }
        ASSERT_EQ(readBack, expected) << firstDifference(readBack, expected) << "\n"
                                      << bytes << "\n--- written as\n"
                                      << written;
        EXPECT_EQ(IniDocument::parse(written).text(key), text) << written;
    }
}

TEST(IniDocument, TheFileOfSixTextsIsTheOneQtWrites) {
    IniDocument document;
    document.setText(u"CALC_PRICEBASE", u"14300");
    document.setText(u"CALC_RF", u"0.07");
    document.setText(u"CALC_VOLAT", u"0,3");
    document.setText(u"CALC_STRIKESTEP", u" 1000");
    document.setText(u"CALC_STRIKEQTY", u"");
    document.setText(u"CALC_EXPIRE", u"Март, 2006");
    const std::string sixTexts =
        "[General]\nCALC_EXPIRE=\"Март, 2006\"\nCALC_PRICEBASE=14300\nCALC_RF=0.07\n"
        "CALC_STRIKEQTY=\nCALC_STRIKESTEP=\" 1000\"\nCALC_VOLAT=\"0,3\"\n";
    EXPECT_EQ(document.serialize(), sixTexts) << "as Qt writes them, one at a time";
    EXPECT_EQ(IniDocument::parse(sixTexts).serialize(), sixTexts);

    EXPECT_FALSE(document.setText(u"CALC_RF", u"0.07")) << "the same text changes nothing";
    EXPECT_TRUE(document.setText(u"CALC_RF", u"0.08"));
    EXPECT_EQ(IniDocument::parse(document.serialize()).text(u"CALC_RF"), u"0.08");
}

TEST(IniDocument, MarksAndLoneHalvesAreWrittenAsEscapes) {
    IniDocument document;
    document.setText(u"A", u"\uFEFF14300");
    document.setText(u"B", u"\uFFFE14300");
    document.setText(u"C", std::u16string(u"14") + char16_t{0xD83D});
    EXPECT_EQ(document.serialize(),
              "[General]\nA=\\xfeff\\x31\\x34\\x33\\x30\\x30\nB=\xef\xbf\xbe"
              "14300\nC=14\\xd83d\n");
    const IniDocument read = IniDocument::parse(
        "[General]\nA=\xef\xbb\xbf"
        "14300\n");
    EXPECT_EQ(read.text(u"A"), u"\uFEFF14300") << "a raw mark at a value's start is kept";
}

}  // namespace
}  // namespace velmora
