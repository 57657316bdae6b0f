#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "gui/app/main_window.h"
#include "gui/app/parameters_ids.h"
#include "gui/app/parameters_page.h"
#include "gui/app/single_instance.h"
#include "gui/results/results_ids.h"
#include "gui/results/results_sheet.h"
#include "gui/widgets/dialog_builder.h"
#include "support/event_waits.h"
#include "support/gui_fixture.h"
#include "support/process_memory.h"
#include "support/started_program.h"

namespace velmora {
namespace {

// The descriptors this process holds.
int openDescriptors() {
    return static_cast<int>(QDir(QStringLiteral("/proc/self/fd"))
                                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                                .size());
}

// The window of this test process is the running instance, its guard in a temporary runtime
// folder, on the descriptor limit of a usual desktop session (1024). Another process of the user
// floods its socket (socket_flood) while the window calculates and a later start of the built
// program looks for it.
class SingleInstanceFloodTest : public test::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_TRUE(runtime_.isValid());
        ASSERT_TRUE(temporary_.isValid());
        QFile::setPermissions(runtime_.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit_), 0);
        rlimit desktop = limit_;
        desktop.rlim_cur = std::min<rlim_t>(1024, limit_.rlim_max);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &desktop), 0);

        instance_ = std::make_unique<SingleInstance>(runtime_.path());
        QObject::connect(instance_.get(), &SingleInstance::activationRequested, &window_,
                         [this] { ++activations_; });
        window_.show();
        ASSERT_TRUE(instance_->claim());
        ASSERT_TRUE(QFile::exists(socketPath()));
    }

    void TearDown() override {
        instance_.reset();
        ::setrlimit(RLIMIT_NOFILE, &limit_);
        GuiTest::TearDown();
    }

    QString socketPath() const { return QDir(runtime_.path()).filePath("velmora-instance"); }

    // Starts the flood and waits, serving the window's events, until it is in place.
    std::unique_ptr<QProcess> flood(const QStringList& arguments) {
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral(VELMORA_SOCKET_FLOOD), QStringList{socketPath()} + arguments);
        EXPECT_TRUE(process->waitForStarted(5000));
        EXPECT_TRUE(test::waitUntil(
            [&] { return process->canReadLine() || process->state() != QProcess::Running; },
            10000));
        EXPECT_EQ(process->readLine(), "ready\n") << "the flood is in place";
        return process;
    }

    // The flood's closing line, once it has ended by itself.
    static QByteArray floodCounts(QProcess& process) {
        EXPECT_TRUE(
            test::waitUntil([&] { return process.state() == QProcess::NotRunning; }, 20000));
        EXPECT_EQ(process.exitCode(), 0);
        return process.readAll().trimmed();
    }

    // A later start of the built program, while this window serves its events: it must find this
    // window, bring it forward and end with 0.
    void expectALaterStartFindsTheWindow() {
        const int before = activations_;
        QProcess later;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime_.path());
        env.insert("XDG_CONFIG_HOME", config_.path());
        env.insert("XDG_STATE_HOME", config_.path() + "/state");  // no recovery copy of the user's
        env.insert("TMPDIR", temporary_.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        later.setProcessEnvironment(env);
        later.start(QStringLiteral(VELMORA_PROGRAM), QStringList());
        ASSERT_TRUE(later.waitForStarted(5000));
        if (!test::waitUntil([&] { return later.state() == QProcess::NotRunning; }, 20000)) {
            later.kill();
            later.waitForFinished(5000);
            FAIL() << "the later start opened a window of its own: "
                   << later.readAllStandardError().toStdString();
        }
        EXPECT_EQ(later.exitCode(), 0) << later.readAllStandardError().toStdString();
        EXPECT_EQ(activations_, before + 1) << "this window was asked to come forward";
    }

    // Calculate on the parameters page opens the results sheet with the grid's rows.
    void expectTheWindowCalculates() {
        int rows = -1;
        expectModal([&rows](QDialog& dialog) {
            auto* sheet = qobject_cast<ResultsSheet*>(&dialog);
            ASSERT_NE(sheet, nullptr);
            const auto* list =
                findControl<QTableView>(*sheet->tabs().currentWidget(), results_ids::kList);
            rows = list != nullptr && list->model() != nullptr ? list->model()->rowCount() : -1;
        });
        requireControl<QPushButton>(window_.page(), parameters_ids::kCalculateButton).click();
        EXPECT_EQ(rows, 10) << "the sheet shows the grid";
        EXPECT_TRUE(messages().empty());
    }

    QTemporaryDir runtime_;
    QTemporaryDir temporary_;
    QTemporaryDir config_;
    rlimit limit_{};
    MainWindow window_;
    std::unique_ptr<SingleInstance> instance_;
    int activations_ = 0;
};

TEST_F(SingleInstanceFloodTest, AFloodOfIdleConnectionsCostsAFewDescriptorsAndLetsALaterStartIn) {
    const int before = openDescriptors();
    // 1100 connections that say nothing, each one that the window closes opened again, for 6 s.
    const auto idle = flood({"idle", "1100", "6"});
    const int during = openDescriptors();
    EXPECT_LE(during, before + SingleInstance::kMaxConnections + 8)
        << "descriptors before " << before << ", during the flood " << during
        << " (the flood process's pipes and a connection just accepted besides)";
    expectTheWindowCalculates();
    expectALaterStartFindsTheWindow();
    const QByteArray counts = floodCounts(*idle);
    EXPECT_TRUE(counts.startsWith("connections ")) << counts.toStdString();
    // The last ones time out, each within the request's time.
    EXPECT_TRUE(test::waitUntil([&] { return openDescriptors() <= before + 2; },
                                SingleInstance::kRequestMilliseconds + 200))
        << "every connection closed: " << openDescriptors() << " open, " << before << " before";
    EXPECT_TRUE(QFile::exists(socketPath())) << "still listening";
    expectALaterStartFindsTheWindow();
    std::printf("[ figures  ] descriptors before %d, during %d, after %d; flood: %s\n", before,
                during, openDescriptors(), counts.constData());
}

TEST_F(SingleInstanceFloodTest, AMessageWithoutANewlineIsCutOffAtItsBound) {
    ASSERT_TRUE(test::resetPeakResident());
    const long before = test::peakResidentKilobytes();
    // 512 MB without a newline, for at most 8 s.
    const auto bytes = flood({"bytes", "512", "8"});
    const QByteArray counts = floodCounts(*bytes);
    const long after = test::peakResidentKilobytes();
    EXPECT_TRUE(counts.endsWith("closed 1")) << "the window closed it: " << counts.toStdString();
    EXPECT_LT(after - before, 8 * 1024)
        << "peak resident kB before " << before << ", during the flood " << after;
    expectTheWindowCalculates();
    expectALaterStartFindsTheWindow();
    std::printf("[ figures  ] peak resident kB before %ld, during %ld; flood: %s\n", before, after,
                counts.constData());
}

// A request that comes a byte at a time, and one that is not ours, are served as they should be:
// the first answered, the second closed without an answer.
TEST_F(SingleInstanceFloodTest, ARequestInPiecesIsAnsweredAndAnotherLineClosed) {
    QLocalSocket slow;
    slow.connectToServer(socketPath());
    ASSERT_TRUE(slow.waitForConnected(2000));
    for (const char byte : QByteArray(SingleInstance::kActivateRequest)) {
        slow.write(&byte, 1);
        slow.flush();
        // The window takes each byte on its own before the next is written.
        ASSERT_TRUE(slow.waitForBytesWritten(2000) || slow.bytesToWrite() == 0);
        ASSERT_TRUE(test::runPendingEvents());
    }
    EXPECT_TRUE(test::waitUntil([&] { return slow.canReadLine(); }, 1000));
    EXPECT_EQ(slow.readLine(), SingleInstance::kActivatedReply);

    QLocalSocket other;
    other.connectToServer(socketPath());
    ASSERT_TRUE(other.waitForConnected(2000));
    other.write("hello\n");
    other.flush();
    EXPECT_TRUE(
        test::waitUntil([&] { return other.state() != QLocalSocket::ConnectedState; }, 1000));
    EXPECT_EQ(other.state(), QLocalSocket::UnconnectedState);
    EXPECT_EQ(other.readAll(), "");
    EXPECT_EQ(activations_, 1);
}

}  // namespace
}  // namespace velmora
