#include "gui/position/smile/smile_tab.h"

#include <array>
#include <cmath>

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "gui/position/panels/price_chart_view.h"
#include "gui/position/shared/position_texts.h"
#include "platform/text.h"
#include "platform/words.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

// The expiries' colours in date order, the chart's calm ones first.
constexpr std::array<Rgb, 8> kExpiryColours{{{31, 119, 180},
                                             {230, 120, 20},
                                             {44, 160, 44},
                                             {148, 103, 189},
                                             {140, 86, 75},
                                             {227, 119, 194},
                                             {70, 70, 70},
                                             {23, 190, 207}}};
constexpr QSize kLeastChart{240, 90};
// The legs' strikes: the dark cyan the main chart marks a chosen price with.
constexpr Rgb kLegStrikeColour{0, 128, 128};

Rgb colourOf(std::size_t expiry) {
    return kExpiryColours[expiry % kExpiryColours.size()];
}

double percent(double fraction) {
    return fraction * 100.0;
}

std::u16string deltaText(const SmileDelta& delta) {
    return (delta.isCall ? say(VELMORA_TR("PositionWindow", "Δ колла "))
                         : say(VELMORA_TR("PositionWindow", "Δ пута "))) +
           formatFixed(delta.delta, 2);
}

}  // namespace

SmileTab::SmileTab(QWidget* parent) : QWidget(parent) {
    chooser_ = new QComboBox(this);
    chooser_->setObjectName(QStringLiteral("smileExpiry"));
    chart_ = new PriceChartView(this);
    chart_->setObjectName(QStringLiteral("smileChart"));
    chart_->setIncludeZero(false);
    chart_->setValueSuffix(u" %");
    auto* label = new QLabel(QCoreApplication::translate("PositionWindow", "&Экспирация:"), this);
    label->setBuddy(chooser_);
    // The chooser stands beside the chart, not above it: a short tab keeps its height for the
    // chart.
    chart_->setMinimumSize(kLeastChart);
    auto* column = new QVBoxLayout;
    column->addWidget(label);
    column->addWidget(chooser_);
    column->addStretch(1);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->addLayout(column);
    row->addWidget(chart_, 1);
    connect(chooser_, &QComboBox::currentIndexChanged, this, [this] { current_.changed(); });
    chart_->setReadoutFormat({toU16(QCoreApplication::translate("PositionWindow", "Страйк")),
                              [this](std::size_t i, double strike, double value) {
                                  std::u16string text = formatFixed(value, 2) + u" %";
                                  if (i < curves_.size()) {
                                      text += u", " + deltaText(smileDelta(position_, curves_[i],
                                                                           strike, value / 100.0));
                                  }
                                  return text;
                              }});
}

void SmileTab::setPosition(const Position& position) {
    position_ = position;
    hasPosition_ = true;
    fillChooser();
    current_.changed();
}

void SmileTab::setChain(const Chain& chain, const ValuationTerms& terms) {
    chain_ = smileViewPoints(chain, terms);
    current_.changed();
}

void SmileTab::clearChain() {
    chain_.clear();
    current_.changed();
}

void SmileTab::chooseExpiry(std::optional<std::size_t> expiry) {
    chooser_->setCurrentIndex(expiry ? static_cast<int>(*expiry) + 1 : 0);
}

std::optional<std::size_t> SmileTab::chosenExpiry() const {
    const int index = chooser_->currentIndex();
    return index > 0 ? std::optional<std::size_t>(static_cast<std::size_t>(index - 1))
                     : std::nullopt;
}

// "Все" and each expiry's date; the date chosen stays chosen when the new market still has it.
void SmileTab::fillChooser() {
    const QString chosen = chooser_->currentIndex() > 0 ? chooser_->currentText() : QString();
    const QSignalBlocker quiet(chooser_);
    chooser_->clear();
    chooser_->addItem(QCoreApplication::translate("PositionWindow", "Все"));
    for (const ExpiryMarket& expiry : position_.market.expiries) {
        chooser_->addItem(dateText(expiry.date));
    }
    const int again = chosen.isEmpty() ? -1 : chooser_->findText(chosen);
    chooser_->setCurrentIndex(again > 0 ? again : 0);
}

PriceChartView& SmileTab::chart() {
    current_.ensureCurrent();
    return *chart_;
}

const std::vector<SmileViewCurve>& SmileTab::shownCurves() {
    current_.ensureCurrent();
    return curves_;
}

const SmileViewExpiry* SmileTab::chainPoints(std::size_t expiry) const {
    if (expiry >= position_.market.expiries.size()) {
        return nullptr;
    }
    for (const SmileViewExpiry& points : chain_) {
        if (sameDate(points.date, position_.market.expiries[expiry].date)) {
            return &points;
        }
    }
    return nullptr;
}

void SmileTab::recompute() {
    curves_.clear();
    std::vector<std::size_t> shown;
    if (hasPosition_) {
        if (const std::optional<std::size_t> one = chosenExpiry();
            one && *one < position_.market.expiries.size()) {
            shown.push_back(*one);
        } else {
            for (std::size_t e = 0; e < position_.market.expiries.size(); ++e) {
                shown.push_back(e);
            }
        }
    }
    std::vector<double> strikes;
    for (const std::size_t e : shown) {
        if (const SmileViewExpiry* points = chainPoints(e)) {
            for (const SmileViewPoint& point : points->points) {
                strikes.push_back(point.strike);
            }
        }
    }
    const StrikeSpan span = smileStrikeSpan(position_, shown, strikes);
    std::vector<ChartCurve> lines;
    std::vector<PointMarker> dots;
    std::vector<ValueBar> bars;
    std::vector<PriceMarker> marks;
    const bool single = shown.size() == 1;
    const std::u16string market = toU16(QCoreApplication::translate("PositionWindow", "Рынок"));
    const std::u16string quotes =
        toU16(QCoreApplication::translate("PositionWindow", "Спрос – предложение"));
    for (const std::size_t e : shown) {
        SmileViewCurve curve = smileViewCurve(position_, e, span, kCurvePoints);
        const Rgb colour = colourOf(e);
        ChartCurve line;
        line.name =
            toU16(dateText(curve.date)) +
            (curve.fitted ? u""
                          : toU16(QCoreApplication::translate("PositionWindow", ", без улыбки")));
        line.colour = colour;
        for (const PayoffPoint& point : curve.points) {
            line.points.push_back({point.x, percent(point.y)});
        }
        lines.push_back(std::move(line));
        PriceMarker money;
        money.price = curve.futuresPrice;
        money.colour = single ? kPriceMarkerColour : colour;
        money.name = single ? toU16(QCoreApplication::translate("PositionWindow", "Фьючерс %1")
                                        .arg(shortNumber(curve.futuresPrice)))
                            : u"";
        marks.push_back(money);
        for (const double strike : curve.legStrikes) {
            PriceMarker leg;
            leg.price = strike;
            leg.colour = kLegStrikeColour;
            leg.style = LineStyle::dotted;
            marks.push_back(leg);
        }
        if (const SmileViewExpiry* points = chainPoints(e)) {
            for (const SmileViewPoint& point : points->points) {
                dots.push_back({{point.strike, percent(point.volatility)}, colour, market});
                if (point.bidVolatility && point.askVolatility) {
                    bars.push_back({point.strike, percent(*point.bidVolatility),
                                    percent(*point.askVolatility), colour, quotes});
                }
            }
        }
        curves_.push_back(std::move(curve));
    }
    // The legs' strikes are named once in the legend.
    for (PriceMarker& mark : marks) {
        if (mark.style == LineStyle::dotted) {
            mark.name = toU16(QCoreApplication::translate("PositionWindow", "Страйки ног"));
            break;
        }
    }
    chart_->setCurves(std::move(lines));
    chart_->setPriceMarkers(std::move(marks));
    chart_->setPointMarkers(std::move(dots));
    chart_->setValueBars(std::move(bars));
    chart_->resetView();
}

}  // namespace velmora
