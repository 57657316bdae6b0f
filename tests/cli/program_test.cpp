#include <csignal>
#include <functional>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "csv_records.h"
#include "inputs/settings_store.h"
#include "support/settings_sandbox.h"
#include "support/started_program.h"

namespace velmora {
namespace {

// The built program as a user starts it, with its configuration and runtime folders in temporary
// folders of the test. Commands run without a display: DISPLAY and WAYLAND_DISPLAY are removed
// and the xcb platform is asked for, so a run that made a window system connection would fail.
class ProgramTest : public test::StartedProgramTest {
protected:
    struct Result {
        int code;
        QString out;
        QString err;
    };

    QProcessEnvironment environment(const char* platform) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(platform));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        return env;
    }

    Result run(const QStringList& args, const QString& configFolder = QString()) const {
        QProcess process;
        QProcessEnvironment env = environment("xcb");
        if (!configFolder.isEmpty()) {
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder);
        }
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(VELMORA_PROGRAM), args);
        EXPECT_TRUE(process.waitForFinished(20000)) << args.join(' ').toStdString();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << args.join(' ').toStdString();
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // The program with `prepare` run in the child just before it starts (to give it another
    // standard output); its standard error, and whether the system ended it by SIGPIPE.
    struct Ending {
        int code;
        bool endedBySigpipe;
        QString err;
    };
    Ending runPrepared(const QStringList& args, const std::function<void()>& prepare) const {
        QProcess process;
        QProcessEnvironment env = environment("xcb");
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));  // strerror in English
        process.setProcessEnvironment(env);
        process.setChildProcessModifier(prepare);
        process.start(QStringLiteral(VELMORA_PROGRAM), args);
        EXPECT_TRUE(process.waitForFinished(20000)) << args.join(' ').toStdString();
        // QProcess tells a crash from an exit, not which signal: the shell's 128 + 13 is not
        // available, so a crash while writing to a pipe nobody reads is taken as SIGPIPE.
        return {process.exitCode(), process.exitStatus() == QProcess::CrashExit,
                QString::fromUtf8(process.readAllStandardError())};
    }

    std::unique_ptr<QProcess> startWindow(const QStringList& args) const {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment("offscreen"));
        process->start(QStringLiteral(VELMORA_PROGRAM), args);
        EXPECT_TRUE(process->waitForStarted(5000));
        return process;
    }

    QByteArray askToComeForward() const { return test::askToComeForward(socketPath()); }

    QStringList folderContents(const QTemporaryDir& dir) const {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

const QString kToday = QStringLiteral("--today=2026-12-22");

TEST_F(ProgramTest, ExitCodesWithoutADisplayAndNothingLeftBehind) {
    struct Case {
        QStringList args;
        int code;
        const char* start;  // of standard output, or of standard error when the code is not 0
    };
    const Case cases[] = {
        {{"sheet", kToday}, 0, "Цена: 14300  Rf: 0.07"},
        {{"sheet", "--format", "csv", kToday}, 0, "strike,call,put,"},
        {{"strategy", "--outlook", "flat", "--pick", "0", kToday}, 0, "Продать Стреддл"},
        {{"iv", "--strike", "14000", "--premium", "936.7", "--call", "--format", "csv", kToday},
         0,
         "strike,type,premium,implied_volatility"},
        {{"--help"}, 0, "Velmora: "},
        {{"--version"}, 0, "velmora 1.01"},
        {{"sheet", "--bogus"}, 1, "velmora: неизвестный параметр «--bogus»"},
        {{"sheet", "--rate", "0,07", kToday}, 2, "velmora: Неправильно заданы параметры! (--rate)"},
        {{"strategy", "--outlook", "rise", "--pick", "0", "--shift", "9", kToday},
         3,
         "velmora: шаг 6 из 9 (--shift)"},
        {{"iv", "--strike", "14000", "--premium", "20000", "--call", kToday},
         4,
         "velmora: IV: нет решения"},
        {{"iv", "--strike", "14000", "--premium", "", "--call", kToday},
         2,
         "velmora: Неправильно заданы параметры! (--premium)"},
        {{"position", "nothing.json"},
         2,
         "velmora: nothing.json: файл: не удалось прочитать: нет такого файла или папки"},
    };
    for (const Case& c : cases) {
        const Result result = run(c.args);
        EXPECT_EQ(result.code, c.code) << c.args.join(' ').toStdString() << "\n"
                                       << result.err.toStdString();
        EXPECT_TRUE((c.code == 0 ? result.out : result.err).startsWith(QString::fromUtf8(c.start)))
            << c.args.join(' ').toStdString() << ":\n"
            << result.out.toStdString() << result.err.toStdString();
    }
    EXPECT_EQ(folderContents(config), QStringList()) << "no settings file, no folder";
    EXPECT_EQ(folderContents(runtime), QStringList()) << "no single-instance lock or socket";
}

// The largest tables and curves the options take ran for hours to weeks on the tree: the work of
// one request (cells times the model's cost per cell) is bounded, and a request beyond it ends at
// once with the limit for that position, naming the options that set the cells' number.
TEST_F(ProgramTest, ARequestBeyondTheWorkOfOneEndsAtOnceNamingItsLimit) {
    QString legs;
    for (int i = 0; i < 200; ++i) {
        legs += QStringLiteral(R"(%1{"kind": "call", "expiry": "2025-06-12", "strike": %2,
                                  "quantity": 1, "entry": 500})")
                    .arg(i == 0 ? "" : ", ")
                    .arg(12000 + 10 * i);
    }
    const QString book = QDir(config.path()).filePath(QStringLiteral("book.json"));
    QFile file(book);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral(R"({"format": "velmora-position", "version": 1,
        "now": "2025-01-20T10:00", "rate": 0.07, "futuresPrice": 14300, "volatility": 0.3,
        "model": "binomial", "legs": [%1]})")
                   .arg(legs)
                   .toUtf8());
    file.close();
    const QString calendar = QStringLiteral(VELMORA_EXAMPLES "/calendar.json");
    struct Case {
        QStringList args;
        const char* line;
    };
    const Case cases[] = {
        {{"position", book, "--table", "--count", "100000", "--dates", "10000"},
         "velmora: --count, --dates: ячеек (дата × цена): 14400000, а для этой позиции "
         "(опционов: 200, модель binomial) — не больше 1999 за один запрос\n"},
        {{"position", book, "--table", "--points", "--model", "black", "--count", "100000",
          "--dates", "100"},
         "velmora: --count, --dates: ячеек (дата × цена): 10300000, а для этой позиции "
         "(опционов: 200, модель black) — не больше 4975124 за один запрос\n"},
        {{"position", calendar, "--model", "binomial", "--table", "--dates", "10000", "--count",
          "2000"},
         "velmora: --count, --dates: ячеек (дата × цена): 288000, а для этой позиции (опционов: "
         "2, модель binomial) — не больше 199960 за один запрос\n"},
    };
    for (const Case& c : cases) {
        const Result result = run(c.args);
        EXPECT_EQ(result.code, 2) << c.args.join(' ').toStdString();
        EXPECT_EQ(result.err.toStdString(), c.line);
        EXPECT_TRUE(result.out.isEmpty());
    }
}

// Every example position runs through the program in each format, with its table and its curve
// and without, and what it prints reads as that format.
TEST_F(ProgramTest, EveryExamplePositionRunsInEveryFormat) {
    const QDir examples(QStringLiteral(VELMORA_EXAMPLES));
    const QStringList files = examples.entryList({QStringLiteral("*.json")}, QDir::Files);
    ASSERT_GE(files.size(), 4) << "a calendar, a diagonal, a hedged straddle, a ratio spread";
    for (const QString& name : files) {
        const QString path = examples.filePath(name);
        for (const char* format : {"table", "csv", "json"}) {
            for (const bool more : {false, true}) {
                QStringList args = {"position", path, "--format", format};
                if (more) {
                    args << "--table"
                         << "--points";
                }
                const std::string what = args.join(' ').toStdString();
                const Result result = run(args);
                EXPECT_EQ(result.code, 0) << what << "\n" << result.err.toStdString();
                EXPECT_EQ(result.err, QString()) << what;
                const std::string out = result.out.toStdString();
                if (std::string_view(format) == "json") {
                    QJsonParseError error;
                    const QJsonDocument document =
                        QJsonDocument::fromJson(result.out.toUtf8(), &error);
                    EXPECT_EQ(error.error, QJsonParseError::NoError) << what;
                    EXPECT_FALSE(document.object().value("legs").toArray().isEmpty()) << what;
                    EXPECT_EQ(document.object().contains("table"), more) << what;
                } else if (std::string_view(format) == "csv") {
                    std::vector<std::vector<std::string>> records;
                    EXPECT_TRUE(test::readCsv(out, records)) << what;
                    EXPECT_GE(records.size(), 2U) << what;
                    EXPECT_EQ(records.empty() ? "" : records[0][0], more ? "date" : "section");
                } else {
                    EXPECT_TRUE(result.out.startsWith(QStringLiteral("Позиция: "))) << what;
                    EXPECT_TRUE(result.out.contains(QStringLiteral("\nДата расчета "))) << what;
                }
            }
        }
    }
    EXPECT_EQ(folderContents(config), QStringList()) << "no settings file, no folder";
}

// 100000 strikes, 24 MB of CSV or 37 MB of JSON: far more than any pipe or buffer holds.
const QStringList kLongSheet = {"sheet", "--price", "10000000", "--step",
                                "1",     "--count", "100000",   kToday};

TEST_F(ProgramTest, OutputThatCannotBeWrittenIsAnErrorWithItsOwnExitCode) {
    struct Case {
        const char* why;
        const char* path;
        int flags;
        const char* reason;  // strerror's text, the C locale's
    };
    const Case cases[] = {
        {"a full disk", "/dev/full", O_WRONLY, "No space left on device"},
        {"a file open for reading only", "/dev/null", O_RDONLY, "Bad file descriptor"},
    };
    for (const Case& c : cases) {
        for (const char* format : {"table", "csv", "json"}) {
            const Ending ending = runPrepared(kLongSheet + QStringList{"--format", format}, [&c] {
                const int descriptor = ::open(c.path, c.flags);
                ::dup2(descriptor, STDOUT_FILENO);
            });
            EXPECT_FALSE(ending.endedBySigpipe) << c.why;
            EXPECT_EQ(ending.code, 5) << c.why << " " << format;
            EXPECT_EQ(ending.err, QStringLiteral("velmora: вывод не записан: ") + c.reason + "\n")
                << c.why << " " << format;
        }
    }
}

// --save-position replaces the file it names whole or not at all. A save killed for its size
// (SIGXFSZ, in the middle of the new file) leaves that new file beside the position; the next
// save removes it once it is older than a minute. A read-only file of the user's is refused with
// the reason, as the settings refuse theirs (exit 5, nothing printed), and stays as it was.
TEST_F(ProgramTest, SavePositionRefusesAReadOnlyFileAndClearsWhatAKilledSaveLeft) {
    const QTemporaryDir place;
    const QString file = place.filePath("book.json");
    const QStringList save = {"strategy", kToday, "--outlook",       "rise",
                              "--pick",   "0",    "--save-position", file};
    const Ending killed = runPrepared(save, [] {
        const rlimit small{100, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &small);
    });
    EXPECT_TRUE(killed.endedBySigpipe) << "ended by the system (SIGXFSZ)";
    const QStringList left = QDir(place.path()).entryList({"book.json.tmp-*"}, QDir::Files);
    ASSERT_EQ(left.size(), 1) << folderContents(place).join(' ').toStdString();
    EXPECT_FALSE(QFile::exists(file));
    {
        QFile leftover(place.filePath(left[0]));
        ASSERT_TRUE(leftover.open(QIODevice::ReadWrite));
        ASSERT_TRUE(leftover.setFileTime(QDateTime::currentDateTime().addSecs(-120),
                                         QFileDevice::FileModificationTime));
    }
    const Result saved = run(save);
    EXPECT_EQ(saved.code, 0) << saved.err.toStdString();
    EXPECT_EQ(folderContents(place), QStringList{"book.json"});

    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray before = written.readAll();
    written.close();
    ASSERT_TRUE(
        QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const Result refused = run(save);
    EXPECT_EQ(refused.code, 5);
    EXPECT_EQ(refused.out, QString());
    EXPECT_EQ(refused.err,
              QStringLiteral("velmora: вывод не записан: ") + file +
                  QStringLiteral(": не удалось записать файл: файл только для чтения\n"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), before);
    EXPECT_EQ(folderContents(place), QStringList{"book.json"});
}

// A reader that stops reading, as "| head -1" does: the run ends at once and says nothing. With
// SIGPIPE at its default (a shell's pipeline) the system ends it; where SIGPIPE is ignored it
// ends by itself with the code of output that could not be written.
TEST_F(ProgramTest, AClosedPipeEndsTheRunQuietly) {
    for (const bool ignored : {false, true}) {
        for (const char* format : {"table", "csv", "json"}) {
            int ends[2] = {-1, -1};
            ASSERT_EQ(::pipe(ends), 0);
            ::close(ends[0]);  // nobody reads
            const Ending ending = runPrepared(kLongSheet + QStringList{"--format", format}, [&] {
                ::dup2(ends[1], STDOUT_FILENO);
                std::signal(SIGPIPE, ignored ? SIG_IGN : SIG_DFL);
            });
            ::close(ends[1]);
            EXPECT_EQ(ending.err, QString()) << format << (ignored ? ", SIGPIPE ignored" : "");
            if (ignored) {
                EXPECT_FALSE(ending.endedBySigpipe) << format;
                EXPECT_EQ(ending.code, 5) << format;
            } else {
                EXPECT_TRUE(ending.endedBySigpipe) << format;
            }
        }
    }
}

TEST_F(ProgramTest, StoredSettingsAreReadAndLeftByteForByte) {
    ASSERT_TRUE(QDir(config.path()).mkpath("Bravel"));
    const QString path = QDir(config.path()).filePath("Bravel/Quadrel.conf");
    const QByteArray stored = "[General]\nCALC_PRICEBASE=15000\nCALC_EXPIRE=\"Июнь, 2027\"\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(stored);
    }
    const Result sheet = run({"sheet", "--format", "json", kToday});
    EXPECT_EQ(sheet.code, 0) << sheet.err.toStdString();
    EXPECT_TRUE(sheet.out.contains(QStringLiteral("\"price\":15000"))) << sheet.out.toStdString();
    EXPECT_TRUE(sheet.out.contains(QStringLiteral("\"expiry\":\"Июнь, 2027\"")));
    run({"sheet", "--price", "16000", "--volatility", "bad", kToday});
    run({"strategy", "--outlook", "move", "--pick", "3", "--price", "17000", kToday});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), stored);
}

// A settings file that cannot be read: the command goes on with the defaults and says why in the
// one line that the window prints for it.
TEST_F(ProgramTest, AnUnusableSettingsFileIsNamedInTheLineTheWindowPrints) {
    struct Case {
        const char* what;
        std::function<void(const QString& file)> make;
    };
    std::vector<Case> cases = {
        {"a pipe",
         [](const QString& file) { ::mkfifo(QFile::encodeName(file).constData(), 0600); }},
        {"a link to nothing", [](const QString& file) { QFile::link(file + ".gone", file); }},
        {"a folder", [](const QString& file) { QDir().mkpath(file); }},
    };
    if (::geteuid() != 0) {  // the superuser reads any file
        cases.push_back({"a file nobody may read", [](const QString& file) {
                             QFile(file).open(QIODevice::WriteOnly);
                             QFile::setPermissions(file, {});
                         }});
    }
    for (const Case& c : cases) {
        const test::SettingsSandbox sandbox;
        ASSERT_TRUE(QDir().mkpath(sandbox.folder() + "/Bravel"));
        c.make(sandbox.settingsFile());
        const Result sheet = run({"sheet", kToday}, sandbox.folder());
        EXPECT_EQ(sheet.code, 0) << c.what;
        EXPECT_TRUE(sheet.out.startsWith(QStringLiteral("Цена: 14300  Rf: 0.07"))) << c.what;
        testing::internal::CaptureStderr();
        EXPECT_EQ(readSetting(kSettingPrice, kDefaultPrice), kDefaultPrice) << c.what;
        const QString window = QString::fromStdString(testing::internal::GetCapturedStderr());
        EXPECT_EQ(window.count(u'\n'), 1) << c.what << ": " << window.toStdString();
        EXPECT_TRUE(window.contains(sandbox.settingsFile())) << window.toStdString();
        EXPECT_EQ(sheet.err, window) << c.what;
    }
}

// The window, started with a window option alone, keeps running and answering while a command
// runs beside it; the command does not touch its lock or its socket.
TEST_F(ProgramTest, ACommandRunsBesideARunningWindowAndLeavesItAlone) {
    const auto window = startWindow({"--zoom", "2"});
    ASSERT_TRUE(test::waitForRunningInstance(socketPath())) << "window options start the window";
    const QDateTime socketTime = QFileInfo(socketPath()).lastModified();

    const Result sheet = run({"sheet", "--format", "csv", kToday});
    EXPECT_EQ(sheet.code, 0) << sheet.err.toStdString();
    EXPECT_EQ(sheet.out.count(QStringLiteral("\r\n")), 11);

    EXPECT_EQ(window->state(), QProcess::Running);
    EXPECT_EQ(QFileInfo(socketPath()).lastModified(), socketTime);
    EXPECT_EQ(askToComeForward(), "raised\n") << "the window still answers";
    window->kill();
    window->waitForFinished(5000);
}

}  // namespace
}  // namespace velmora
