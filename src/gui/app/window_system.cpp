#include "gui/app/window_system.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>

#include "platform/words.h"

namespace velmora {
namespace {

constexpr int kNoDisplayExit = 1;

// A name or value as it may be shown on one line: control characters become '?'.
std::string printable(std::string_view text) {
    std::string shown(text);
    for (char& c : shown) {
        c = static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    }
    return shown;
}

std::string waysToStart(std::string_view program) {
    const std::string name = printable(program.empty() ? std::string_view("velmora") : program);
    return sayUtf8("App", "запустите под Xvfb: xvfb-run -a ") + name +
           sayUtf8("App", ", или без экрана: QT_QPA_PLATFORM=offscreen ") + name;
}

bool asksForPlatform(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Only the presence of the option counts; its value is left for Qt to judge.
        if (argument == "-platform" || argument == "--platform") {
            return true;
        }
    }
    return false;
}

// A message of Qt's held back while the platform starts, with the texts its context points to.
struct HeldMessage {
    // A QMessageLogContext carries bare char pointers that need not outlive the handler's call, so
    // the texts are copied into strings.
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

// While the platform starts, Qt may log on a thread of its own (a platform's event reader) as
// well as on the main one: the messages held are kept under a lock.
struct StartState {
    std::string program;
    QtMessageHandler previous = nullptr;
    std::mutex lock;
    std::vector<HeldMessage> held;
};

// A message handler is a plain function without a user pointer, so its state has to be reachable
// statically.
StartState& startState() {
    static StartState state;
    return state;
}

std::string variableShown(const char* name) {
    const QByteArray value = qgetenv(name);
    return value.isEmpty() ? std::string()
                           : std::string(name) + '=' + printable(value.toStdString());
}

// The platform that did not start, by the variables that chose and reached it.
std::string platformFailureLine(std::string_view program) {
    std::string given;
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const std::string shown = variableShown(name);
        if (!shown.empty()) {
            given += (given.empty() ? "" : ", ") + shown;
        }
    }
    return sayUtf8("App", "velmora: окно не открывается: платформа Qt не запустилась") +
           (given.empty() ? std::string() : " (" + given + ")") + "; " + waysToStart(program);
}

bool isPlatformCategory(const char* category) {
    // A prefix test, so subcategories such as qt.qpa.plugin are held as well.
    return category != nullptr && std::string_view(category).starts_with("qt.qpa");
}

void handleStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    StartState& state = startState();
    if (type == QtFatalMsg) {
        // Qt aborts after a fatal message: the platform could not start, and nothing else has
        // run yet that would need to be ended.
        std::fprintf(stderr, "%s\n", platformFailureLine(state.program).c_str());
        std::fflush(stderr);
        std::_Exit(kNoDisplayExit);
    }
    if (isPlatformCategory(context.category)) {
        const std::lock_guard lock(state.lock);
        state.held.push_back({type, context.file != nullptr ? context.file : "", context.line,
                              context.function != nullptr ? context.function : "", context.category,
                              text});
        return;
    }
    state.previous(type, context, text);
}

}  // namespace

std::string noDisplayLine(int argc, const char* const* argv, const EnvironmentReader& environment) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    if (asksForPlatform(argc, argv) || !environment("QT_QPA_PLATFORM").empty() ||
        !environment("DISPLAY").empty() || !environment("WAYLAND_DISPLAY").empty()) {
        return {};
    }
    return sayUtf8("App", "velmora: нет дисплея для окна (не заданы DISPLAY и WAYLAND_DISPLAY); ") +
           waysToStart(argc > 0 ? argv[0] : "");
#else
    (void)argc;
    (void)argv;
    (void)environment;
    return {};
#endif
}

WindowSystemStart::WindowSystemStart(const char* program) {
    StartState& state = startState();
    state.program = program != nullptr ? program : "";
    state.held.clear();
    // With a second object alive, previous would become handleStartMessage itself, and passing a
    // message on would recurse without end.
    state.previous = qInstallMessageHandler(handleStartMessage);
}

WindowSystemStart::~WindowSystemStart() {
    StartState& state = startState();
    qInstallMessageHandler(state.previous);
    const std::lock_guard lock(state.lock);
    for (const HeldMessage& message : state.held) {
        const QMessageLogContext context(message.file.c_str(), message.line,
                                         message.function.c_str(), message.category.c_str());
        state.previous(message.type, context, message.text);
    }
    state.held.clear();
}

}  // namespace velmora
