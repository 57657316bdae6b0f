/*
 * Decides from the raw arguments whether a run belongs to the command line or to the window, and
 * for the command line turns them into a request for one command. The first argument picks the
 * command; a parser is then built from that command's own options, mistakes are refused, and the
 * command's function checks which options go together before it hands the request on. Values such
 * as prices and dates mostly travel as text and are judged later. Results go to one stream and
 * messages to another, and the exit code is returned through each level up to the function that
 * owns standard output.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include "cli/chain_command.h"
#include "cli/command_options.h"
#include "cli/exit_codes.h"
#include "cli/iv_command.h"
#include "cli/model_text.h"
#include "cli/output_text.h"
#include "cli/position_command.h"
#include "cli/sheet_command.h"
#include "cli/standard_output.h"
#include "cli/strategy_command.h"
#include "inputs/settings_store.h"
#include "platform/clock.h"
#include "platform/utf8.h"
#include "platform/words.h"
#include "settings/qt_text.h"

namespace velmora::cli {
namespace {

// Options that only shape the window: ours, and those Qt's window system reads.
constexpr std::array<std::string_view, 17> kWindowOptionsWithValue = {
    "zoom",    "platform",        "platformpluginpath", "platformtheme",
    "plugin",  "qwindowgeometry", "qwindowicon",        "qwindowtitle",
    "session", "display",         "geometry",           "title",
    "name",    "style",           "stylesheet",         "qmljsdebugger",
    "visual"};
// These count only when written without a value: --sync is left to the window, while --sync=1
// sends the run to the command line.
constexpr std::array<std::string_view, 6> kWindowSwitches = {
    "reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

// The match is exact, case included. The size is a parameter so that both lists above can be
// searched.
template <std::size_t N>
bool isIn(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// For the whole run the settings are read-only.
class RunScope {
public:
    RunScope() = default;
    ~RunScope() = default;
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    // Nothing reads this member: its lifetime is its effect. The scope must therefore be a named
    // local that outlives the command, since a temporary would end at once.
    ReadOnlySettings readOnly_;
};

// Returns the code so that a caller can report and leave in one statement. The message is written
// as it is, so text taken from the arguments has to pass through quoted first.
int usageError(std::ostream& err, const std::string& message) {
    err << "velmora: " << message << " (velmora --help)\n";
    return kUsageError;
}

// An argument in a message: its first 80 characters, control characters escaped, so that a long
// or strange one cannot flood or confuse the terminal.
constexpr std::size_t kQuotedCharacters = 80;

std::string quoted(const std::string& text) {
    return "«" + printableText(text, kQuotedCharacters) + "»";
}

std::string quoted(const QString& text) {
    return quoted(text.toStdString());
}

QCommandLineOption toOption(const OptionEntry& entry) {
    // The name is a view and need not end in a zero, so its length is passed along.
    const QString name =
        QString::fromUtf8(entry.name.data(), static_cast<qsizetype>(entry.name.size()));
    QStringList names{name};
    if (entry.name == "help") {
        names.prepend(QStringLiteral("h"));
    }
    if (entry.valueName.empty()) {
        return QCommandLineOption(names);
    }
    // Qt takes an option to have a value when its value name is not empty. The word itself does
    // not matter here, because the help is printed by commandHelpText and not by the parser.
    return QCommandLineOption(names, QString(), QStringLiteral("value"));
}

std::string mistakeText(const OptionMistake& mistake) {
    switch (mistake.kind) {
        case OptionMistake::unknown:
            return sayUtf8("Cli", "неизвестный параметр ") + quoted(mistake.option);
        case OptionMistake::missingValue:
            return sayUtf8("Cli", "нет значения у ") + quoted(mistake.option);
        case OptionMistake::unexpectedValue:
            return fill(sayUtf8("Cli", "у %1 не бывает значения"), {quoted(mistake.option)});
    }
    return {};
}

// Keeps an option that was not given apart from one given with an empty text: the first is none,
// the second an empty string. The parser must have parsed already.
std::optional<std::u16string> given(const QCommandLineParser& parser, const char* name) {
    if (!parser.isSet(QString::fromLatin1(name))) {
        return std::nullopt;
    }
    return toU16(parser.value(QString::fromLatin1(name)));
}

// Only gathers the texts that the sheet, strategy and iv commands share; nothing is read as a
// number or a date here. The position command does not use it, and gives --count a meaning of its
// own.
InputTexts inputTexts(const QCommandLineParser& parser) {
    InputTexts texts;
    texts.price = given(parser, "price");
    texts.rate = given(parser, "rate");
    texts.volatility = given(parser, "volatility");
    texts.strikeStep = given(parser, "step");
    texts.strikeCount = given(parser, "count");
    texts.expiry = given(parser, "expiry");
    texts.today = given(parser, "today");
    return texts;
}

bool readWhole(const QString& text, std::int64_t& value) {
    bool ok = false;
    // The value is read as an int although it is stored in 64 bits, so 3000000000 is refused just
    // as 1.5 is. On failure the value is set to 0.
    value = text.toInt(&ok);
    return ok;
}

// --model: Black when it is not given; false for a name that is not a model.
bool readModel(const QCommandLineParser& parser, std::optional<PricingModel>& model) {
    // Emptied first so that the results stay distinct: true and empty means not given, false means
    // a wrong name. The caller picks the default: sheet, iv and chain take Black, while the
    // position request keeps it empty.
    model.reset();
    if (!parser.isSet(QStringLiteral("model"))) {
        return true;
    }
    model = parseModel(toU16(parser.value(QStringLiteral("model"))));
    return model.has_value();
}

// --style of the position command: none when it is not given; false for a name that is no style.
bool readStyle(const QCommandLineParser& parser, std::optional<OptionStyle>& style) {
    style.reset();
    if (!parser.isSet(QStringLiteral("style"))) {
        return true;
    }
    const QString text = parser.value(QStringLiteral("style"));
    if (text == QStringLiteral("premium")) {
        style = OptionStyle::premium;
    } else if (text == QStringLiteral("margined")) {
        style = OptionStyle::margined;
    }
    // Still empty at this point means that a name was given and matched neither style.
    return style.has_value();
}

std::string modelMistake(const QCommandLineParser& parser) {
    return sayUtf8("Cli", "у --model бывает black, whaley или binomial, а не ") +
           quoted(parser.value(QStringLiteral("model")));
}

int runSheet(const QCommandLineParser& parser, Format format, std::ostream& out,
             std::ostream& err) {
    std::optional<PricingModel> model;
    // The model is checked before the inputs, so a wrong name is reported as a usage error even
    // when a price is wrong as well.
    if (!readModel(parser, model)) {
        return usageError(err, modelMistake(parser));
    }
    RunInputs inputs;
    std::u16string error;
    // Texts that cannot be read end with kBadInput, apart from mistakes of usage and without the
    // pointer to --help. The error is made printable because it does not go through quoted.
    if (!readRunInputs(inputTexts(parser), inputs, error)) {
        err << "velmora: " << printableText(utf8(error)) << '\n';
        return kBadInput;
    }
    writeSheet(out, format, inputs, model.value_or(PricingModel::black));
    return kDone;
}

bool readOutlook(const QString& text, std::int32_t& outlook) {
    // The position in this list is the number stored: rise 0, fall 1, move 2, flat 3. Reordering
    // the names would change the outlook that is requested.
    const std::array<QString, 4> names = {QStringLiteral("rise"), QStringLiteral("fall"),
                                          QStringLiteral("move"), QStringLiteral("flat")};
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (text == names[i]) {
            outlook = static_cast<std::int32_t>(i);
            return true;
        }
    }
    return false;
}

// The --shift and --widen options in the order they were given.
bool readSteps(const QCommandLineParser& parser, std::vector<StrikeSteps>& steps,
               std::string& error) {
    // The parser lists option names in the order given, repeats included, but keeps the values per
    // name, so each name needs a counter of its own. For --shift 1 --widen 2 --shift 3 the values
    // are {1, 3} and {2}, and the counters bring back the steps shift 1, widen 2, shift 3.
    qsizetype shifts = 0;
    qsizetype widths = 0;
    for (const QString& name : parser.optionNames()) {
        const bool widen = name == QStringLiteral("widen");
        if (!widen && name != QStringLiteral("shift")) {
            continue;
        }
        const QString value = parser.values(name).at(widen ? widths++ : shifts++);
        StrikeSteps step{widen, 0};
        // Steps read before the bad one stay in the list; the caller drops the whole request on
        // false.
        if (!readWhole(value, step.count)) {
            error = sayUtf8("Cli", "у --") + name.toStdString() +
                    sayUtf8("Cli", " нужно целое число, а не ") + quoted(value);
            return false;
        }
        steps.push_back(step);
    }
    return true;
}

int runStrategyCommand(const QCommandLineParser& parser, Format format, std::ostream& out,
                       std::ostream& err) {
    StrategyRequest request;
    request.format = format;
    if (!parser.isSet(QStringLiteral("outlook"))) {
        return usageError(err, sayUtf8("Cli", "нужен --outlook rise|fall|move|flat"));
    }
    if (!readOutlook(parser.value(QStringLiteral("outlook")), request.outlook)) {
        return usageError(err,
                          sayUtf8("Cli", "у --outlook бывает rise, fall, move или flat, а не ") +
                              quoted(parser.value(QStringLiteral("outlook"))));
    }
    request.limitedLossOnly = parser.isSet(QStringLiteral("limited"));
    const bool list = parser.isSet(QStringLiteral("list"));
    const bool pick = parser.isSet(QStringLiteral("pick"));
    // Equal flags mean that both options were given or neither.
    if (list == pick) {
        return usageError(err, sayUtf8("Cli", "нужен ровно один из --pick N и --list"));
    }
    if (list) {
        // These options act on one picked strategy, so beside --list they are refused rather than
        // silently ignored.
        for (const char* name : {"shift", "widen", "date", "points", "save-position"}) {
            if (parser.isSet(QString::fromLatin1(name))) {
                return usageError(err,
                                  sayUtf8("Cli", "--list не сочетается с --") + std::string(name));
            }
        }
        return runStrategy(request, inputTexts(parser), out, err);
    }
    std::int64_t index = 0;
    // Only that the text is a whole number is checked here; whether such an entry exists is left
    // to runStrategy.
    if (!readWhole(parser.value(QStringLiteral("pick")), index)) {
        return usageError(err, sayUtf8("Cli", "у --pick нужно целое число, а не ") +
                                   quoted(parser.value(QStringLiteral("pick"))));
    }
    request.pick = index;
    std::string error;
    if (!readSteps(parser, request.steps, error)) {
        return usageError(err, error);
    }
    request.date = given(parser, "date");
    request.points = parser.isSet(QStringLiteral("points"));
    if (parser.isSet(QStringLiteral("save-position"))) {
        request.savePosition = nativePath(parser.value(QStringLiteral("save-position")));
    }
    return runStrategy(request, inputTexts(parser), out, err);
}

int runIvCommand(const QCommandLineParser& parser, Format format, std::ostream& out,
                 std::ostream& err) {
    const bool call = parser.isSet(QStringLiteral("call"));
    // Equal flags mean both or neither. Past this check exactly one is set, so call alone tells
    // the type of the option.
    if (call == parser.isSet(QStringLiteral("put"))) {
        return usageError(err, sayUtf8("Cli", "нужен ровно один из --call и --put"));
    }
    // Both options are required, and the first one missing is named: with neither given the
    // message is about --strike.
    for (const char* name : {"strike", "premium"}) {
        if (!parser.isSet(QString::fromLatin1(name))) {
            return usageError(err, sayUtf8("Cli", "нужен --") + std::string(name));
        }
    }
    IvRequest request;
    std::optional<PricingModel> model;
    if (!readModel(parser, model)) {
        return usageError(err, modelMistake(parser));
    }
    request.model = model.value_or(PricingModel::black);
    // Strike and premium go on as text, like the inputs, and are not checked as numbers here.
    request.strike = toU16(parser.value(QStringLiteral("strike")));
    request.premium = toU16(parser.value(QStringLiteral("premium")));
    request.isCall = call;
    request.format = format;
    return runIv(request, inputTexts(parser), out, err);
}

// What is wrong with the arguments of a command that reads one file: `missing` without one, the
// second one when there are more; none for exactly one.
std::optional<std::string> fileMistake(const QStringList& files, std::string missing) {
    if (files.isEmpty()) {
        return missing;
    }
    if (files.size() > 1) {
        return sayUtf8("Cli", "лишний аргумент ") + quoted(files[1]);
    }
    return std::nullopt;
}

// --fit: the default when not given; false for a name that is no fit.
bool readFit(const QCommandLineParser& parser, FitKind& fit) {
    const QString text = parser.value(QStringLiteral("fit"));
    if (!parser.isSet(QStringLiteral("fit")) || text == QStringLiteral("svi")) {
        fit = FitKind::svi;
        return true;
    }
    // Set before the name is checked, so after a false result the fit holds points. Callers must
    // return the error and not use it.
    fit = FitKind::points;
    return text == QStringLiteral("points");
}

std::string fitMistake(const QCommandLineParser& parser) {
    return sayUtf8("Cli", "у --fit бывает svi или points, а не ") +
           quoted(parser.value(QStringLiteral("fit")));
}

// --sticky: none when it is not given; false for a name that is no sticky rule.
bool readSticky(const QCommandLineParser& parser, std::optional<StickyRule>& sticky) {
    // Follows the pattern of readModel: empty with true for not given, empty with false for an
    // unknown name.
    sticky.reset();
    if (!parser.isSet(QStringLiteral("sticky"))) {
        return true;
    }
    const QString text = parser.value(QStringLiteral("sticky"));
    if (text == QStringLiteral("strike")) {
        sticky = StickyRule::strike;
    } else if (text == QStringLiteral("moneyness")) {
        sticky = StickyRule::moneyness;
    }
    return sticky.has_value();
}

// --chain and the options that only a chain's market takes.
int readChainOptions(const QCommandLineParser& parser, PositionRequest& request,
                     std::ostream& err) {
    // Fit and sticky are checked before --chain is looked for, so an unknown name is reported as
    // such even when the chain is missing too.
    if (!readFit(parser, request.fit)) {
        return usageError(err, fitMistake(parser));
    }
    if (!readSticky(parser, request.sticky)) {
        return usageError(err, sayUtf8("Cli", "у --sticky бывает strike или moneyness, а не ") +
                                   quoted(parser.value(QStringLiteral("sticky"))));
    }
    // Without a chain these three would have no effect, so they are refused. --sticky is not among
    // them and stays in the request.
    if (!parser.isSet(QStringLiteral("chain"))) {
        for (const char* name : {"fit", "columns", "save-market"}) {
            if (parser.isSet(QString::fromLatin1(name))) {
                return usageError(err,
                                  "--" + std::string(name) +
                                      sayUtf8("Cli", " - для рынка из цепочки: нужен и --chain"));
            }
        }
        // kDone means here that no mistake was found and the caller should go on, not that the run
        // is over.
        return kDone;
    }
    request.chain = nativePath(parser.value(QStringLiteral("chain")));
    request.columns = given(parser, "columns");
    if (parser.isSet(QStringLiteral("save-market"))) {
        request.saveMarket = nativePath(parser.value(QStringLiteral("save-market")));
    }
    return kDone;
}

int runPositionCommand(const QCommandLineParser& parser, Format format, std::ostream& out,
                       std::ostream& err) {
    const QStringList files = parser.positionalArguments();
    // Past this check there is exactly one file, which makes files.front() below valid.
    if (const std::optional<std::string> mistake =
            fileMistake(files, sayUtf8("Cli", "нужен файл позиции: velmora position ФАЙЛ"))) {
        return usageError(err, *mistake);
    }
    PositionRequest request;
    request.path = nativePath(files.front());
    request.format = format;
    // Model and style stay optional in this request, so that not given remains distinct from a
    // default named outright.
    if (!readModel(parser, request.model)) {
        return usageError(err, modelMistake(parser));
    }
    if (!readStyle(parser, request.style)) {
        return usageError(err, sayUtf8("Cli", "у --style бывает premium или margined, а не ") +
                                   quoted(parser.value(QStringLiteral("style"))));
    }
    if (const int code = readChainOptions(parser, request, err); code != kDone) {
        return code;
    }
    request.table = parser.isSet(QStringLiteral("table"));
    request.points = parser.isSet(QStringLiteral("points"));
    if (parser.isSet(QStringLiteral("dates")) && !request.table) {
        return usageError(err, sayUtf8("Cli", "--dates - даты таблицы: нужен и --table"));
    }
    // These shape the prices of the table and of the curve alike, so either option is enough:
    // --points --from 90 passes, --from 90 alone is a usage error.
    for (const char* name : {"from", "to", "count"}) {
        if (parser.isSet(QString::fromLatin1(name)) && !request.table && !request.points) {
            return usageError(
                err, "--" + std::string(name) +
                         sayUtf8("Cli", " - цены таблицы и кривой: нужен --table или --points"));
        }
    }
    request.date = given(parser, "date");
    request.today = given(parser, "today");
    request.volatilityShift = given(parser, "vol-shift");
    request.dates = given(parser, "dates");
    request.from = given(parser, "from");
    request.to = given(parser, "to");
    request.count = given(parser, "count");
    return runPosition(request, out, err);
}

// --style and --fit: the default when not given; false for a name that is none of them.
bool readStyle(const QCommandLineParser& parser, OptionStyle& style) {
    // The overload for a plain style, chosen by the type of the request's field: a chain always
    // gets a definite style, a position may have none. As in readFit, a false result leaves the
    // second value set.
    const QString text = parser.value(QStringLiteral("style"));
    if (!parser.isSet(QStringLiteral("style")) || text == QStringLiteral("premium")) {
        style = OptionStyle::premium;
        return true;
    }
    style = OptionStyle::margined;
    return text == QStringLiteral("margined");
}

int runChainCommand(const QCommandLineParser& parser, Format format, std::ostream& out,
                    std::ostream& err) {
    const QStringList files = parser.positionalArguments();
    if (const std::optional<std::string> mistake =
            fileMistake(files, sayUtf8("Cli", "нужен файл цепочки: velmora chain ФАЙЛ"))) {
        return usageError(err, *mistake);
    }
    ChainRequest request;
    request.path = nativePath(files.front());
    request.format = format;
    // Unlike a position, a chain needs its model, style and fit settled here, so each falls back
    // to a default when not given.
    std::optional<PricingModel> model;
    if (!readModel(parser, model)) {
        return usageError(err, modelMistake(parser));
    }
    request.model = model.value_or(PricingModel::black);
    if (!readStyle(parser, request.style)) {
        return usageError(err, sayUtf8("Cli", "у --style бывает premium или margined, а не ") +
                                   quoted(parser.value(QStringLiteral("style"))));
    }
    if (!readFit(parser, request.fit)) {
        return usageError(err, fitMistake(parser));
    }
    request.columns = given(parser, "columns");
    request.rate = given(parser, "rate");
    request.today = given(parser, "today");
    return runChain(request, out, err);
}

int runCommand(Command command, const QStringList& arguments, std::ostream& out,
               std::ostream& err) {
    QCommandLineParser parser;
    // Declares only what this command takes, together with the common options, so the functions
    // below should ask the parser only for options in their command's lists.
    for (const auto options : {commandInputs(command), commandOptions(command), commonOptions()}) {
        for (const OptionEntry& entry : options) {
            parser.addOption(toOption(entry));
        }
    }
    std::vector<std::string> options;
    // Skips the program's name and the command's; what follows is options and files.
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        options.push_back(arguments[i].toStdString());
    }
    // Runs before the parser so that a mistake is told in the program's own words, with the
    // argument quoted and shortened.
    if (const std::optional<OptionMistake> mistake = findOptionMistake(command, options)) {
        return usageError(err, mistakeText(*mistake));
    }
    // The parser takes the first entry for the program's name and skips it. The command's name is
    // cut out and the program's put back: velmora chain a.csv --fit svi becomes velmora a.csv
    // --fit svi. Without this the first file would be lost.
    QStringList rest = arguments.mid(2);
    rest.prepend(arguments.front());
    if (!parser.parse(rest)) {
        // Our own check above takes what the parser takes, so this is never reached.
        return usageError(err, sayUtf8("Cli", "параметры не разобраны"));
    }
    // Comes after the check for mistakes but before any required option is asked for: velmora iv
    // --help works without a strike, while an unknown option beside --help is still refused.
    if (parser.isSet(QStringLiteral("help"))) {
        out << commandHelpText(command);
        return kDone;
    }
    // The two commands that read a file count their arguments themselves, in fileMistake; for the
    // others any argument is one too many.
    const bool takesFile = command == Command::position || command == Command::chain;
    if (!takesFile && !parser.positionalArguments().isEmpty()) {
        return usageError(
            err, sayUtf8("Cli", "лишний аргумент ") + quoted(parser.positionalArguments().front()));
    }
    Format format = Format::table;
    if (parser.isSet(QStringLiteral("format"))) {
        const std::optional<Format> named =
            parseFormat(toU16(parser.value(QStringLiteral("format"))));
        if (!named) {
            return usageError(err, sayUtf8("Cli", "у --format бывает table, csv или json, а не ") +
                                       quoted(parser.value(QStringLiteral("format"))));
        }
        format = *named;
    }
    switch (command) {
        case Command::sheet: return runSheet(parser, format, out, err);
        case Command::strategy: return runStrategyCommand(parser, format, out, err);
        case Command::iv: return runIvCommand(parser, format, out, err);
        case Command::position: return runPositionCommand(parser, format, out, err);
        case Command::chain: return runChainCommand(parser, format, out, err);
    }
    // Reached only by a value outside the enum, as each case above returns.
    return kUsageError;
}

}  // namespace

namespace {

bool endsWithJson(std::string_view arg) {
    constexpr std::string_view suffix = ".json";
    // A bare ".json" has no name before the suffix and does not count.
    if (arg.size() <= suffix.size()) {
        return false;
    }
    const std::string_view end = arg.substr(arg.size() - suffix.size());
    return std::equal(end.begin(), end.end(), suffix.begin(), [](char a, char b) {
        // Only the argument's letters are lowered, and only A to Z, so the suffix itself must stay
        // in lower case: PLAN.JSON matches.
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

bool namesExistingFile(const char* arg) {
    // The argument is in the system's encoding for file names and is decoded before the lookup. A
    // directory is not a file and gives false.
    return QFileInfo(QFile::decodeName(arg)).isFile();
}

}  // namespace

// Gives a file only when the arguments are that one file and options of the window; anything else
// gives none and leaves the choice to wantsCommandLine. So --zoom 2 plan.json names plan.json, and
// two files name nothing.
std::optional<std::string> positionFileArgument(int argc, const char* const* argv) {
    std::optional<std::string> file;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // A lone "-" is too short for an option and is treated as an argument.
        if (arg.size() >= 2 && arg.front() == '-') {
            arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
            const std::size_t equals = arg.find('=');
            const std::string_view name = arg.substr(0, equals);
            if (isIn(kWindowOptionsWithValue, name)) {
                // A value in the next argument is stepped over, lest it be taken for the file:
                // after --zoom the 2 is skipped, while --zoom=2 carries its value with it.
                i += equals == std::string_view::npos ? 1 : 0;  // its value
                continue;
            }
            if (equals == std::string_view::npos && isIn(kWindowSwitches, name)) {
                continue;
            }
            return std::nullopt;  // an option of the command line
        }
        Command command = Command::sheet;
        // Names of commands win over files: a file called chain is not opened this way, even if it
        // exists.
        if (file || arg.empty() || commandOfName(arg, command)) {
            return std::nullopt;  // a command, or more than one argument
        }
        // A name ending in .json counts even when there is no such file; any other name must
        // belong to an existing one.
        if (!endsWithJson(arg) && !namesExistingFile(argv[i])) {
            return std::nullopt;
        }
        file = std::string(arg);
    }
    return file;
}

bool wantsCommandLine(int argc, const char* const* argv) {
    // Asked first, because the loop below would take the file's name for a command.
    if (positionFileArgument(argc, argv)) {
        return false;
    }
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.size() < 2 || arg.front() != '-') {
            return true;  // a command, or something only the command line can judge
        }
        arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        // Window options must be stepped over by the same rule as in positionFileArgument, or a
        // value would look like a command. With window options alone, or no arguments, the loop
        // runs out and the window opens; --zoom 2 chain a.csv stops at chain.
        if (isIn(kWindowOptionsWithValue, name)) {
            if (equals == std::string_view::npos) {
                ++i;  // its value
            }
        } else if (equals != std::string_view::npos || !isIn(kWindowSwitches, name)) {
            return true;
        }
    }
    return false;
}

int runCommandLine(const QStringList& arguments, std::ostream& out, std::ostream& err) {
    const RunScope scope;
    // Gives an empty string when there is no such argument, which then ends as an unknown command
    // below.
    const QString first = arguments.value(1);
    if (first == QStringLiteral("--help") || first == QStringLiteral("-h")) {
        out << helpText();
        return kDone;
    }
    if (first == QStringLiteral("--version")) {
        out << versionText();
        return kDone;
    }
    // The command has to come first: options placed before it, as in --format csv chain a.csv, are
    // refused with a list of the commands.
    if (first.startsWith(u'-')) {
        return usageError(
            err, sayUtf8("Cli", "перед ") + quoted(first) +
                     sayUtf8("Cli", " нужна команда: sheet, strategy, iv, position или chain"));
    }
    // The starting value only fills the variable: a name that is not a command leaves through the
    // error below.
    Command command = Command::sheet;
    if (!commandOfName(first.toStdString(), command)) {
        return usageError(err, sayUtf8("Cli", "неизвестная команда ") + quoted(first));
    }
    return runCommand(command, arguments, out, err);
}

int runCommandLine() {
    // Declared before the stream that writes through it, so that it is destroyed after it.
    DescriptorOutput output(STDOUT_FILENO);
    std::ostream out(&output);
    const int code = runCommandLine(QCoreApplication::arguments(), out, std::cerr);
    // Flushed before the error is asked for; otherwise a failure in writing the last buffered part
    // would go unseen.
    out.flush();
    // A failed write outweighs the command's own code: a run that returned kDone but could not
    // write its result ends with kOutputFailed. A closed pipe gives the same code, only without a
    // message.
    if (output.error() == 0) {
        return code;
    }
    // A reader that went away (| head -1) wanted no more: the run ends quietly, as other tools
    // do. (With SIGPIPE at its default the system has already ended it.)
    if (output.error() != EPIPE) {
        std::cerr << sayUtf8("Cli", "velmora: вывод не записан: ") << std::strerror(output.error())
                  << '\n';
    }
    return kOutputFailed;
}

}  // namespace velmora::cli
