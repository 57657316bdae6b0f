/*
 * Stores short texts under setting names, reads them back and compares the result with the default
 * passed in, the raw bytes of the file or what Qt's own reader finds. The file lives in a sandbox
 * folder, so tests can damage it, make it read-only, or put a pipe or link in its place. Where a
 * test expects a stored text, its default is a different one, so that falling back cannot pass for
 * success. Read-only scopes, batches and the in-memory backend alter how later calls behave, so
 * each is ended before the test goes on to ordinary reads and writes.
 */
#include "inputs/settings_store.h"

#include <algorithm>
#include <functional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSize>

#include <string>

#include <gtest/gtest.h>

#include "settings/settings_file.h"
#include "support/memory_settings.h"
#include "support/settings_sandbox.h"

namespace velmora {
namespace {

// GoogleTest builds a new fixture object for each test, so every TEST_F starts with a sandbox of
// its own and a copy counter of 0.
class SettingsStoreTest : public ::testing::Test {
protected:
    // Only the folder is made, not the file, because some tests must see the file absent. A failed
    // ASSERT here keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(sandbox.folder() + "/Bravel")); }

    // Reads past the store, straight from disk. A file that cannot be opened gives an empty array,
    // so a missing file and an empty one look the same to the caller.
    QByteArray fileBytes() const {
        QFile file(sandbox.settingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The file is closed when the local QFile goes out of scope, so the bytes are on disk before
    // the next read by the store. The ASSERT leaves only this helper: the calling test goes on
    // after a failure.
    void setFileBytes(const QByteArray& bytes) const {
        QFile file(sandbox.settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // The value as Qt's own reader finds it in a copy of the file (a copy, so that nothing comes
    // from what Qt read of the file before).
    QVariant readByQt(const QString& name) {
        // A new number for each call (copy1.conf, copy2.conf and so on) is needed because
        // QFile::copy does not overwrite an existing file and QSettings shares what it has parsed
        // per path.
        const QString copy = sandbox.folder() + QStringLiteral("/copy%1.conf").arg(++copies_);
        QFile::copy(sandbox.settingsFile(), copy);
        return QSettings(copy, QSettings::IniFormat).value(name);
    }

    test::SettingsSandbox sandbox;
    int copies_ = 0;
};

TEST_F(SettingsStoreTest, NothingStoredGivesEachDefaultAndCreatesTheKey) {
    EXPECT_FALSE(QFileInfo::exists(sandbox.settingsFile()));
    EXPECT_EQ(readSetting(kSettingPrice, u"14300"), u"14300");
    EXPECT_EQ(readSetting(kSettingRate, u"0.07"), u"0.07");
    EXPECT_EQ(readSetting(kSettingExpiry, u""), u"");
    EXPECT_TRUE(QFileInfo::exists(sandbox.settingsFile())) << "reading creates the key";
}

TEST_F(SettingsStoreTest, TextsReadBackExactlyUpTo31Units) {
    // The limit counts UTF-16 units, not bytes of the file: 31 letters take 62 bytes in UTF-8.
    // With the terminator they make 32 units, or 64 bytes of UTF-16, and one more unit is too
    // many.
    const std::u16string thirtyOne(31, u'Ж');
    const std::u16string thirtyTwo(32, u'7');
    writeSetting(kSettingPrice, u"14300abc");
    writeSetting(kSettingRate, u"");
    writeSetting(kSettingVolatility, thirtyOne);
    writeSetting(kSettingStrikeStep, thirtyTwo);
    writeSetting(kSettingExpiry, u"Март, 2006");
    EXPECT_EQ(readSetting(kSettingPrice, u"14300"), u"14300abc") << "stored as typed";
    EXPECT_EQ(readSetting(kSettingRate, u"0.07"), u"")
        << "the empty text is a value, not the default";
    EXPECT_EQ(readSetting(kSettingVolatility, u"0.3"), thirtyOne) << "31 units fit the buffer";
    EXPECT_EQ(readSetting(kSettingStrikeStep, u"1000"), u"1000") << "32 units do not: the default";
    EXPECT_EQ(readSetting(kSettingExpiry, u""), u"Март, 2006");
}

TEST_F(SettingsStoreTest, AValueOfAnotherTypeReadsAsTheDefault) {
    {
        // The inner scope matters: the destructor of QSettings writes its pending changes out, so
        // the file holds them before the first readSetting below.
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Bravel", "Quadrel");
        settings.setValue("CALC_PRICEBASE", QByteArray("\x01\x02", 2));
        settings.setValue("CALC_RF", QStringList{"0.07", "0.08"});
        settings.setValue("CALC_VOLAT", QVariant::fromValue(QSize(3, 4)));
    }
    EXPECT_EQ(readSetting(kSettingPrice, u"14300"), u"14300");
    EXPECT_EQ(readSetting(kSettingRate, u"0.07"), u"0.07");
    EXPECT_EQ(readSetting(kSettingVolatility, u"0.3"), u"0.3");
}

TEST_F(SettingsStoreTest, ADamagedFileReadsAsDefaultsAndTheNextWriteRepairsIt) {
    writeSetting(kSettingPrice, u"15000");
    {
        QFile file(sandbox.settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The length is given because the data holds a zero byte, at which a plain C string would
        // end.
        file.write(QByteArray("\xff\xfe[\x00\x01garbage\n=\n[[[\xc3", 20));
    }
    EXPECT_EQ(readSetting(kSettingPrice, u"14300"), u"14300");
    writeSetting(kSettingRate, u"0.05");
    EXPECT_EQ(readSetting(kSettingRate, u"0.07"), u"0.05");
    // The write that repairs the file does not bring back the 15000 stored before the damage; that
    // value is gone until it is written again.
    EXPECT_EQ(readSetting(kSettingPrice, u"14300"), u"14300");
    writeSetting(kSettingPrice, u"14500");
    EXPECT_EQ(readSetting(kSettingPrice, u"14300"), u"14500");
}

TEST_F(SettingsStoreTest, TheGeneralPairWorksUnderAnyKeyPath) {
    std::u16string text;
    EXPECT_EQ(
        writeRegistryText(RegistryRoot::currentUser, u"Software\\Other\\Tool\\Group", u"A", u"1"),
        RegistryStatus::success);
    readRegistryText(RegistryRoot::currentUser, u"Software\\Other\\Tool\\Group", u"A", text, 64,
                     u"x");
    EXPECT_EQ(text, u"1");
    readRegistryText(RegistryRoot::currentUser, u"Software\\Other\\Tool", u"A", text, 64, u"x");
    EXPECT_EQ(text, u"x") << "another group of the same application";
    // The size is in bytes. The stored "1" needs 4 of them, one unit and the terminator, so it
    // does not fit and the default is taken; "xyz" is then cut to the 0 units that remain.
    readRegistryText(RegistryRoot::currentUser, u"Software\\Other\\Tool\\Group", u"A", text, 2,
                     u"xyz");
    EXPECT_EQ(text, u"") << "a 2-byte buffer holds the terminator only";
}

TEST_F(SettingsStoreTest, ReadOnlyCreatesNothingWritesNothingAndReadsWhatIsStored) {
    {
        const ReadOnlySettings readOnly;
        EXPECT_EQ(readSetting(kSettingPrice, u"14300"), u"14300");
        writeSetting(kSettingPrice, u"15000");
        EXPECT_FALSE(QFileInfo::exists(sandbox.settingsFile())) << "neither the read nor the write";
        // The dropped write is not kept in memory either: a later read in the same scope still
        // gives the default.
        EXPECT_EQ(readSetting(kSettingPrice, u"14300"), u"14300");
    }
    writeSetting(kSettingPrice, u"14500");
    QFile file(sandbox.settingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    // Closed so that the same object can be opened again below. That second open goes by path, so
    // it would also find a file put in place of this one.
    file.close();
    {
        const ReadOnlySettings outer;
        { const ReadOnlySettings inner; }
        EXPECT_TRUE(ReadOnlySettings::active()) << "scopes nest";
        EXPECT_EQ(readSetting(kSettingPrice, u"14300"), u"14500");
        writeSetting(kSettingPrice, u"16000");
        writeSetting(kSettingRate, u"0.01");
    }
    EXPECT_FALSE(ReadOnlySettings::active());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), stored) << "the file is byte for byte as it was";
}

// Texts as a user can type them, each written, read back from the file and found by Qt's reader:
// as the same text, or, for a text that Qt's writer would change, as the bytes of its UTF-8 with a
// lone half of a pair as its own three bytes.
TEST_F(SettingsStoreTest, EveryTextIsStoredExactlyAsTyped) {
    struct Case {
        std::u16string text;
        QByteArray bytes;  // empty: Qt reads the text itself
    };
    // The last two bytes of a three-byte form carry six bits each. For the lone half 0xD83D the
    // bits split into 1101, 100000 and 111101, which gives ed a0 bd; 0xFFFE gives ef bf be in the
    // same way.
    const Case cases[] = {
        {u"\uFEFF14300",
         "\xef\xbb\xbf"
         "14300"},  // a leading mark is not a byte-order mark
        {u"\uFFFE14300",
         "\xef\xbf\xbe"
         "14300"},                                     // nor is its swapped form
        {std::u16string(30, u'1') + char16_t{0xD83D},  // a 31-unit cut through a surrogate pair
         QByteArray(30, '1') + "\xed\xa0\xbd"},
        {u"\U0001F600 14300 ", {}},    // a whole pair, blanks around
        {u"@0.07, 0;3 = \"\\\t", {}},  // the file's own special characters
    };
    for (const Case& c : cases) {
        writeSetting(kSettingPrice, c.text);
        EXPECT_EQ(readSetting(kSettingPrice, u"14300"), c.text);
        const QVariant byQt = readByQt("CALC_PRICEBASE");
        // The type Qt reports tells the two forms of storage apart: a text comes back as QString,
        // raw UTF-8 as QByteArray.
        if (c.bytes.isEmpty()) {
            EXPECT_EQ(byQt.typeId(), QMetaType::QString);
            EXPECT_EQ(byQt.toString(), QString(reinterpret_cast<const QChar*>(c.text.data()),
                                               static_cast<qsizetype>(c.text.size())));
        } else {
            EXPECT_EQ(byQt.typeId(), QMetaType::QByteArray);
            EXPECT_EQ(byQt.toByteArray(), c.bytes);
        }
    }
    EXPECT_FALSE(fileBytes().contains("\xe3\x84\x80")) << "no byte-swapped text (U+3100)";
}

TEST_F(SettingsStoreTest, AnEqualTextWritesNothing) {
    writeSetting(kSettingRate, u"0.07");
    // Compared with its own earlier value, not with a fixed number, since the first write above
    // may already have raised it.
    const std::uint64_t before = settingsFileReplacements();
    // The time alone could miss a rewrite within one tick of the file system's clock; the counter
    // catches that.
    const QDateTime modified = QFileInfo(sandbox.settingsFile()).lastModified();
    writeSetting(kSettingRate, u"0.07");
    EXPECT_EQ(settingsFileReplacements(), before);
    EXPECT_EQ(QFileInfo(sandbox.settingsFile()).lastModified(), modified);
    writeSetting(kSettingRate, u"0.08");
    EXPECT_EQ(settingsFileReplacements(), before + 1);
}

// Leaves a socket node at the path: closing the descriptor does not remove the name that bind
// created.
void makeSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::copy(name.begin(), name.end(), address.sun_path);
    ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::close(fd);
}

// Whatever the file is instead of a regular file or a link to one, it is left untouched, reads
// as defaults, stores nothing and says why once on standard error.
TEST(SettingsFileSafety, ANodeThatIsNotARegularFileIsLeftUntouched) {
    struct Case {
        const char* what;
        std::function<void(const QString& file, const QString& elsewhere)> make;
        mode_t type;  // of the node at the file's place, or at its link's end
    };
    // Opening a pipe for reading normally waits for a writer, so a store that opened the file
    // before looking at its type could hang in the first two cases.
    const Case cases[] = {
        {"a pipe",
         [](const QString& file, const QString&) {
             ::mkfifo(QFile::encodeName(file).constData(), 0600);
         },
         S_IFIFO},
        {"a link to a pipe",
         [](const QString& file, const QString& elsewhere) {
             ::mkfifo(QFile::encodeName(elsewhere + "/pipe").constData(), 0600);
             QFile::link(elsewhere + "/pipe", file);
         },
         S_IFIFO},
        {"a link to a socket",
         [](const QString& file, const QString& elsewhere) {
             makeSocket(elsewhere + "/socket");
             QFile::link(elsewhere + "/socket", file);
         },
         S_IFSOCK},
        {"a folder", [](const QString& file, const QString&) { QDir().mkpath(file); }, S_IFDIR},
        {"a link to nothing",
         [](const QString& file, const QString& elsewhere) {
             QFile::link(elsewhere + "/nothing", file);
         },
         0},
    };
    for (const Case& c : cases) {
        // A sandbox for each case, so that every node is made at an unused place. The one line
        // expected on standard error is counted per case, not for the whole run.
        const test::SettingsSandbox sandbox;
        const QString file = sandbox.settingsFile();
        const QString elsewhere = sandbox.folder() + "/elsewhere";
        ASSERT_TRUE(QDir().mkpath(elsewhere) && QDir().mkpath(sandbox.folder() + "/Bravel"));
        c.make(file, elsewhere);

        testing::internal::CaptureStderr();
        EXPECT_EQ(readSetting(kSettingPrice, u"14300"), u"14300") << c.what;
        writeSetting(kSettingPrice, u"15000");
        {
            // The batch takes another path to the file than the single write above, yet must add
            // no second message.
            const SettingsBatch batch;
            writeSetting(kSettingRate, u"0.05");
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.what << ": " << said;
        EXPECT_NE(said.find("Quadrel.conf"), std::string::npos) << c.what;
        struct stat info {};
        // stat follows links, so the type is that of the node at the link's end. For the link to
        // nothing stat fails and the expression gives 0, the type listed for that case.
        EXPECT_EQ(
            ::stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0,
            c.type)
            << c.what << ": the node is there as it was";
        // Opening the dangling link for writing would have created its target.
        EXPECT_FALSE(QFileInfo::exists(elsewhere + "/nothing")) << c.what;
    }
}

TEST_F(SettingsStoreTest, ALinkToARegularFileElsewhereIsWrittenThrough) {
    const QString real = sandbox.folder() + "/dotfiles/Quadrel.conf";
    ASSERT_TRUE(QDir().mkpath(sandbox.folder() + "/dotfiles"));
    // Creates an empty file, closed as the temporary is destroyed at the end of the statement. The
    // target must exist, since a link to nothing is refused.
    QFile(real).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(real, sandbox.settingsFile()));
    writeSetting(kSettingPrice, u"15000");
    EXPECT_EQ(readSetting(kSettingPrice, u"14300"), u"15000");
    // Renaming a new file onto the link's own path would have replaced the link and left the
    // target stale.
    EXPECT_TRUE(QFileInfo(sandbox.settingsFile()).isSymLink()) << "the link stays a link";
    EXPECT_EQ(QSettings(real, QSettings::IniFormat).value("CALC_PRICEBASE"), "15000");
}

TEST_F(SettingsStoreTest, AReadOnlyFileIsReadAndKeptAsItIs) {
    writeSetting(kSettingPrice, u"15000");
    const QByteArray before = fileBytes();
    // Renaming a new file over this one would need write access to the folder only, so the
    // unchanged bytes below show that the file's own permissions count.
    ASSERT_TRUE(QFile::setPermissions(sandbox.settingsFile(),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    testing::internal::CaptureStderr();
    writeSetting(kSettingPrice, u"16000");
    writeSetting(kSettingPrice, u"17000");
    const std::string said = testing::internal::GetCapturedStderr();
    // Neither refused text is remembered: the read gives what the file holds.
    EXPECT_EQ(readSetting(kSettingPrice, u"14300"), u"15000");
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// A file larger than Velmora ever writes reads as damaged; the next calculation keeps it beside
// as Quadrel.conf.bak and writes a fresh file of what it stores.
TEST_F(SettingsStoreTest, AHugeFileIsKeptAsACopyAndReplacedByAFreshOne) {
    for (const std::int64_t size : {kSettingsFileLimit, kSettingsFileLimit + 1}) {
        QByteArray huge = "[General]\nCALC_PRICEBASE=15000\nOTHER=x\n;";
        // The semicolon starts a comment line, so the padding brings the file to the exact size
        // without touching its two settings.
        huge += QByteArray(static_cast<qsizetype>(size) - huge.size(), 'x');
        setFileBytes(huge);
        // Each pass starts without a copy, so one found later was made in that pass.
        QFile::remove(sandbox.settingsFile() + ".bak");
        testing::internal::CaptureStderr();
        const std::u16string price = readSetting(kSettingPrice, u"14300");
        const std::string said = testing::internal::GetCapturedStderr();
        if (size == kSettingsFileLimit) {
            EXPECT_EQ(price, u"15000") << "a file of the limit itself is read";
            EXPECT_EQ(said, "");
            continue;
        }
        EXPECT_EQ(price, u"14300") << "a larger one reads as damaged";
        EXPECT_NE(said.find(".bak"), std::string::npos) << said;
        {
            // One batch stands for one calculation. Both texts land in the fresh file, and the
            // copy beside it still holds the huge one afterwards.
            const SettingsBatch calculation;
            writeSetting(kSettingPrice, u"14500");
            writeSetting(kSettingRate, u"0.07");
        }
        QFile copy(sandbox.settingsFile() + ".bak");
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), huge) << "kept whole";
        // The comparison is of the whole file: OTHER and the old price are not carried over, they
        // live on in the copy only.
        EXPECT_EQ(fileBytes(), "[General]\nCALC_PRICEBASE=14500\nCALC_RF=0.07\n");
    }
}

TEST_F(SettingsStoreTest, ABackendInMemoryTakesTheTextsWithTheReadersRules) {
    test::MemorySettings memory;
    // The store uses the address of a local object, so it has to be reset before the test returns.
    // The checks in between are EXPECTs, which do not leave the function early.
    setSettingsBackendForTesting(&memory);
    writeSetting(kSettingPrice, u"15000");
    writeSetting(kSettingRate, std::u16string(32, u'7'));
    EXPECT_EQ(readSetting(kSettingPrice, u"14300"), u"15000");
    EXPECT_EQ(readSetting(kSettingRate, u"0.07"), u"0.07") << "32 units do not fit: the default";
    // Two rules meet here: a stored text that is too long gives way to the default, while a
    // default that is too long is shortened, here from 40 units to 31.
    EXPECT_EQ(readSetting(kSettingVolatility, std::u16string(40, u'3')), std::u16string(31, u'3'))
        << "nothing stored: the default, cut to fit";
    setSettingsBackendForTesting(nullptr);

    // The text of 32 units is one of the two, so the length limit applies on reading, not on
    // writing.
    EXPECT_EQ(memory.writes.size(), 2u);
    // This check must come before the next read, since reading from the file's backend creates the
    // file.
    EXPECT_FALSE(QFileInfo::exists(sandbox.settingsFile())) << "the file was not touched";
    EXPECT_EQ(readSetting(kSettingPrice, u"14300"), u"14300") << "back on the file";
}

}  // namespace
}  // namespace velmora
