#pragma once

// Positions and charts for the tests of the window's exports: the calendar of examples/, a
// position of 20 legs on the five expiries, the chart the window draws of a position, and an
// RFC 4180 reader to read the CSV files back.
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include "chart/price_chart.h"
#include "position/engine.h"
#include "position/position_analysis.h"
#include "position/position_file.h"
#include "position/profit_table.h"
#include "support/position_builders.h"

namespace velmora::test {

inline Position examplePosition(const std::string& name) {
    Position position;
    std::vector<std::u16string> messages;
    if (!readPositionFile(std::string(VELMORA_EXAMPLES_DIR) + "/" + name, position, messages)) {
        ADD_FAILURE() << name << " does not read";
        std::abort();
    }
    return position;
}

// 20 legs over the five expiries: calls and puts bought and sold at strikes 125 apart (each
// strike once, so that a printed row can be told by it), some with a volatility of their own,
// some with their entry given, and two futures.
inline Position twentyLegPosition() {
    std::vector<PositionLeg> legs;
    for (int i = 0; i < 18; ++i) {
        const double strike = 12800.0 + 125.0 * i;
        const auto expiry = static_cast<std::size_t>(i % 5);
        const std::int32_t quantity = (i % 3 == 0 ? -2 : 1) * (i % 2 == 0 ? 1 : 3);
        PositionLeg leg =
            i % 2 == 0 ? call(expiry, strike, quantity) : put(expiry, strike, quantity);
        if (i % 4 == 1) {
            leg.volatility = 0.25 + 0.01 * i;
        }
        if (i % 5 == 2) {
            leg.entry = 400.0 + 10.5 * i;
        }
        legs.push_back(leg);
    }
    legs.push_back(future(1, -1, 14250.0));
    legs.push_back(future(4, 2));
    return positionOf(std::move(legs));
}

// The profit chart as the window draws it: at now, at `date` and at the front expiry over
// 0.75 to 1.25 of the front futures price, the futures price marked, the break-evens at `date`.
inline PriceChart positionChart(const PositionEngine& engine, const SYSTEMTIME& date) {
    const double price = engine.frontPrice();
    PriceGrid grid{0.75 * price, 1.25 * price, 301};
    std::vector<double> xs;
    for (std::int32_t k = 0; k < grid.count; ++k) {
        xs.push_back(gridPrice(grid, k));
    }
    const auto curve = [&](const SYSTEMTIME& d) {
        const std::vector<double> profits = profitCurve(engine, *engine.termsAt(d), xs);
        std::vector<PayoffPoint> points;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            points.push_back({xs[i], profits[i]});
        }
        return points;
    };
    std::vector<ChartCurve> curves = {
        {u"Сейчас", kNowCurveColour, curve(engine.now())},
        {u"На дату", kDateCurveColour, curve(date)},
        {u"На истечение", kExpiryCurveColour, curve(engine.frontExpiryDate())},
    };
    PriceChart chart;
    chart.setCurves(std::move(curves));
    chart.setPriceMarkers({{price, kPriceMarkerColour, LineStyle::dashed, u"Цена фьючерса"}});
    std::vector<PointMarker> breakEvens;
    if (const std::optional<PositionAnalysis> analysis = analysePosition(engine, date)) {
        for (const double x : analysis->payoff.breakEvens) {
            breakEvens.push_back({{x, 0.0}, kBreakEvenColour, u"Безубыточность"});
        }
    }
    chart.setPointMarkers(std::move(breakEvens));
    return chart;
}

// The records of an RFC 4180 text, every one ending with CR LF: fields split at commas, a quoted
// field read to its closing quote with doubled quotes as one. A bare CR or LF, a quote inside an
// unquoted field or text after a closing quote fails the test.
inline std::vector<std::vector<std::string>> readCsv(std::string_view text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '"') {
            ++i;
            while (true) {
                if (i >= text.size()) {
                    ADD_FAILURE() << "a quoted field does not end";
                    return records;
                }
                if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    i += 2;
                } else if (text[i] == '"') {
                    ++i;
                    break;
                } else {
                    field += text[i++];
                }
            }
        } else {
            while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                if (text[i] == '"') {
                    ADD_FAILURE() << "a quote inside an unquoted field at " << i;
                }
                field += text[i++];
            }
        }
        if (i < text.size() && text[i] == ',') {
            record.push_back(std::move(field));
            field.clear();
            ++i;
        } else if (text.substr(i, 2) == "\r\n") {
            record.push_back(std::move(field));
            field.clear();
            records.push_back(std::move(record));
            record.clear();
            i += 2;
        } else {
            ADD_FAILURE() << "a record that does not end with CR LF at " << i;
            return records;
        }
    }
    EXPECT_TRUE(record.empty() && field.empty()) << "the last record does not end with CR LF";
    return records;
}

inline std::string fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << path.toStdString() << " does not open";
        return {};
    }
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace velmora::test
