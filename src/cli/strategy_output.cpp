#include "cli/strategy_output.h"

#include "cli/output_text.h"
#include "cli/text_table.h"
#include "inputs/calc_params.h"
#include "inputs/expiry_calendar.h"
#include "platform/text.h"
#include "strategy/analysis.h"
#include "strategy/analysis_text.h"
#include "strategy/combination.h"

namespace velmora::cli {
namespace {

std::string fixed(double value, int decimals) {
    return utf8(formatFixed(value, decimals));
}

std::string dateOrMoment(const SYSTEMTIME& t) {
    return t.hour == 0 && t.minute == 0 ? dateText(t) : dateTimeText(t);
}

std::vector<std::string> legLabels(const Combination& combination) {
    LegLabels labels;
    combination.legLabels(labels);
    std::vector<std::string> texts;
    for (std::int32_t i = 1; i <= combination.legCount(); ++i) {
        texts.push_back(i <= 4 ? utf8(labels[static_cast<std::size_t>(i - 1)]) : std::string());
    }
    return texts;
}

// --- table ---

void writeAnalysisTable(std::ostream& out, std::u16string_view heading,
                        const PayoffAnalysis& analysis) {
    out << utf8(heading) << '\n';
    for (const std::u16string& line : payoffLines(analysis)) {
        out << "  " << utf8(line) << '\n';
    }
}

void writeLegsTable(std::ostream& out, const Combination& combination) {
    TextTable table({{"Нога", Align::left}, {"Страйк"}, {"Цена"}, {"Спр ст"}});
    std::vector<std::vector<std::string>> rows;
    const std::vector<std::string> labels = legLabels(combination);
    for (std::int32_t i = 1; i <= combination.legCount(); ++i) {
        const Leg& leg = *combination.legAt(i);
        rows.push_back({labels[static_cast<std::size_t>(i - 1)], fixed(leg.strike, 0),
                        fixed(leg.price, 1), fixed(leg.fairValue, 1)});
    }
    rows.push_back(
        {"Итог", "", fixed(combination.totalPrice, 1), fixed(combination.totalFairValue, 1)});
    for (const auto& row : rows) {
        table.measure(row);
    }
    table.writeHeader(out);
    for (const auto& row : rows) {
        table.writeRow(out, row);
    }
}

void writePointsTable(std::ostream& out, const Combination& combination) {
    TextTable table({{"Фьючерс"}, {"На дату расчета"}, {"На дату истечения"}});
    const auto cells = [&combination](const PayoffPoint& point) {
        return std::vector<std::string>{fixed(point.x, 0), fixed(point.y, 1),
                                        fixed(expiryProfitAt(combination, point.x), 1)};
    };
    for (const PayoffPoint& point : combination.curve()) {
        table.measure(cells(point));
    }
    out << "\nКривая прибыли:\n";
    table.writeHeader(out);
    for (const PayoffPoint& point : combination.curve()) {
        table.writeRow(out, cells(point));
    }
}

void writeStrategyTable(std::ostream& out, const RunInputs& inputs, const StrategyOffer& offer,
                        const StrategyAnalysis& analysis, bool points) {
    const Combination& combination = inputs.calculation.combination;
    out << utf8(offer.label) << '\n'
        << inputsTableText(inputs) << "Дата расчета: " << dateOrMoment(combination.calcDate)
        << "\n\n";
    writeLegsTable(out, combination);
    out << "\nДельта: " << fixed(combination.totalDelta, 3)
        << "  Гамма: " << fixed(combination.totalGamma, 6)
        << "  Тета: " << fixed(combination.totalTheta, 3)
        << "  Вега: " << fixed(combination.totalVega, 3) << "\n\n";
    writeAnalysisTable(out, kAtDateHeading, analysis.atDate);
    writeAnalysisTable(out, kAtExpiryHeading, analysis.atExpiry);
    out << utf8(probabilityLine(analysis.probabilityOfProfit)) << '\n';
    if (points) {
        writePointsTable(out, combination);
    }
}

// --- CSV: one value per row, "section,index,field,value" ---

class CsvRecords {
public:
    explicit CsvRecords(std::ostream& out) : out_(out) {
        out_ << "section,index,field,value" << kCsvLineEnd;
    }

    void text(std::string_view section, std::int64_t index, std::string_view field,
              std::string_view value) {
        line_ = csvField(section);
        line_ += ',';
        if (index > 0) {
            line_ += integerText(index);
        }
        line_ += ',';
        line_ += csvField(field);
        line_ += ',';
        line_ += csvField(value);
        line_ += kCsvLineEnd;
        out_ << line_;
    }
    void number(std::string_view section, std::int64_t index, std::string_view field, double v) {
        text(section, index, field, csvNumber(v));
    }
    void flag(std::string_view section, std::int64_t index, std::string_view field, bool v) {
        text(section, index, field, v ? "1" : "0");
    }

private:
    std::ostream& out_;
    std::string line_;
};

void csvExtreme(CsvRecords& csv, std::string_view section, std::string_view name,
                const ProfitExtreme& extreme) {
    const std::string field(name);
    csv.flag(section, 0, field + "_unlimited", extreme.unlimited);
    if (!extreme.unlimited) {
        csv.number(section, 0, field, extreme.profit);
        csv.number(section, 0, field + "_at", extreme.x);
    }
}

void csvAnalysis(CsvRecords& csv, std::string_view section, const PayoffAnalysis& analysis) {
    if (analysis.empty) {
        return;
    }
    for (std::size_t k = 0; k < analysis.breakEvens.size(); ++k) {
        csv.number(section, static_cast<std::int64_t>(k + 1), "break_even", analysis.breakEvens[k]);
    }
    csvExtreme(csv, section, "max_profit", analysis.maxProfit);
    csvExtreme(csv, section, "max_loss", analysis.maxLoss);
}

void writeStrategyCsv(std::ostream& out, const RunInputs& inputs, const StrategyOffer& offer,
                      const StrategyAnalysis& analysis, bool points) {
    const Combination& combination = inputs.calculation.combination;
    CsvRecords csv(out);
    const CalcParams& p = inputs.params();
    csv.number("input", 0, "price", p.price);
    csv.number("input", 0, "rate", p.rate);
    csv.number("input", 0, "volatility", p.volatility);
    csv.number("input", 0, "strike_step", p.strikeStep);
    csv.number("input", 0, "strike_count", p.strikeCount);
    csv.text("input", 0, "expiry", utf8(inputs.expiry().label));
    csv.text("input", 0, "expiry_date", dateText(p.expiryDate));
    csv.text("input", 0, "today", dateTimeText(inputs.now()));
    csv.number("input", 0, "years_to_expiry", p.yearsToExpiry);
    csv.text("input", 0, "calc_date", dateTimeText(combination.calcDate));
    csv.text("offer", 0, "label", utf8(offer.label));
    csv.number("offer", 0, "strategy", offer.index);
    csv.flag("offer", 0, "sold", offer.isSold);
    const std::vector<std::string> labels = legLabels(combination);
    for (std::int32_t i = 1; i <= combination.legCount(); ++i) {
        const Leg& leg = *combination.legAt(i);
        csv.text("leg", i, "label", labels[static_cast<std::size_t>(i - 1)]);
        csv.number("leg", i, "quantity", leg.quantity);
        csv.flag("leg", i, "sold", leg.isSold != 0);
        csv.flag("leg", i, "call", leg.isCall != 0);
        csv.number("leg", i, "strike", leg.strike);
        csv.number("leg", i, "price", leg.price);
        csv.number("leg", i, "fair_value", leg.fairValue);
        csv.number("leg", i, "delta", leg.delta);
        csv.number("leg", i, "gamma", leg.gamma);
        csv.number("leg", i, "theta", leg.theta);
        csv.number("leg", i, "vega", leg.vega);
        csv.number("leg", i, "rho", leg.rho);
    }
    csv.number("total", 0, "price", combination.totalPrice);
    csv.number("total", 0, "fair_value", combination.totalFairValue);
    csv.number("total", 0, "delta", combination.totalDelta);
    csv.number("total", 0, "gamma", combination.totalGamma);
    csv.number("total", 0, "theta", combination.totalTheta);
    csv.number("total", 0, "vega", combination.totalVega);
    csvAnalysis(csv, "at_expiry", analysis.atExpiry);
    csvAnalysis(csv, "at_date", analysis.atDate);
    if (analysis.probabilityOfProfit) {
        csv.number("probability", 0, "of_profit", *analysis.probabilityOfProfit);
    }
    if (points) {
        std::int64_t i = 0;
        for (const PayoffPoint& point : combination.curve()) {
            ++i;
            csv.number("point", i, "x", point.x);
            csv.number("point", i, "profit", point.y);
            csv.number("point", i, "expiry_profit", expiryProfitAt(combination, point.x));
        }
    }
}

// --- JSON ---

std::string jsonBool(bool value) {
    return value ? "true" : "false";
}

std::string jsonExtreme(const ProfitExtreme& extreme) {
    return "{\"profit\":" + (extreme.unlimited ? "null" : jsonNumber(extreme.profit)) +
           ",\"x\":" + (extreme.unlimited ? "null" : jsonNumber(extreme.x)) +
           ",\"unlimited\":" + jsonBool(extreme.unlimited) + "}";
}

std::string jsonAnalysis(const PayoffAnalysis& analysis) {
    if (analysis.empty) {
        return "null";
    }
    std::string text = "{\"break_evens\":[";
    for (std::size_t k = 0; k < analysis.breakEvens.size(); ++k) {
        text += (k == 0 ? "" : ",") + jsonNumber(analysis.breakEvens[k]);
    }
    return text + "],\"max_profit\":" + jsonExtreme(analysis.maxProfit) +
           ",\"max_loss\":" + jsonExtreme(analysis.maxLoss) + "}";
}

std::string jsonLeg(const Leg& leg, const std::string& label) {
    return "{\"label\":" + jsonString(label) + ",\"quantity\":" + integerText(leg.quantity) +
           ",\"sold\":" + jsonBool(leg.isSold != 0) + ",\"call\":" + jsonBool(leg.isCall != 0) +
           ",\"strike\":" + jsonNumber(leg.strike) + ",\"price\":" + jsonNumber(leg.price) +
           ",\"fair_value\":" + jsonNumber(leg.fairValue) + ",\"delta\":" + jsonNumber(leg.delta) +
           ",\"gamma\":" + jsonNumber(leg.gamma) + ",\"theta\":" + jsonNumber(leg.theta) +
           ",\"vega\":" + jsonNumber(leg.vega) + ",\"rho\":" + jsonNumber(leg.rho) + "}";
}

void writeStrategyJson(std::ostream& out, const RunInputs& inputs, const StrategyOffer& offer,
                       const StrategyAnalysis& analysis, bool points) {
    const Combination& combination = inputs.calculation.combination;
    out << "{\"inputs\":" << inputsJson(inputs)
        << ",\n\"calc_date\":" << jsonString(dateTimeText(combination.calcDate))
        << ",\n\"offer\":{\"label\":" << jsonString(utf8(offer.label))
        << ",\"strategy\":" << integerText(offer.index) << ",\"sold\":" << jsonBool(offer.isSold)
        << "},\n\"legs\":[";
    const std::vector<std::string> labels = legLabels(combination);
    for (std::int32_t i = 1; i <= combination.legCount(); ++i) {
        out << (i == 1 ? "\n" : ",\n")
            << jsonLeg(*combination.legAt(i), labels[static_cast<std::size_t>(i - 1)]);
    }
    out << "\n],\n\"totals\":{\"price\":" << jsonNumber(combination.totalPrice)
        << ",\"fair_value\":" << jsonNumber(combination.totalFairValue)
        << ",\"delta\":" << jsonNumber(combination.totalDelta)
        << ",\"gamma\":" << jsonNumber(combination.totalGamma)
        << ",\"theta\":" << jsonNumber(combination.totalTheta)
        << ",\"vega\":" << jsonNumber(combination.totalVega)
        << "},\n\"at_expiry\":" << jsonAnalysis(analysis.atExpiry)
        << ",\n\"at_date\":" << jsonAnalysis(analysis.atDate) << ",\n\"probability_of_profit\":"
        << (analysis.probabilityOfProfit ? jsonNumber(*analysis.probabilityOfProfit) : "null");
    if (points) {
        out << ",\n\"points\":[";
        bool first = true;
        for (const PayoffPoint& point : combination.curve()) {
            out << (first ? "\n" : ",\n") << "{\"x\":" << jsonNumber(point.x)
                << ",\"profit\":" << jsonNumber(point.y)
                << ",\"expiry_profit\":" << jsonNumber(expiryProfitAt(combination, point.x))
                << '}';
            first = false;
        }
        out << "\n]";
    }
    out << "}\n";
}

}  // namespace

void writeOffers(std::ostream& out, Format format, const std::vector<StrategyOffer>& offers) {
    switch (format) {
        case Format::table:
            for (std::size_t i = 0; i < offers.size(); ++i) {
                out << integerText(static_cast<std::int64_t>(i)) << "  " << utf8(offers[i].label)
                    << '\n';
            }
            return;
        case Format::csv:
            out << "index,label,strategy,sold" << kCsvLineEnd;
            for (std::size_t i = 0; i < offers.size(); ++i) {
                out << integerText(static_cast<std::int64_t>(i)) << ','
                    << csvField(utf8(offers[i].label)) << ',' << integerText(offers[i].index) << ','
                    << (offers[i].isSold ? "1" : "0") << kCsvLineEnd;
            }
            return;
        case Format::json:
            out << '[';
            for (std::size_t i = 0; i < offers.size(); ++i) {
                out << (i == 0 ? "\n" : ",\n")
                    << "{\"index\":" << integerText(static_cast<std::int64_t>(i))
                    << ",\"label\":" << jsonString(utf8(offers[i].label))
                    << ",\"strategy\":" << integerText(offers[i].index)
                    << ",\"sold\":" << jsonBool(offers[i].isSold) << '}';
            }
            out << "\n]\n";
            return;
    }
}

void writeStrategy(std::ostream& out, Format format, const RunInputs& inputs,
                   const StrategyOffer& offer, bool points) {
    const StrategyAnalysis analysis = analyseStrategy(inputs.calculation);
    switch (format) {
        case Format::table: writeStrategyTable(out, inputs, offer, analysis, points); return;
        case Format::csv: writeStrategyCsv(out, inputs, offer, analysis, points); return;
        case Format::json: writeStrategyJson(out, inputs, offer, analysis, points); return;
    }
}

}  // namespace velmora::cli
