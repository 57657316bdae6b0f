// The command line in both languages: the built program run as a user runs it, in a Russian and
// an English run. Its tables, reports, messages and help speak the run's language; its CSV and
// JSON, its exit codes and the files it writes are the same bytes in both.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmora {
namespace {

struct Outcome {
    int code;
    QByteArray out;
    QByteArray err;
};

// The program with `args` and the locale variables `locale` (name=value), nothing else of the
// caller's locale; its settings in a folder of its own.
class CommandLanguageTest : public ::testing::Test {
protected:
    Outcome run(const QStringList& args, const QStringList& locale = {}) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name :
             {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "DISPLAY", "WAYLAND_DISPLAY"}) {
            env.remove(QString::fromLatin1(name));
        }
        for (const QString& variable : locale) {
            env.insert(variable.section(QLatin1Char('='), 0, 0),
                       variable.section(QLatin1Char('='), 1));
        }
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.path());
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(VELMORA_PROGRAM), args);
        EXPECT_TRUE(process.waitForFinished(20000)) << args.join(' ').toStdString();
        return {process.exitCode(), process.readAllStandardOutput(),
                process.readAllStandardError()};
    }

    static bool hasCyrillic(const QByteArray& text) {
        static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
        return QString::fromUtf8(text).contains(cyrillic);
    }

    QTemporaryDir folder;
};

const QString kCalendar = QStringLiteral(VELMORA_EXAMPLES "/calendar.json");
// A chain with Russian column names and option types, volatilities in percent and futures prices
// by parity (which it says), and a chain of five expiries with a futures column.
const QString kRussianChain = QStringLiteral(VELMORA_EXAMPLES "/chain-ru.csv");
const QString kQuarterlyChain = QStringLiteral(VELMORA_EXAMPLES "/chain-quarterly.csv");

// Each command with its inputs fixed: the sheet, the offers and a strategy with its curve, an
// implied volatility, a position with its table and curve, the two example chains.
const QList<QStringList> kCommands = {
    {"sheet", "--today", "2026-03-02", "--count", "4", "--model", "whaley"},
    {"strategy", "--today", "2026-03-02", "--outlook", "move", "--list"},
    {"strategy", "--today", "2026-03-02", "--outlook", "rise", "--pick", "2", "--points",
     "--expiry", "2026-06"},
    {"iv", "--today", "2026-03-02", "--strike", "14000", "--premium", "500", "--call"},
    {"position", kCalendar, "--table", "--points", "--count", "5", "--dates", "3"},
    {"chain", kRussianChain, "--today", "2026-03-02"},
    {"chain", kQuarterlyChain, "--today", "2026-03-02", "--fit", "points", "--model", "whaley"},
};

TEST_F(CommandLanguageTest, CsvAndJsonAreTheSameBytesInEitherLanguage) {
    for (QStringList command : kCommands) {
        for (const char* format : {"csv", "json"}) {
            command << QStringLiteral("--format") << QString::fromLatin1(format);
            const Outcome russian = run(command);
            const Outcome english = run(QStringList{"--lang", "en"} + command);
            const Outcome fromLocale = run(command, {"LANG=en_GB.UTF-8"});
            const std::string name = command.join(' ').toStdString();
            EXPECT_EQ(russian.code, 0) << name << russian.err.toStdString();
            EXPECT_FALSE(russian.out.isEmpty()) << name;
            EXPECT_EQ(english.out, russian.out) << name;
            EXPECT_EQ(fromLocale.out, russian.out) << name;
            EXPECT_EQ(english.code, russian.code) << name;
            command.resize(command.size() - 2);
        }
    }
}

TEST_F(CommandLanguageTest, TablesAndReportsSpeakTheRunsLanguage) {
    for (const QStringList& command : kCommands) {
        const std::string name = command.join(' ').toStdString();
        const Outcome russian = run(command);
        const Outcome english = run(command, {"LANG=en_US.UTF-8"});
        EXPECT_EQ(russian.code, 0) << name;
        EXPECT_EQ(english.code, 0) << name;
        EXPECT_TRUE(hasCyrillic(russian.out)) << name;
        EXPECT_FALSE(hasCyrillic(english.out)) << name << '\n' << english.out.toStdString();
        // The same table: as many lines, the numbers in the same places.
        EXPECT_EQ(english.out.count('\n'), russian.out.count('\n')) << name;
    }
    const Outcome sheet = run(kCommands[0], {"LANG=en_US.UTF-8"});
    EXPECT_TRUE(
        sheet.out.startsWith("Price: 14300  Rf: 0.07  Vol.: 0.3  Step: 1000  Count: 4\n"
                             "Expiry: March, 2026 (2026-03-12, days: 10)"))
        << sheet.out.toStdString();
    EXPECT_TRUE(sheet.out.contains("Model: Whaley (American)\n"));
    EXPECT_TRUE(sheet.out.contains("\nCALL\nStrike  Fair val  Delta"));
    const Outcome strategy = run(kCommands[2], {"LANG=en_US.UTF-8"});
    for (const char* line : {"Buy Bull call spread\n",
                             "Probability of profit: ", "  Max profit: ", "  Break-even: "}) {
        EXPECT_TRUE(strategy.out.contains(line)) << line << '\n' << strategy.out.toStdString();
    }
}

// The help of the program and of each command, and the messages of a usage error and of bad
// input: in English under English, with the same exit codes as in Russian.
TEST_F(CommandLanguageTest, HelpAndMessagesSpeakTheRunsLanguageWithTheSameExitCodes) {
    const QList<QStringList> asked = {
        {"--help"},       {"sheet", "--help"},    {"strategy", "--help"},
        {"iv", "--help"}, {"position", "--help"}, {"chain", "--help"}};
    for (const QStringList& args : asked) {
        const Outcome russian = run(args);
        const Outcome english = run(QStringList{"--lang", "en"} + args);
        EXPECT_EQ(english.code, 0);
        EXPECT_EQ(russian.code, 0);
        EXPECT_TRUE(hasCyrillic(russian.out)) << args.join(' ').toStdString();
        EXPECT_FALSE(hasCyrillic(english.out)) << english.out.toStdString();
        EXPECT_TRUE(english.out.contains("--lang <language>"));
        EXPECT_TRUE(russian.out.contains("--lang <язык>"));
    }
    const QList<QStringList> wrong = {
        {"sheet", "--nonsense"},
        {"sheet", "--rate", "0,07"},
        {"strategy", "--outlook", "up", "--list"},
        {"iv", "--today", "2026-03-02", "--strike", "14000", "--premium", "1", "--call"},
        {"position", "/nowhere/position.json"},
        {"position", kCalendar, "--date", "1999-01-01"},
        {"chain"},
        {"chain", "/nowhere/chain.csv"},
        {"chain", kQuarterlyChain, "--style", "futures"},
        {"chain", kQuarterlyChain, "--fit", "spline"},
    };
    for (const QStringList& args : wrong) {
        const Outcome russian = run(args);
        const Outcome english = run(args, {"LC_ALL=en_US.UTF-8"});
        const std::string name = args.join(' ').toStdString();
        EXPECT_NE(russian.code, 0) << name;
        EXPECT_EQ(english.code, russian.code) << name;
        EXPECT_TRUE(hasCyrillic(russian.err)) << name << russian.err.toStdString();
        EXPECT_FALSE(hasCyrillic(english.err)) << name << ": " << english.err.toStdString();
    }
    EXPECT_EQ(run({"sheet", "--rate", "0,07"}, {"LANG=en_US.UTF-8"}).err,
              "velmora: Invalid parameters! (--rate)\n");
}

// A chain with every fault the report words (a skipped line, a flat smile of three points, a
// quote without a price and a crossed one, a butterfly in the quotes, a later expiry below the
// front's total variance): said in English under English, in the data in Russian in both runs.
TEST_F(CommandLanguageTest, AChainsFaultsAreWordedInTheRunsLanguageAndItsDataStayTheSame) {
    const QString path = folder.filePath(QStringLiteral("faults.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "Expiry,Type,Strike,Settlement,Bid,Ask,Futures\n"
        "2026-04-10,C,13000,1313.57,,,14000\n"
        "2026-04-10,C,14000,729.75,,,14000\n"
        "2026-04-10,C,15000,358.46,,,14000\n"
        "2026-04-10,C,16000,,,,14000\n"
        "2026-04-10,C,17000,,30,20,14000\n"
        "2026-04-10,C,18000,abc,,,14000\n"
        "2026-06-12,C,12500,1536.04,,,14000\n"
        "2026-06-12,C,13000,1100.74,,,14000\n"
        "2026-06-12,C,13500,729.78,,,14000\n"
        "2026-06-12,C,14000,502.76,,,14000\n"
        "2026-06-12,C,14500,244.06,,,14000\n"
        "2026-06-12,C,15000,121.81,,,14000\n"
        "2026-06-12,C,15500,55.03,,,14000\n");
    file.close();
    const QStringList chain = {"chain", path, "--style", "margined", "--today", "2026-03-02"};
    const Outcome russian = run(chain);
    const Outcome english = run(chain, {"LANG=en_US.UTF-8"});
    ASSERT_EQ(russian.code, 0) << russian.err.toStdString();
    ASSERT_EQ(english.code, 0) << english.err.toStdString();
    EXPECT_FALSE(hasCyrillic(english.out)) << english.out.toStdString();
    EXPECT_EQ(english.out.count('\n'), russian.out.count('\n'));
    EXPECT_EQ(english.err,
              "velmora: " + path.toUtf8() +
                  ": line 7, «Settlement»: «abc» is not a number; the line is skipped\n");
    for (const char* line :
         {"\nATM vol.: 0.4000  Smile: flat (points: 3)\n"
          "  fewer than five points (3): flat volatility ",
          "\nButterfly arbitrage in the quotes: strikes 13500–14500\n",
          "\nCalendar arbitrage: total variance below 2026-04-10's at the strikes ",
          "\nno price - no bid and ask, no settlement price, no IV in the file\n"
          "bid>ask - bid above ask\n"}) {
        EXPECT_TRUE(english.out.contains(line)) << line;
    }
    for (const char* format : {"csv", "json"}) {
        const QStringList data = chain + QStringList{"--format", format};
        const Outcome inRussian = run(data);
        EXPECT_EQ(run(data, {"LANG=en_US.UTF-8"}).out, inRussian.out) << format;
        EXPECT_FALSE(inRussian.out.isEmpty()) << format;
    }
    // The message and the note as the data holds them: the Russian words, whichever the run.
    const QByteArray json = run(chain + QStringList{"--format", "json"}, {"LANG=en_US.UTF-8"}).out;
    EXPECT_TRUE(
        json.contains("\"text\":\"строка 7, «Settlement»: «abc» не число; строка пропущена\""));
    EXPECT_TRUE(json.contains("\"note\":\"точек меньше пяти (3): плоская волатильность "));
}

// The language as gettext reads the locale, and --lang over it for one run.
TEST_F(CommandLanguageTest, TheLanguageIsTheLocalesUnlessLangNamesOne) {
    struct Case {
        QStringList locale;
        QStringList lang;
        bool english;
        const char* why;
    };
    const std::vector<Case> cases = {
        {{}, {}, false, "no locale: C"},
        {{"LANG=C"}, {}, false, "C"},
        {{"LANG=POSIX", "LANGUAGE=en"}, {}, false, "LANGUAGE is left aside in the C locale"},
        {{"LANG=C.UTF-8"}, {}, false, "C.UTF-8"},
        {{"LANG=ru_RU.UTF-8"}, {}, false, "Russian"},
        {{"LANG=de_DE.UTF-8"}, {}, false, "a language the program does not speak"},
        {{"LANG=en_US.UTF-8"}, {}, true, "English by LANG"},
        {{"LANG=ru_RU.UTF-8", "LC_MESSAGES=en_GB.UTF-8"}, {}, true, "LC_MESSAGES over LANG"},
        {{"LC_MESSAGES=en_GB.UTF-8", "LC_ALL=ru_RU.UTF-8"}, {}, false, "LC_ALL over LC_MESSAGES"},
        {{"LANG=de_DE.UTF-8", "LANGUAGE=fr:en"}, {}, true, "LANGUAGE's first spoken language"},
        {{"LANG=en_US.UTF-8", "LANGUAGE=ru:en"}, {}, false, "LANGUAGE over LANG"},
        {{"LANG=en_US.UTF-8"}, {"--lang", "ru"}, false, "--lang over the locale"},
        {{"LANG=ru_RU.UTF-8"}, {"--lang=en"}, true, "--lang=en"},
    };
    for (const Case& c : cases) {
        const Outcome sheet = run(c.lang + QStringList{"sheet", "--count", "1"}, c.locale);
        EXPECT_EQ(sheet.code, 0) << c.why;
        EXPECT_EQ(sheet.out.startsWith("Price: "), c.english) << c.why;
    }
    const Outcome refused = run({"--lang", "de", "sheet"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, "velmora: у --lang бывает ru или en, а не «de»\n");
    EXPECT_EQ(run({"--lang", "de", "sheet"}, {"LANG=en_US.UTF-8"}).err,
              "velmora: --lang takes ru or en, not «de»\n");
}

// A file the command line writes is the same bytes in either language.
TEST_F(CommandLanguageTest, TheSavedPositionIsTheSameInEitherLanguage) {
    const QString russian = folder.filePath(QStringLiteral("ru.json"));
    const QString english = folder.filePath(QStringLiteral("en.json"));
    const QStringList strategy = {"strategy", "--today", "2026-03-02", "--outlook",
                                  "flat",     "--pick",  "0",          "--save-position"};
    EXPECT_EQ(run(strategy + QStringList{russian}).code, 0);
    EXPECT_EQ(run(QStringList{"--lang", "en"} + strategy + QStringList{english}).code, 0);
    QFile a(russian);
    QFile b(english);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    const QByteArray bytes = a.readAll();
    EXPECT_FALSE(bytes.isEmpty());
    EXPECT_EQ(b.readAll(), bytes);
}

}  // namespace
}  // namespace velmora
