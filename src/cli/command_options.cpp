/*
 * Holds the fixed tables that describe every command's options, and builds from them both the help
 * texts and a check of the arguments for option mistakes. Because one set of tables serves both,
 * an option added to a table is known to the check and printed in that command's help together.
 * The check looks an option up in the command's inputs, then in its own options, then in the
 * common ones, and reads values by the same tables. Help texts are stored as marked Russian source
 * strings and pass through sayUtf8 only when a help text is built. There is no state that changes:
 * the functions hand out spans and pointers into constant arrays, which stay valid for the whole
 * run.
 */
#include "cli/command_options.h"

#include <array>

#include <QtGlobal>

#include "cli/output_text.h"
#include "platform/words.h"

namespace velmora::cli {
namespace {

// The order matters beyond the help: kChainInputs picks its entries by index, 1 for rate and 6 for
// today. An entry inserted before either of them would silently give chain other options.
constexpr std::array<OptionEntry, 7> kInputs = {{
    {"price", QT_TRANSLATE_NOOP("Help", "цена"),
     QT_TRANSLATE_NOOP("Help", "цена фьючерса (поле «Цена»)")},
    {"rate", QT_TRANSLATE_NOOP("Help", "ставка"),
     QT_TRANSLATE_NOOP("Help", "безрисковая ставка, доля: 0.07 (поле «Rf»)")},
    {"volatility", QT_TRANSLATE_NOOP("Help", "доля"),
     QT_TRANSLATE_NOOP("Help", "волатильность, доля: 0.3 (поле «Волатил.»)")},
    {"step", QT_TRANSLATE_NOOP("Help", "шаг"),
     QT_TRANSLATE_NOOP("Help", "шаг страйков (поле «Шаг»)")},
    {"count", QT_TRANSLATE_NOOP("Help", "число"),
     QT_TRANSLATE_NOOP("Help", "число страйков, только цифры (поле «Кол-во»)")},
    {"expiry", QT_TRANSLATE_NOOP("Help", "дата"),
     QT_TRANSLATE_NOOP("Help", "истечение: «Март, 2027», начало («сент») или ГГГГ-ММ")},
    {"today", QT_TRANSLATE_NOOP("Help", "дата"),
     QT_TRANSLATE_NOOP("Help", "сегодня: ГГГГ-ММ-ДД[TЧЧ:ММ] вместо часов компьютера")},
}};

// chain reads its prices at the page's rate, as of today.
constexpr std::array<OptionEntry, 2> kChainInputs = {{kInputs[1], kInputs[6]}};

// An empty value name is what marks a switch, here and in all the tables: optionLines then prints
// no <...>, and findOptionMistake neither looks for a value nor accepts one after '='.
constexpr std::array<OptionEntry, 2> kCommon = {{
    {"format", QT_TRANSLATE_NOOP("Help", "вид"),
     QT_TRANSLATE_NOOP("Help", "вывод: table (таблица, по умолчанию), csv или json")},
    {"help", "", QT_TRANSLATE_NOOP("Help", "эта справка")},
}};

// Shared by sheet, iv and chain, so their help stays the same. position has its own model entry,
// because there the option replaces what the file says instead of a default.
constexpr OptionEntry kModelOption = {
    "model", QT_TRANSLATE_NOOP("Help", "модель"),
    QT_TRANSLATE_NOOP("Help", "black (по умолчанию), whaley или binomial")};

constexpr std::array<OptionEntry, 1> kSheet = {{kModelOption}};

// The entries appear in the help in this order. The inputs are searched before this table, so a
// name repeated from kInputs would be hidden by the input's entry.
constexpr std::array<OptionEntry, 9> kStrategy = {{
    {"outlook", QT_TRANSLATE_NOOP("Help", "ожидание"),
     QT_TRANSLATE_NOOP("Help", "rise рост, fall падение, move резкое изм., flat боковик")},
    {"limited", "", QT_TRANSLATE_NOOP("Help", "только стратегии с ограниченными убытками")},
    {"list", "", QT_TRANSLATE_NOOP("Help", "список предложений для ожидания: номер и название")},
    {"pick", "N", QT_TRANSLATE_NOOP("Help", "построить предложение номер N (с 0)")},
    {"shift", "N",
     QT_TRANSLATE_NOOP("Help", "сместить страйки на N шагов (N < 0 - вниз), как «Смещ»")},
    {"widen", "N",
     QT_TRANSLATE_NOOP("Help", "раздвинуть на N шагов (N < 0 - сдвинуть), как «Раздв»")},
    {"date", QT_TRANSLATE_NOOP("Help", "дата"),
     QT_TRANSLATE_NOOP("Help", "дата расчета ГГГГ-ММ-ДД[TЧЧ:ММ] (иначе дата истечения)")},
    {"points", "",
     QT_TRANSLATE_NOOP("Help", "добавить кривую прибыли на дату расчета и на истечение")},
    {"save-position", QT_TRANSLATE_NOOP("Help", "файл"),
     QT_TRANSLATE_NOOP("Help", "записать комбинацию в файл позиции")},
}};

constexpr std::array<OptionEntry, 5> kIv = {{
    {"strike", "K", QT_TRANSLATE_NOOP("Help", "страйк")},
    {"premium", "P", QT_TRANSLATE_NOOP("Help", "премия опциона")},
    {"call", "", QT_TRANSLATE_NOOP("Help", "опцион КОЛЛ")},
    {"put", "", QT_TRANSLATE_NOOP("Help", "опцион ПУТ")},
    kModelOption,
}};

// position gets nothing from kInputs, so today and count can stand here with their own meaning:
// today replaces the file's now, and count is a number of prices, not of strikes.
constexpr std::array<OptionEntry, 11> kPosition = {{
    {"date", QT_TRANSLATE_NOOP("Help", "дата"),
     QT_TRANSLATE_NOOP("Help", "дата расчета ГГГГ-ММ-ДД[TЧЧ:ММ] (иначе 1-е истечение)")},
    {"today", QT_TRANSLATE_NOOP("Help", "дата"),
     QT_TRANSLATE_NOOP("Help", "сейчас: ГГГГ-ММ-ДД[TЧЧ:ММ] вместо now файла")},
    {"model", QT_TRANSLATE_NOOP("Help", "модель"),
     QT_TRANSLATE_NOOP("Help", "вместо model файла: black, whaley или binomial")},
    {"style", QT_TRANSLATE_NOOP("Help", "стиль"),
     QT_TRANSLATE_NOOP("Help", "вместо style файла: premium или margined (маржируемые)")},
    {"vol-shift", QT_TRANSLATE_NOOP("Help", "доля"),
     QT_TRANSLATE_NOOP("Help", "прибавить к волатильности всех ног: 0.05, -0.1")},
    {"table", "", QT_TRANSLATE_NOOP("Help", "таблица прибыли: даты x цены")},
    {"dates", QT_TRANSLATE_NOOP("Help", "даты"),
     QT_TRANSLATE_NOOP("Help", "даты таблицы: список через запятую или их число")},
    {"from", QT_TRANSLATE_NOOP("Help", "цена"),
     QT_TRANSLATE_NOOP("Help", "первая цена таблицы и кривой (фьючерс ближней)")},
    {"to", QT_TRANSLATE_NOOP("Help", "цена"), QT_TRANSLATE_NOOP("Help", "последняя цена")},
    {"count", "N", QT_TRANSLATE_NOOP("Help", "число цен")},
    {"points", "",
     QT_TRANSLATE_NOOP("Help", "кривая прибыли: на дату расчета, сейчас и на истечение")},
}};

// The usage of chain also names --rate and --today. These come from kChainInputs and are printed
// under the inputs' title, so they are not repeated here.
constexpr std::array<OptionEntry, 4> kChain = {{
    kModelOption,
    {"style", QT_TRANSLATE_NOOP("Help", "стиль"),
     QT_TRANSLATE_NOOP("Help", "premium (премия при сделке, по умолчанию) или margined")},
    {"fit", QT_TRANSLATE_NOOP("Help", "улыбка"),
     QT_TRANSLATE_NOOP("Help", "svi (по умолчанию) или points (через точки)")},
    {"columns", QT_TRANSLATE_NOOP("Help", "столбцы"),
     QT_TRANSLATE_NOOP("Help", "столбцы файла: strike=Strike,type=Right,...")},
}};

// The usage texts are written by hand, apart from the option tables, so a new or renamed option
// has to be changed in both. Each text ends with a line break, as helpText joins them with nothing
// between. Continuation lines are indented by 18 columns, the width of "velmora strategy  ".
constexpr std::string_view kSheetUsage = QT_TRANSLATE_NOOP(
    "Help", "velmora sheet     [ввод] [--model модель] [--format table|csv|json]\n");
constexpr std::string_view kStrategyUsage = QT_TRANSLATE_NOOP(
    "Help",
    "velmora strategy  [ввод] --outlook rise|fall|move|flat [--limited]\n"
    "                  (--pick N | --list) [--shift N] [--widen N] [--date дата]\n"
    "                  [--points] [--save-position файл] [--format ...]\n");
constexpr std::string_view kIvUsage =
    QT_TRANSLATE_NOOP("Help",
                      "velmora iv        [ввод] --strike K --premium P (--call | --put)\n"
                      "                  [--model модель] [--format ...]\n");
constexpr std::string_view kPositionUsage =
    QT_TRANSLATE_NOOP("Help",
                      "velmora position  файл [--date дата] [--today дата] [--model модель]\n"
                      "                  [--style premium|margined] [--vol-shift доля]\n"
                      "                  [--table [--dates даты]] [--points]\n"
                      "                  [--from цена] [--to цена] [--count N] [--format ...]\n");

constexpr std::string_view kChainUsage =
    QT_TRANSLATE_NOOP("Help",
                      "velmora chain     файл [--model модель] [--style premium|margined]\n"
                      "                  [--fit svi|points] [--columns ключ=столбец,...]\n"
                      "                  [--rate ставка] [--today дата] [--format ...]\n");

// The numbers are plain text that nothing here ties to the constants in cli/exit_codes.h, so a
// changed or added code must be changed here by hand, and in the translations of this text.
constexpr std::string_view kExitCodes = QT_TRANSLATE_NOOP(
    "Help",
    "Коды завершения:\n"
    "  0  готово\n"
    "  1  ошибка вызова: неизвестный параметр, нет значения, несовместимые параметры\n"
    "  2  неправильные входные данные (сообщение окна и параметр), файл позиции\n"
    "     или цепочки\n"
    "  3  шаг --shift или --widen не выполнен: страйки остались как были\n"
    "  4  нет решения (iv)\n"
    "  5  вывод не записан (полный диск, файл для чтения); закрытый канал - молча;\n"
    "     файл --save-position не записан\n");

// Ends with an empty line, since commandHelpText puts the options' title straight after it.
constexpr std::string_view kPositionAbout = QT_TRANSLATE_NOOP(
    "Help",
    "Файл позиции - JSON: рынок (now, rate, цена и волатильность каждой экспирации,\n"
    "в версии 2 - любые даты, улыбки и style) и ноги (call, put, future). Цены\n"
    "других экспираций следуют за ближней по отношению (curveRule ratio) или по\n"
    "разнице (spread). Маржируемые опционы (style margined) не дисконтируются,\n"
    "премия по ним не платится. Поля: man velmora.\n"
    "По умолчанию цены - около фьючерса ближней, даты таблицы - сейчас и экспирации.\n\n");

constexpr std::string_view kChainAbout = QT_TRANSLATE_NOOP(
    "Help",
    "Файл цепочки - CSV опционов: экспирация, тип, страйк, цены (расчетная, покупка,\n"
    "продажа) или волатильность, цена фьючерса; столбцы узнаются по названиям\n"
    "(docs/chain-file.md, man velmora), иначе --columns. По каждой экспирации: цена\n"
    "фьючерса и откуда она, волатильность на деньгах, улыбка, ее ошибка и арбитраж;\n"
    "по каждому опциону: цены, IV или почему ее нет, волатильность улыбки, дельта.\n"
    "margined - маржируемые опционы: без дисконтирования и досрочного исполнения.\n\n");

// The options of a start without a command: the program's own and the window's.
// --lang, which the program takes out of the arguments before any command or the window sees
// them: in the help, never among a command's options.
constexpr std::array<OptionEntry, 1> kLanguage = {{
    {"lang", QT_TRANSLATE_NOOP("Help", "язык"),
     QT_TRANSLATE_NOOP("Help", "ru или en: язык вывода и окна (иначе язык локали)")},
}};

// optionNamed does not search this table, so --version or --zoom among a command's arguments
// counts as unknown in findOptionMistake.
constexpr std::array<OptionEntry, 2> kStartOptions = {{
    {"version", "", QT_TRANSLATE_NOOP("Help", "версия программы")},
    {"zoom", "N",
     QT_TRANSLATE_NOOP("Help", "открыть окно в N раз крупнее, N от 1 до 4 (запоминается)")},
}};

constexpr std::string_view kQtWindowOptions = QT_TRANSLATE_NOOP(
    "Help", "  окну передаются и параметры Qt: -platform, -style, -geometry, -display...\n");

// Printed above the full list in helpText and above a command's own inputs in commandHelpText, so
// the wording has to fit both, including chain with just two inputs.
constexpr std::string_view kInputsTitle =
    QT_TRANSLATE_NOOP("Help",
                      "Ввод (не заданное берется из сохраненного окном, иначе по умолчанию окна;\n"
                      "сохраненное командная строка не изменяет):\n");

// A text of the help in the run's language.
std::string words(std::string_view text) {
    // The copy gives the null-terminated string that c_str() needs, which a string_view does not
    // promise. The "Help" context has to match the one in the QT_TRANSLATE_NOOP marks, as Qt looks
    // translations up by context and source text.
    return sayUtf8("Help", std::string(text).c_str());
}

// Puts each option on one line with its help starting at column 24. "  --help" is 8 wide and gets
// 16 spaces. "  --save-position <файл>" is already 24 wide, so it gets the single space that keeps
// head and help apart.
std::string optionLines(std::span<const OptionEntry> options) {
    constexpr std::size_t kHelpColumn = 24;
    std::string text;
    for (const OptionEntry& option : options) {
        std::string head = "  --" + std::string(option.name);
        if (!option.valueName.empty()) {
            head += " <" + words(option.valueName) + ">";
        }
        // The width on screen, not head.size(): a Cyrillic letter takes two bytes in UTF-8, and
        // padding by bytes would shift the help of options with a Russian value name.
        const std::size_t width = displayWidth(head);
        // The comparison comes first because both numbers are unsigned: for a head wider than the
        // column the difference would wrap to a huge count.
        head.append(width < kHelpColumn ? kHelpColumn - width : 1, ' ');
        text += head + words(option.help) + '\n';
    }
    return text;
}

// With no default case, compilers that check switches over enums can warn when a new Command has
// no usage. The empty result after the switch is for a value outside the enum.
std::string_view usageOf(Command command) {
    switch (command) {
        case Command::sheet: return kSheetUsage;
        case Command::strategy: return kStrategyUsage;
        case Command::iv: return kIvUsage;
        case Command::position: return kPositionUsage;
        case Command::chain: return kChainUsage;
    }
    return {};
}

// The option of a name, or none: --help is also -h.
const OptionEntry* optionNamed(Command command, std::string_view name) {
    // The tables hold long names only, so the short form is mapped here, before the search.
    if (name == "h") {
        name = "help";
    }
    // The first match wins: inputs, the command's own options, then the common ones. The returned
    // pointer leads into a constant table, not into the temporary list of spans, so it may be
    // kept.
    for (const auto options : {commandInputs(command), commandOptions(command), commonOptions()}) {
        for (const OptionEntry& option : options) {
            if (option.name == name) {
                return &option;
            }
        }
    }
    return nullptr;
}

}  // namespace

// Walks the arguments once and returns one mistake or none. An unknown option wins over a value
// mistake wherever it stands: for strategy, --list=1 --foo reports --foo. Of several unknown
// options the first is reported, of several value mistakes the last. Only names and the presence
// of values are checked, not what a value says or which options go together. Arguments without a
// leading dash, and a lone "-", are passed over as positional.
std::optional<OptionMistake> findOptionMistake(Command command,
                                               const std::vector<std::string>& arguments) {
    std::optional<OptionMistake> unknown;
    std::optional<OptionMistake> valueMistake;
    const auto noteUnknown = [&unknown](std::string option) {
        if (!unknown) {
            unknown = OptionMistake{OptionMistake::unknown, std::move(option)};
        }
    };
    // The value of the known option `entry` found in `argument`: after '=' or the next argument.
    const auto takeValue = [&](const OptionEntry& entry, const std::string& argument,
                               std::size_t& next) {
        // `next` already points behind the option. A separate value is skipped whatever it looks
        // like, so in --shift -2 the "-2" is not read as an option, and a "--" in that place is a
        // value, not the end of the options. An empty value, as in --price=, is no mistake here.
        const std::size_t equals = argument.find('=');
        if (!entry.valueName.empty()) {
            if (equals == std::string::npos) {
                if (next == arguments.size()) {
                    valueMistake = OptionMistake{OptionMistake::missingValue, argument};
                } else {
                    ++next;
                }
            }
        } else if (equals != std::string::npos) {
            // The name is cut at '=', so --list=3 is reported as --list.
            valueMistake =
                OptionMistake{OptionMistake::unexpectedValue, argument.substr(0, equals)};
        }
    };
    // The index moves on as the argument is read and not in the loop's head, because takeValue may
    // move it once more to pass over a value.
    for (std::size_t i = 0; i < arguments.size();) {
        const std::string& argument = arguments[i++];
        if (argument == "--") {
            break;  // the rest is positional
        }
        if (argument.starts_with("--")) {
            // For --rate=0.07 the '=' is at 6, which leaves 4 characters: "rate". Without '=' the
            // count becomes huge and substr stops at the end of the string, so the whole rest is
            // the name.
            const std::string name = argument.substr(2, argument.find('=') - 2);
            if (const OptionEntry* entry = optionNamed(command, name)) {
                takeValue(*entry, argument, i);
            } else {
                // The parser names an unknown one-letter option with one dash.
                noteUnknown((name.size() == 1 ? "-" : "--") + name);
            }
        } else if (argument.size() > 1 && argument.front() == '-') {
            // One-letter options run together: up to the first unknown one, or up to '=' after a
            // switch; a letter that takes a value takes the rest of the argument.
            for (std::size_t at = 1; at < argument.size(); ++at) {
                const std::string letter = argument.substr(at, 1);
                const OptionEntry* entry = optionNamed(command, letter);
                // Stops at the first unknown letter, since what follows cannot be told apart from
                // a value. -hx reports -x, and -rate with a single dash reports -r.
                if (entry == nullptr) {
                    noteUnknown("-" + letter);
                    break;
                }
                if (!entry->valueName.empty()) {
                    // Only a letter at the very end looks for its value in the next argument.
                    // Otherwise the rest of this argument is the value, and nothing is left to
                    // check.
                    if (at + 1 == argument.size()) {
                        takeValue(*entry, argument, i);
                    }
                    break;
                }
                // A switch at the end needs nothing more, and takeValue then does nothing. Before
                // '=' it records the unexpected value, so -h=1 is reported as -h. In other cases
                // the loop goes on to the next letter.
                if (at + 1 == argument.size() || argument[at + 1] == '=') {
                    takeValue(*entry, argument, i);
                    break;
                }
            }
        }
    }
    return unknown ? unknown : valueMistake;
}

std::span<const OptionEntry> inputOptions() {
    return kInputs;
}

std::span<const OptionEntry> commonOptions() {
    return kCommon;
}

std::span<const OptionEntry> startOptions() {
    return kStartOptions;
}

// The shared inputs a command accepts: none for position, which takes its market from the file,
// rate and today for chain, the full list for the others. This decides both what findOptionMistake
// knows and what the command's help shows.
std::span<const OptionEntry> commandInputs(Command command) {
    switch (command) {
        case Command::position: return {};
        case Command::chain: return kChainInputs;
        case Command::sheet:
        case Command::strategy:
        case Command::iv: break;
    }
    return inputOptions();
}

std::span<const OptionEntry> commandOptions(Command command) {
    switch (command) {
        case Command::sheet: return kSheet;
        case Command::strategy: return kStrategy;
        case Command::iv: return kIv;
        case Command::position: return kPosition;
        case Command::chain: return kChain;
    }
    return {};
}

// commandOfName compares with these names, so this switch alone sets what is recognised. The usage
// texts and the list in helpText spell the names out again and must follow a change.
std::string_view commandName(Command command) {
    switch (command) {
        case Command::sheet: return "sheet";
        case Command::strategy: return "strategy";
        case Command::iv: return "iv";
        case Command::position: return "position";
        case Command::chain: return "chain";
    }
    return {};
}

// The match is exact, including case. `command` is written only on success and keeps its old value
// otherwise. A new Command must be added to this list by hand: unlike the switches, a missing
// entry here gives no compiler warning.
bool commandOfName(std::string_view name, Command& command) {
    for (const Command c :
         {Command::sheet, Command::strategy, Command::iv, Command::position, Command::chain}) {
        if (commandName(c) == name) {
            command = c;
            return true;
        }
    }
    return false;
}

// The general help shows usages, the shared inputs and the common and start options, while options
// of a single command appear only in commandHelpText. A new command needs its usage and its line
// in the list added here.
std::string helpText() {
    return sayUtf8("Help",
                   "Velmora: опционы на фьючерсы по модели Блэка (по --model - американские).\n"
                   "Без параметров открывается окно.\n\n"
                   "Использование:\n") +
           words(kSheetUsage) + words(kStrategyUsage) + words(kIvUsage) + words(kPositionUsage) +
           words(kChainUsage) +
           sayUtf8(
               "Help",
               "velmora --help | --version | <команда> --help\n\n"
               "Команды:\n"
               "  sheet     справ. стоимость и греки коллов и путов на всех страйках сетки\n"
               "  strategy  предложения для ожидания или комбинация: ноги, итог, греки, анализ\n"
               "  iv        подразумеваемая волатильность премии одного опциона\n"
               "  position  позиция из файла: ноги, греки, анализ на дату, таблица прибыли\n"
               "  chain     цепочка опционов из файла: IV страйков, улыбка, арбитраж\n\n") +
           words(kInputsTitle) + optionLines(kInputs) + sayUtf8("Help", "\nОбщие:\n") +
           optionLines(kCommon) + optionLines(kLanguage) + sayUtf8("Help", "\nБез команды:\n") +
           optionLines(kStartOptions) + words(kQtWindowOptions) + "\n" + words(kExitCodes);
}

// Builds the help of one command from the same tables that the check uses. Each section ends with
// an empty line.
std::string commandHelpText(Command command) {
    std::string text = sayUtf8("Help", "Использование:\n") + words(usageOf(command)) + "\n";
    if (command == Command::position) {
        text += words(kPositionAbout);
    }
    if (command == Command::chain) {
        text += words(kChainAbout);
    }
    if (!commandOptions(command).empty()) {
        text += sayUtf8("Help", "Параметры:\n") + optionLines(commandOptions(command)) + "\n";
    }
    // Leaves out the title as well when there are no inputs, as for position.
    if (!commandInputs(command).empty()) {
        text += words(kInputsTitle) + optionLines(commandInputs(command)) + "\n";
    }
    return text + sayUtf8("Help", "Общие:\n") + optionLines(kCommon) + optionLines(kLanguage) +
           "\n" + words(kExitCodes);
}

std::string versionText() {
    // Joined at compile time, so VELMORA_VERSION has to be a macro that expands to a string
    // literal. The text is the same in every language.
    return "velmora " VELMORA_VERSION "\n";
}

}  // namespace velmora::cli
