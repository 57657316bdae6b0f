#include "cli/command_options.h"

#include <array>

#include "cli/output_text.h"

namespace velmora::cli {
namespace {

constexpr std::array<OptionEntry, 7> kInputs = {{
    {"price", "цена", "цена фьючерса (поле «Цена»)"},
    {"rate", "ставка", "безрисковая ставка, доля: 0.07 (поле «Rf»)"},
    {"volatility", "доля", "волатильность, доля: 0.3 (поле «Волатил.»)"},
    {"step", "шаг", "шаг страйков (поле «Шаг»)"},
    {"count", "число", "число страйков, только цифры (поле «Кол-во»)"},
    {"expiry", "дата", "истечение: «Март, 2027», начало («сент») или ГГГГ-ММ"},
    {"today", "дата", "сегодня: ГГГГ-ММ-ДД[TЧЧ:ММ] вместо часов компьютера"},
}};

// chain reads its prices at the page's rate, as of today.
constexpr std::array<OptionEntry, 2> kChainInputs = {{kInputs[1], kInputs[6]}};

constexpr std::array<OptionEntry, 2> kCommon = {{
    {"format", "вид", "вывод: table (таблица, по умолчанию), csv или json"},
    {"help", "", "эта справка"},
}};

constexpr OptionEntry kModelOption = {"model", "модель",
                                     "black (по умолчанию), whaley или binomial"};

constexpr std::array<OptionEntry, 1> kSheet = {{kModelOption}};

constexpr std::array<OptionEntry, 9> kStrategy = {{
    {"outlook", "ожидание", "rise рост, fall падение, move резкое изм., flat боковик"},
    {"limited", "", "только стратегии с ограниченными убытками"},
    {"list", "", "список предложений для ожидания: номер и название"},
    {"pick", "N", "построить предложение номер N (с 0)"},
    {"shift", "N", "сместить страйки на N шагов (N < 0 - вниз), как «Смещ»"},
    {"widen", "N", "раздвинуть на N шагов (N < 0 - сдвинуть), как «Раздв»"},
    {"date", "дата", "дата расчета ГГГГ-ММ-ДД[TЧЧ:ММ] (иначе дата истечения)"},
    {"points", "", "добавить кривую прибыли на дату расчета и на истечение"},
    {"save-position", "файл", "записать комбинацию в файл позиции"},
}};

constexpr std::array<OptionEntry, 5> kIv = {{
    {"strike", "K", "страйк"},
    {"premium", "P", "премия опциона"},
    {"call", "", "опцион КОЛЛ"},
    {"put", "", "опцион ПУТ"},
    kModelOption,
}};

constexpr std::array<OptionEntry, 11> kPosition = {{
    {"date", "дата", "дата расчета ГГГГ-ММ-ДД[TЧЧ:ММ] (иначе 1-е истечение)"},
    {"today", "дата", "сейчас: ГГГГ-ММ-ДД[TЧЧ:ММ] вместо now файла"},
    {"model", "модель", "вместо model файла: black, whaley или binomial"},
    {"style", "стиль", "вместо style файла: premium или margined (маржируемые)"},
    {"vol-shift", "доля", "прибавить к волатильности всех ног: 0.05, -0.1"},
    {"table", "", "таблица прибыли: даты x цены"},
    {"dates", "даты", "даты таблицы: список через запятую или их число"},
    {"from", "цена", "первая цена таблицы и кривой (фьючерс ближней)"},
    {"to", "цена", "последняя цена"},
    {"count", "N", "число цен"},
    {"points", "", "кривая прибыли: на дату расчета, сейчас и на истечение"},
}};

constexpr std::array<OptionEntry, 4> kChain = {{
    kModelOption,
    {"style", "стиль", "premium (премия при сделке, по умолчанию) или margined"},
    {"fit", "улыбка", "svi (по умолчанию) или points (через точки)"},
    {"columns", "столбцы", "столбцы файла: strike=Strike,type=Right,..."},
}};

constexpr std::string_view kSheetUsage =
    "velmora sheet     [ввод] [--model модель] [--format table|csv|json]\n";
constexpr std::string_view kStrategyUsage =
    "velmora strategy  [ввод] --outlook rise|fall|move|flat [--limited]\n"
    "                  (--pick N | --list) [--shift N] [--widen N] [--date дата]\n"
    "                  [--points] [--save-position файл] [--format ...]\n";
constexpr std::string_view kIvUsage =
    "velmora iv        [ввод] --strike K --premium P (--call | --put)\n"
    "                  [--model модель] [--format ...]\n";
constexpr std::string_view kPositionUsage =
    "velmora position  файл [--date дата] [--today дата] [--model модель]\n"
    "                  [--style premium|margined] [--vol-shift доля]\n"
    "                  [--table [--dates даты]] [--points]\n"
    "                  [--from цена] [--to цена] [--count N] [--format ...]\n";

constexpr std::string_view kChainUsage =
    "velmora chain     файл [--model модель] [--style premium|margined]\n"
    "                  [--fit svi|points] [--columns ключ=столбец,...]\n"
    "                  [--rate ставка] [--today дата] [--format ...]\n";

constexpr std::string_view kExitCodes =
    "Коды завершения:\n"
    "  0  готово\n"
    "  1  ошибка вызова: неизвестный параметр, нет значения, несовместимые параметры\n"
    "  2  неправильные входные данные (сообщение окна и параметр), файл позиции\n"
    "     или цепочки\n"
    "  3  шаг --shift или --widen не выполнен: страйки остались как были\n"
    "  4  нет решения (iv)\n"
    "  5  вывод не записан (полный диск, файл для чтения); закрытый канал - молча;\n"
    "     файл --save-position не записан\n";

constexpr std::string_view kPositionAbout =
    "Файл позиции - JSON: рынок (now, rate, цена и волатильность каждой экспирации,\n"
    "в версии 2 - любые даты, улыбки и style) и ноги (call, put, future). Цены\n"
    "других экспираций следуют за ближней по отношению (curveRule ratio) или по\n"
    "разнице (spread). Маржируемые опционы (style margined) не дисконтируются,\n"
    "премия по ним не платится. Поля: man velmora.\n"
    "По умолчанию цены - около фьючерса ближней, даты таблицы - сейчас и экспирации.\n\n";

constexpr std::string_view kChainAbout =
    "Файл цепочки - CSV опционов: экспирация, тип, страйк, цены (расчетная, покупка,\n"
    "продажа) или волатильность, цена фьючерса; столбцы узнаются по названиям\n"
    "(docs/chain-file.md, man velmora), иначе --columns. По каждой экспирации: цена\n"
    "фьючерса и откуда она, волатильность на деньгах, улыбка, ее ошибка и арбитраж;\n"
    "по каждому опциону: цены, IV или почему ее нет, волатильность улыбки, дельта.\n"
    "margined - маржируемые опционы: без дисконтирования и досрочного исполнения.\n\n";

// The options of a start without a command: the program's own and the window's.
constexpr std::array<OptionEntry, 2> kStartOptions = {{
    {"version", "", "версия программы"},
    {"zoom", "N", "открыть окно в N раз крупнее, N от 1 до 4 (запоминается)"},
}};

constexpr std::string_view kQtWindowOptions =
    "  окну передаются и параметры Qt: -platform, -style, -geometry, -display...\n";

constexpr std::string_view kInputsTitle =
    "Ввод (не заданное берется из сохраненного окном, иначе по умолчанию окна;\n"
    "сохраненное командная строка не изменяет):\n";

std::string optionLines(std::span<const OptionEntry> options) {
    constexpr std::size_t kHelpColumn = 24;
    std::string text;
    for (const OptionEntry& option : options) {
        std::string head = "  --" + std::string(option.name);
        if (!option.valueName.empty()) {
            head += " <" + std::string(option.valueName) + ">";
        }
        const std::size_t width = displayWidth(head);
        head.append(width < kHelpColumn ? kHelpColumn - width : 1, ' ');
        text += head + std::string(option.help) + '\n';
    }
    return text;
}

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
    if (name == "h") {
        name = "help";
    }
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
            valueMistake =
                OptionMistake{OptionMistake::unexpectedValue, argument.substr(0, equals)};
        }
    };
    for (std::size_t i = 0; i < arguments.size();) {
        const std::string& argument = arguments[i++];
        if (argument == "--") {
            break;  // the rest is positional
        }
        if (argument.starts_with("--")) {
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
                if (entry == nullptr) {
                    noteUnknown("-" + letter);
                    break;
                }
                if (!entry->valueName.empty()) {
                    if (at + 1 == argument.size()) {
                        takeValue(*entry, argument, i);
                    }
                    break;
                }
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

std::string helpText() {
    return "Velmora: опционы на фьючерсы по модели Блэка (по --model - американские).\n"
           "Без параметров открывается окно.\n\n"
           "Использование:\n" +
           std::string(kSheetUsage) + std::string(kStrategyUsage) + std::string(kIvUsage) +
           std::string(kPositionUsage) + std::string(kChainUsage) +
           "velmora --help | --version | <команда> --help\n\n"
           "Команды:\n"
           "  sheet     справ. стоимость и греки коллов и путов на всех страйках сетки\n"
           "  strategy  предложения для ожидания или комбинация: ноги, итог, греки, анализ\n"
           "  iv        подразумеваемая волатильность премии одного опциона\n"
           "  position  позиция из файла: ноги, греки, анализ на дату, таблица прибыли\n"
           "  chain     цепочка опционов из файла: IV страйков, улыбка, арбитраж\n\n" +
           std::string(kInputsTitle) + optionLines(kInputs) + "\nОбщие:\n" + optionLines(kCommon) +
           "\nБез команды:\n" + optionLines(kStartOptions) + std::string(kQtWindowOptions) + "\n" +
           std::string(kExitCodes);
}

std::string commandHelpText(Command command) {
    std::string text = "Использование:\n" + std::string(usageOf(command)) + "\n";
    if (command == Command::position) {
        text += std::string(kPositionAbout);
    }
    if (command == Command::chain) {
        text += std::string(kChainAbout);
    }
    if (!commandOptions(command).empty()) {
        text += "Параметры:\n" + optionLines(commandOptions(command)) + "\n";
    }
    if (!commandInputs(command).empty()) {
        text += std::string(kInputsTitle) + optionLines(commandInputs(command)) + "\n";
    }
    return text + "Общие:\n" + optionLines(kCommon) + "\n" + std::string(kExitCodes);
}

std::string versionText() {
    return "velmora " VELMORA_VERSION "\n";
}

}  // namespace velmora::cli
