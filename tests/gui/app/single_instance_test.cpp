#include <unistd.h>

#include <functional>
#include <memory>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "support/event_waits.h"
#include "support/started_program.h"

namespace velmora {
namespace {

// The built program, started as a user would, with its runtime and configuration folders in
// temporary folders of the test.
class SingleInstanceTest : public ::testing::Test {
protected:
    std::unique_ptr<QProcess> start() {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtimeFolder);
        env.insert("XDG_CONFIG_HOME", config.path());
        env.insert("XDG_STATE_HOME", config.path() + "/state");  // no recovery copy of the user's
        env.insert("TMPDIR", temporary.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VELMORA_TEST_FIRST_FRAME", "1");
        process->setProcessEnvironment(env);
        process->setProgram(QStringLiteral(VELMORA_PROGRAM));
        process->start();
        EXPECT_TRUE(process->waitForStarted(5000));
        return process;
    }

    QString socketPath() const { return QDir(runtimeFolder).filePath("velmora-instance"); }

    QByteArray askToComeForward() const { return test::askToComeForward(socketPath()); }
    bool waitForRunningInstance() const { return test::waitForRunningInstance(socketPath()); }

    static void expectCleanExit(QProcess& process) {
        if (process.state() != QProcess::NotRunning) {
            ASSERT_TRUE(process.waitForFinished(20000)) << "the later start did not end";
        }
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }

    static void stop(QProcess& process) {
        process.kill();
        process.waitForFinished(5000);
    }

    // Waits until the program has shown its window; false when it did not within five seconds.
    static bool waitForFirstFrame(QProcess& process) {
        for (int i = 0; i < 100 && !process.canReadLine(); ++i) {
            process.waitForReadyRead(50);
        }
        return process.canReadLine() && process.readLine() == "first-frame\n";
    }

    // Waits until a start holds the guard, which it takes right after its first frame: the lock
    // beside the socket's place exists (a later start waits for the holder to listen).
    bool waitForGuard() const {
        return test::waitUntil([this] { return QFileInfo::exists(socketPath() + ".lock"); });
    }

    // What `process` has said on standard error once `enough` holds for it, or after five seconds.
    static QString saidOnError(QProcess& process,
                               const std::function<bool(const QString&)>& enough) {
        QString said;
        const auto more = [&] {
            said += QString::fromLocal8Bit(process.readAllStandardError());
            return enough(said);
        };
        return test::waitUntil(more) ? said : said + QStringLiteral("(nothing more in 5 s)");
    }

    static void makePrivate(const QString& folder) {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        ASSERT_TRUE(config.isValid());
        ASSERT_TRUE(temporary.isValid());
        makePrivate(runtime.path());
        runtimeFolder = runtime.path();
    }

    QTemporaryDir runtime;
    QTemporaryDir config;
    QTemporaryDir temporary;
    QString runtimeFolder;
};

TEST_F(SingleInstanceTest, ASecondStartBringsTheFirstForwardAndEndsWithZero) {
    const auto first = start();
    ASSERT_TRUE(waitForRunningInstance());
    const auto second = start();
    expectCleanExit(*second);
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_EQ(askToComeForward(), "raised\n") << "the first instance came forward";
    const QFileInfo socket(socketPath());
    EXPECT_EQ(socket.permissions() &
                  (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions())
        << "reachable by its user only";
    stop(*first);
}

TEST_F(SingleInstanceTest, TheLockOfAKilledInstanceDoesNotBlockTheNextStart) {
    const auto killed = start();
    ASSERT_TRUE(waitForRunningInstance());
    stop(*killed);
    ASSERT_TRUE(QFileInfo::exists(socketPath() + ".lock")) << "a stale lock is left behind";

    const auto next = start();
    ASSERT_TRUE(waitForRunningInstance());
    EXPECT_EQ(askToComeForward(), "raised\n") << "it holds the guard and keeps answering";
    EXPECT_EQ(next->state(), QProcess::Running);
    stop(*next);
}

TEST_F(SingleInstanceTest, TwoStartsAtOnceLeaveExactlyOneRunning) {
    const auto a = start();
    const auto b = start();
    ASSERT_TRUE(waitForRunningInstance());
    QProcess* ended = nullptr;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            ended = a->state() == QProcess::NotRunning   ? a.get()
                    : b->state() == QProcess::NotRunning ? b.get()
                                                         : nullptr;
            return ended != nullptr;
        },
        20000))
        << "both are still running";
    expectCleanExit(*ended);
    QProcess& survivor = ended == a.get() ? *b : *a;
    EXPECT_EQ(survivor.state(), QProcess::Running);
    stop(survivor);
}

// An empty or damaged lock file that no instance answers for is stale: the start takes it over,
// and a later start ends in this one.
TEST_F(SingleInstanceTest, ALockThatNobodyAnswersForIsTakenOver) {
    for (const QByteArray& content : {QByteArray(), QByteArray("\xff garbage\n\n\n")}) {
        QFile lock(socketPath() + ".lock");
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lock.write(content);
        lock.close();

        const auto first = start();
        ASSERT_TRUE(waitForRunningInstance()) << "the stale lock keeps it out";
        EXPECT_EQ(first->state(), QProcess::Running);
        const auto second = start();
        expectCleanExit(*second);
        EXPECT_EQ(first->state(), QProcess::Running);
        stop(*first);
    }
}

// A runtime folder whose path is too long for a local socket still guards, under a short name.
TEST_F(SingleInstanceTest, ARuntimeFolderTooLongForASocketStillGuards) {
    runtimeFolder = runtime.path() + "/" + QString(60, u'r') + "/" + QString(60, u'r');
    ASSERT_TRUE(QDir().mkpath(runtimeFolder));
    makePrivate(runtimeFolder);
    ASSERT_GT(socketPath().size(), 108);

    const auto first = start();
    ASSERT_TRUE(waitForFirstFrame(*first));
    ASSERT_TRUE(waitForGuard());
    QElapsedTimer timer;
    timer.start();
    const auto second = start();
    expectCleanExit(*second);
    EXPECT_LT(timer.elapsed(), 3000) << "answered, not timed out";
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_EQ(first->readAllStandardError(), "") << "guarded, nothing to say";
    stop(*first);
}

// Where no socket can be made, each start runs without a guard and says so; none waits for it.
TEST_F(SingleInstanceTest, WithoutASocketEachStartRunsAndSaysSo) {
    ASSERT_TRUE(QDir().mkpath(socketPath() + "/occupied"));  // a folder in the socket's place
    const auto first = start();
    ASSERT_TRUE(waitForFirstFrame(*first));
    const auto second = start();
    ASSERT_TRUE(waitForFirstFrame(*second)) << "the later start does not wait";
    const QString expected = socketPath() + ": на месте сокета папка; запуск без защиты";
    const QString said =
        saidOnError(*first, [&](const QString& text) { return text.contains(expected); });
    EXPECT_TRUE(said.contains(expected)) << said.toStdString();
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_EQ(second->state(), QProcess::Running);
    EXPECT_FALSE(said.contains("error")) << "no system error number: " << said.toStdString();
    stop(*first);
    stop(*second);
}

// A lock that no Velmora can hold is named for what it is, not taken for a Velmora that does not
// answer; the start runs without the guard, and leaves the node alone.
TEST_F(SingleInstanceTest, ALockThatIsNoLockFileIsNamedAsSuch) {
    const QString lock = socketPath() + ".lock";
    struct Row {
        const char* reason;
        std::function<bool()> make;
        const char* said;
        bool asRootToo;
    };
    const Row rows[] = {
        {"a folder", [&] { return QDir().mkpath(lock + "/inside"); }, "папка, а не файл блокировки",
         true},
        {"a link to nothing", [&] { return QFile::link(runtimeFolder + "/nowhere", lock); },
         "ссылка в никуда, а не файл блокировки", true},
        {"a file that cannot be read",
         [&] {
             QFile file(lock);
             return file.open(QIODevice::WriteOnly) && file.write("1\n") == 2 &&
                    file.setPermissions(QFile::WriteOwner);
         },
         "файл блокировки не читается: нет права на чтение", false},
    };
    for (const Row& row : rows) {
        if (!row.asRootToo && ::geteuid() == 0) {
            continue;  // root reads every file
        }
        ASSERT_TRUE(row.make()) << row.reason;
        const auto first = start();
        ASSERT_TRUE(waitForFirstFrame(*first)) << row.reason;
        // The guard is tried right after the first frame, and said to be missing in one line.
        const QString said =
            saidOnError(*first, [](const QString& text) { return text.endsWith(u'\n'); });
        EXPECT_EQ(first->state(), QProcess::Running) << row.reason;
        EXPECT_EQ(said, "velmora: " + lock + ": " + row.said + "; запуск без защиты\n")
            << row.reason;
        EXPECT_TRUE(QFileInfo(lock).isSymLink() || QFileInfo::exists(lock)) << "left alone";
        stop(*first);
        QFile::setPermissions(lock, QFile::ReadOwner | QFile::WriteOwner);
        QDir(lock).removeRecursively();
        QFile::remove(lock);
    }
}

// A socket path that fits sun_path with the two zero bytes Qt keeps room for (106 bytes) stays
// beside the lock; one byte more, exactly sizeof(sun_path) bytes, or longer, and it moves to the
// private folder. Either way a second start ends in the first.
TEST_F(SingleInstanceTest, ASocketPathAtTheLimitOfALocalSocketStillGuards) {
    const QString base = runtimeFolder;
    for (const int length : {106, 107, 108, 109}) {
        // base/rrr…/velmora-instance of `length` bytes.
        const int folderLength = length - static_cast<int>(QByteArray("/velmora-instance").size());
        runtimeFolder =
            base + "/" + QString(folderLength - static_cast<int>(base.size()) - 1, u'r');
        ASSERT_TRUE(QDir().mkpath(runtimeFolder));
        makePrivate(runtimeFolder);
        ASSERT_EQ(QFile::encodeName(socketPath()).size(), length);

        const auto first = start();
        ASSERT_TRUE(waitForFirstFrame(*first)) << length;
        ASSERT_TRUE(waitForGuard()) << length;
        const auto second = start();
        expectCleanExit(*second);
        EXPECT_EQ(first->state(), QProcess::Running) << length;
        EXPECT_EQ(QFileInfo::exists(socketPath()), length <= 106) << length << ": beside the lock";
        EXPECT_EQ(first->readAllStandardError(), "") << length << ": guarded, nothing to say";
        stop(*first);
    }
}

}  // namespace
}  // namespace velmora
