#include <cstdio>
#include <optional>
#include <string>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>

#include "cli/command_line.h"
#include "gui/app/application.h"
#include "gui/app/window_options.h"
#include "gui/app/window_system.h"
#include "gui/position/window/window_language.h"
#include "language/run_language.h"

namespace {

constexpr int kUsageError = 1;  // the command line's exit code for a usage error, and no display

}  // namespace

int main(int argc, char** argv) {
    // --lang is the whole program's: taken out before the command line or Qt reads the rest.
    const velmora::LanguageOption language = velmora::takeLanguageOption(argc, argv);
    if (language.refused) {
        velmora::startLanguage(velmora::chooseLanguage(std::nullopt, std::nullopt));
        std::fputs((velmora::refusedLanguageLine(*language.refused) + '\n').c_str(), stderr);
        return kUsageError;
    }
    // A command runs on a QCoreApplication: no display, no window system. It speaks the
    // language of --lang or of the locale.
    if (velmora::cli::wantsCommandLine(argc, argv)) {
        QCoreApplication app(argc, argv);
        velmora::startLanguage(velmora::chooseLanguage(language.language, std::nullopt));
        return velmora::cli::runCommandLine();
    }
    // The window's, of --lang, else of Вид → Язык, else of the locale.
    velmora::startLanguage(velmora::chooseLanguage(language.language, velmora::storedLanguage()));
    // A position file to open, before Qt takes its own options out of the arguments.
    const std::optional<std::string> positionFile = velmora::cli::positionFileArgument(argc, argv);
    // The window's options come first: the zoom must be in place before Qt looks at the screens.
    const velmora::WindowOptionsRead read = velmora::readWindowOptions(argc, argv);
    if (!read.error.empty()) {
        std::fputs((read.error + '\n').c_str(), stderr);
        return kUsageError;
    }
    // Without a display Qt's platform plugin would abort: say so in one line instead.
    const std::string noDisplay = velmora::noDisplayLine(
        argc, argv, [](const char* name) { return qEnvironmentVariable(name).toStdString(); });
    if (!noDisplay.empty()) {
        std::fputs((noDisplay + '\n').c_str(), stderr);
        return kUsageError;
    }
    const velmora::WindowZoom zoom = velmora::applyWindowZoom(read.options);
    std::optional<velmora::WindowSystemStart> starting(std::in_place, argv[0]);
    QApplication app(argc, argv);
    velmora::installLanguage();
    starting.reset();
    return velmora::runApplication(
        zoom, positionFile ? QFile::decodeName(positionFile->c_str()) : QString());
}
