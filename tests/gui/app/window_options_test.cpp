#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "gui/app/window_options.h"
#include "gui/app/window_system.h"
#include "inputs/settings_store.h"
#include "support/event_waits.h"
#include "support/settings_sandbox.h"

namespace velmora {
namespace {

// Takes the list by value, so that putting the program name in as argv[0] leaves the caller's row
// unchanged. Unlike the argv of main, the array has no null pointer at its end: only the count
// bounds it.
WindowOptionsRead readArguments(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "velmora");
    return readWindowOptions(static_cast<int>(arguments.size()), arguments.data());
}

TEST(WindowOptionsTest, ReadsTheZoomAndLeavesEveryOtherArgumentAlone) {
    struct Row {
        const char* reason;
        std::vector<const char*> arguments;
        std::optional<int> zoom;
    };
    // An empty zoom means that the option was not given, which is no error. For "--zoom 4
    // --zoom=2" the result is 2, whichever of the two forms comes last. "--zoomed" and
    // "--zoom-in=9" guard against matching by prefix.
    const Row rows[] = {
        {"no argument", {}, std::nullopt},
        {"value after the option", {"--zoom", "2"}, 2},
        {"value joined with '='", {"--zoom=3"}, 3},
        {"the largest", {"--zoom", "4"}, 4},
        {"Qt's own options are not the window's", {"-platform", "offscreen", "--zoom", "1"}, 1},
        {"the last one counts", {"--zoom", "4", "--zoom=2"}, 2},
        {"a longer name is another option", {"--zoomed", "--zoom-in=9"}, std::nullopt},
    };
    for (const Row& row : rows) {
        const WindowOptionsRead read = readArguments(row.arguments);
        EXPECT_EQ(read.error, "") << row.reason;
        EXPECT_EQ(read.options.zoom, row.zoom) << row.reason;
    }
}

TEST(WindowOptionsTest, AnUnusableZoomIsAOneLineUsageError) {
    struct Row {
        std::vector<const char*> arguments;
        // The start of the message after "velmora: ", with the argument as the user gave it. For
        // the value " 2" it has two blanks, one between option and value and one of the value
        // itself. A newline in the value is shown as '?', so that the message stays on one line.
        const char* shown;
    };
    const Row rows[] = {
        {{"--zoom"}, "--zoom:"},
        {{"--zoom", "0"}, "--zoom 0:"},
        {{"--zoom", "5"}, "--zoom 5:"},
        {{"--zoom", "-1"}, "--zoom -1:"},
        {{"--zoom", "02"}, "--zoom 02:"},
        {{"--zoom", "2x"}, "--zoom 2x:"},
        {{"--zoom", " 2"}, "--zoom  2:"},
        {{"--zoom", "1.5"}, "--zoom 1.5:"},
        {{"--zoom="}, "--zoom=:"},
        {{"--zoom=2\n"}, "--zoom=2?:"},
        {{"--zoom", "2", "--zoom", "x"}, "--zoom x:"},
    };
    for (const Row& row : rows) {
        const WindowOptionsRead read = readArguments(row.arguments);
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the message begins with this text.
        EXPECT_EQ(read.error.rfind(std::string("velmora: ") + row.shown, 0), 0U) << read.error;
        EXPECT_NE(read.error.find("1, 2, 3 или 4"), std::string::npos) << read.error;
        EXPECT_EQ(read.error.find('\n'), std::string::npos) << read.error;
    }
}

TEST(WindowOptionsTest, TheEnvironmentOverridesTheOptionWhichOverridesTheSetting) {
    struct Row {
        const char* reason;
        std::optional<int> option;
        bool environment;
        // The setting as text, just as it would be read from the store; the empty text stands for
        // nothing stored.
        std::u16string_view stored;
        int factor;
        bool remember;
    };
    // Only a zoom that comes from the option is to be remembered. An unusable stored text falls
    // back to 1 and is not an error. With the environment set, the factor is 1 although the option
    // says 2 and the setting 4.
    const Row rows[] = {
        {"nothing stored", std::nullopt, false, u"", 1, false},
        {"the stored zoom", std::nullopt, false, u"3", 3, false},
        {"a stored 0 is unusable", std::nullopt, false, u"0", 1, false},
        {"a stored 5 is unusable", std::nullopt, false, u"5", 1, false},
        {"a stored text with a blank is unusable", std::nullopt, false, u"2 ", 1, false},
        {"a stored word is unusable", std::nullopt, false, u"два", 1, false},
        {"the option beats the setting and is remembered", 2, false, u"4", 2, true},
        {"the environment beats both, nothing remembered", 2, true, u"4", 1, false},
    };
    for (const Row& row : rows) {
        const WindowZoom zoom = chooseZoom(WindowOptions{row.option}, row.environment, row.stored);
        EXPECT_EQ(zoom.factor, row.factor) << row.reason;
        EXPECT_EQ(zoom.remember, row.remember) << row.reason;
        EXPECT_EQ(zoom.fromEnvironment, row.environment) << row.reason;
    }
}

TEST(WindowOptionsTest, TheZoomReachesQtThroughQtScaleFactorAndIsStoredWhenGiven) {
    const test::SettingsSandbox sandbox;
    // A value inherited from the shell that runs the tests would count as the environment's choice
    // and hide the stored 3.
    qunsetenv("QT_SCALE_FACTOR");
    writeSetting(kSettingZoom, u"3");
    EXPECT_EQ(applyWindowZoom({}).factor, 3);
    EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), "3");

    // The call before has itself set QT_SCALE_FACTOR to 3, so this one finds the variable in place
    // and passes over the option's 2.
    const WindowZoom overridden = applyWindowZoom(WindowOptions{2});
    EXPECT_TRUE(overridden.fromEnvironment) << "QT_SCALE_FACTOR is set now";
    EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), "3");
    // A zoom overridden by the environment must not reach the store: the 3 written above stays.
    rememberZoom(overridden);
    EXPECT_EQ(readSetting(kSettingZoom, u""), u"3");

    // Without this the variable would still beat the option, and the 2 would be neither applied
    // nor stored.
    qunsetenv("QT_SCALE_FACTOR");
    const WindowZoom given = applyWindowZoom(WindowOptions{2});
    EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), "2");
    rememberZoom(given);
    EXPECT_EQ(readSetting(kSettingZoom, u""), u"2");
    // The variable belongs to the whole process and would otherwise carry over into tests that run
    // after this one.
    qunsetenv("QT_SCALE_FACTOR");
}

TEST(WindowSystemTest, NoDisplayOnlyWhenNothingCouldGiveTheWindowOne) {
    struct Row {
        const char* reason;
        std::vector<const char*> arguments;
        std::vector<std::pair<const char*, const char*>> variables;
        bool noDisplay;
    };
    const Row rows[] = {
        {"nothing set", {}, {}, true},
        {"window options do not give one", {"--zoom", "2"}, {}, true},
        {"an empty DISPLAY is none", {}, {{"DISPLAY", ""}}, true},
        {"an X display", {}, {{"DISPLAY", ":0"}}, false},
        {"a Wayland display", {}, {{"WAYLAND_DISPLAY", "wayland-0"}}, false},
        {"a platform in the environment", {}, {{"QT_QPA_PLATFORM", "offscreen"}}, false},
        {"Qt's platform option", {"-platform", "offscreen"}, {}, false},
        {"Qt's platform option with two dashes", {"--platform", "vnc"}, {}, false},
    };
    for (const Row& row : rows) {
        std::vector<const char*> argv = row.arguments;
        argv.insert(argv.begin(), "build/velmora");
        // Stands in for the real environment, so the result does not depend on the desktop the
        // tests run on. A variable missing from the row reads as empty text, the same as one set
        // to nothing.
        const auto environment = [&row](const char* name) {
            for (const auto& [variable, value] : row.variables) {
                if (std::string_view(variable) == name) {
                    return std::string(value);
                }
            }
            return std::string();
        };
        const std::string line =
            noDisplayLine(static_cast<int>(argv.size()), argv.data(), environment);
        EXPECT_EQ(!line.empty(), row.noDisplay) << row.reason << ": " << line;
        if (row.noDisplay) {
            // The suggested command repeats argv[0] as it was given, so that the user can copy it.
            EXPECT_NE(line.find("xvfb-run -a build/velmora"), std::string::npos) << line;
        }
    }
}

// The built program with its settings and runtime folders in temporary folders of the test.
class ZoomStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime_.isValid());
        ASSERT_TRUE(config_.isValid());
        QFile::setPermissions(runtime_.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Runs the program without a real display. An empty scale leaves QT_SCALE_FACTOR unset, since
    // environment() has removed it.
    std::unique_ptr<QProcess> start(const QStringList& arguments, const QString& scale = {}) {
        QProcessEnvironment env = environment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        if (!scale.isEmpty()) {
            env.insert("QT_SCALE_FACTOR", scale);
        }
        return start(arguments, env);
    }

    // Uses the environment exactly as given, for starts that must not get the offscreen platform.
    // The caller owns the process; destroying a QProcess kills a program that still runs, so a
    // test that stops at a failed assertion leaves none behind.
    std::unique_ptr<QProcess> start(const QStringList& arguments, const QProcessEnvironment& env) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env);
        process->start(QStringLiteral(VELMORA_PROGRAM), arguments);
        EXPECT_TRUE(process->waitForStarted(5000));
        return process;
    }

    // The user's environment with the test's folders, no zoom and no display.
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime_.path());
        env.insert("XDG_CONFIG_HOME", config_.path());
        env.insert("XDG_STATE_HOME", config_.path() + "/state");  // no recovery copy of the user's
        // Left in place, these would let the desktop of whoever runs the tests decide the zoom or
        // provide a display.
        for (const char* name : {"QT_SCALE_FACTOR", "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY",
                                 "XDG_SESSION_TYPE"}) {
            env.remove(name);
        }
        return env;
    }

    // Waits until the process runs its window's event loop, past storing its zoom: it answers a
    // later start's request to come forward.
    bool waitForWindow(const QProcess& process) const {
        const QString path = QDir(runtime_.path()).filePath("velmora-instance");
        bool answered = false;
        const bool over = test::waitUntil(
            [&] {
                if (process.state() != QProcess::Running) {
                    return true;
                }
                QLocalSocket socket;
                socket.connectToServer(path);
                answered = socket.waitForConnected(1000) && socket.write("activate\n") > 0 &&
                           socket.waitForReadyRead(5000) && socket.readLine() == "raised\n";
                return answered;
            },
            10000);
        return over && answered;
    }

    // A kill gives the program no chance to run its closing code, so nothing a test checks may
    // depend on an orderly end.
    static void stop(QProcess& process) {
        process.kill();
        process.waitForFinished(5000);
    }

    // Opens the file anew at each call to see what the started program has written by then. The
    // value is invalid when the key or the whole file is missing; a stored one comes back as text,
    // hence the comparisons with "3".
    QVariant storedZoom() const {
        const QSettings settings(QDir(config_.path()).filePath("Bravel/Quadrel.conf"),
                                 QSettings::IniFormat);
        return settings.value("UI_ZOOM");
    }

    QTemporaryDir runtime_;
    QTemporaryDir config_;
};

TEST_F(ZoomStartTest, ABadZoomEndsWithTheUsageCodeAndOneLineOnStandardError) {
    // This overload sets the offscreen platform, so the exit code 1 cannot come from a missing
    // display.
    const auto process = start({"--zoom", "5"});
    ASSERT_TRUE(process->waitForFinished(10000));
    EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process->exitCode(), 1);
    const QString error = QString::fromUtf8(process->readAllStandardError());
    EXPECT_EQ(error, "velmora: --zoom 5: масштаб должен быть 1, 2, 3 или 4\n");
    EXPECT_TRUE(process->readAllStandardOutput().isEmpty());
    EXPECT_FALSE(storedZoom().isValid()) << "nothing stored";
}

// Adds nothing to the fixture; it gives the tests of starting without a display a suite name of
// their own.
class WindowStartTest : public ZoomStartTest {};

// Without a display the window's start ends at once with one line that says how to start it,
// instead of Qt's abort; so does a display that is named but cannot be reached.
TEST_F(WindowStartTest, WithoutADisplayTheWindowsStartSaysHowToStartItAndEndsWithOne) {
    QProcessEnvironment unreachable = environment();
    unreachable.insert("DISPLAY", ":9917");  // no X server listens there
    // environment() has removed the platform; naming xcb makes Qt try the X server that DISPLAY
    // points to.
    unreachable.insert("QT_QPA_PLATFORM", "xcb");
    struct Row {
        const char* reason;
        QStringList arguments;
        QProcessEnvironment env;
        const char* says;
    };
    const Row rows[] = {
        {"no display", {}, environment(), "нет дисплея"},
        {"no display, a zoom asked for", {"--zoom", "2"}, environment(), "нет дисплея"},
        {"a display nobody serves", {}, unreachable, "DISPLAY=:9917"},
    };
    for (const Row& row : rows) {
        const auto process = start(row.arguments, row.env);
        ASSERT_TRUE(process->waitForFinished(10000)) << row.reason;
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit) << row.reason << ": no abort";
        EXPECT_EQ(process->exitCode(), 1) << row.reason;
        const QString error = QString::fromUtf8(process->readAllStandardError());
        // The message ends with its newline, so a count of one also rules out further lines, such
        // as Qt's own.
        EXPECT_EQ(error.count('\n'), 1) << row.reason << ": one line\n" << error.toStdString();
        EXPECT_TRUE(error.startsWith("velmora: ")) << error.toStdString();
        EXPECT_TRUE(error.contains(row.says)) << error.toStdString();
        EXPECT_TRUE(error.contains("xvfb-run -a ")) << error.toStdString();
        EXPECT_TRUE(error.contains("QT_QPA_PLATFORM=offscreen ")) << error.toStdString();
        EXPECT_TRUE(process->readAllStandardOutput().isEmpty()) << row.reason;
        EXPECT_FALSE(storedZoom().isValid()) << row.reason << ": nothing stored";
    }
}

TEST_F(ZoomStartTest, TheRunningInstanceRemembersTheZoomItWasGiven) {
    const auto first = start({"--zoom", "3"});
    ASSERT_TRUE(waitForWindow(*first));
    EXPECT_EQ(storedZoom(), "3");

    // A later start only brings the first forward: its zoom is not the window's.
    const auto later = start({"--zoom=2"});
    ASSERT_TRUE(later->waitForFinished(20000));
    EXPECT_EQ(later->exitCode(), 0);
    // Read only after the later start has ended, so that a 2 stored by it would show here.
    EXPECT_EQ(storedZoom(), "3");
    stop(*first);
}

TEST_F(ZoomStartTest, QtScaleFactorInTheEnvironmentLeavesTheStoredZoomAlone) {
    const auto process = start({"--zoom", "4"}, "2");
    // Nothing stored is also what a program that has not come that far would show, so the check
    // must wait for the window.
    ASSERT_TRUE(waitForWindow(*process));
    EXPECT_FALSE(storedZoom().isValid());
    stop(*process);
}

}  // namespace
}  // namespace velmora
