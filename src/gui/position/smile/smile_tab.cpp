/*
 * Charts volatility in percent against strike, for one expiry or for all of the market's. The
 * setters and the chooser store their input and report it to current_, which puts the work off
 * while the tab is hidden. recompute() then settles which expiries are shown, finds one strike
 * span for them, computes a curve for each and lets addExpiry gather lines, marks, dots and bars,
 * which go to the chart together. chart() and shownCurves() bring this up to date before they hand
 * anything out. position_ and chain_ arrive separately and are matched by date only when drawing,
 * so they may be set in either order.
 */
#include "gui/position/smile/smile_tab.h"

#include <array>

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

// Takes the place in the market, not among the shown, so an expiry has the same colour alone as
// beside the others. The colours repeat after eight: index 8 gets the first again.
Rgb colourOf(std::size_t expiry) {
    return kExpiryColours[expiry % kExpiryColours.size()];
}

// The chart holds percent while the position and the chain points hold fractions. A value read off
// the chart must be divided by 100 before it goes back into a calculation.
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
    // The new index is not passed on: recompute() asks chosenExpiry() when it runs, which may be
    // later if the tab is hidden.
    connect(chooser_, &QComboBox::currentIndexChanged, this, [this] { current_.changed(); });
    // `i` is the number of the line on the chart and is used as an index into curves_, which works
    // because recompute() adds both in the same order. The value arrives in percent, hence the
    // division by 100 for smileDelta. A line without a curve gets the volatility alone.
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
    // The position must be stored before fillChooser(), which reads the expiries from it. The
    // chooser's signals are blocked there, so the change is reported once, below.
    position_ = position;
    hasPosition_ = true;
    fillChooser();
    current_.changed();
}

void SmileTab::setChain(const Chain& chain, const ValuationTerms& terms) {
    // The chain is turned into points at once and not kept, so new terms need another call.
    chain_ = smileViewPoints(chain, terms);
    chart_->setStale(false);
    current_.changed();
}

void SmileTab::setChain(const Chain& chain, const std::vector<ExpiryFigures>& figures,
                        const ValuationTerms& terms) {
    // Differs from the overload above in handing the caller's figures on to smileViewPoints.
    chain_ = smileViewPoints(chain, figures, terms);
    chart_->setStale(false);
    current_.changed();
}

// Also ends the solving state: the veil goes although no points have come, and the market's curves
// are drawn without them.
void SmileTab::clearChain() {
    chain_.clear();
    chart_->setStale(false);
    current_.changed();
}

bool SmileTab::solving() const {
    // The chart's stale flag is the sole record of this state. showSolving() sets it, setChain()
    // and clearChain() take it back, and setPosition() leaves it alone.
    return chart_->isStale();
}

// The points of the import before are not this one's: they go, and the market's curves wait
// under the veil with them.
void SmileTab::showSolving() {
    chain_.clear();
    chart_->setStale(true);
    current_.changed();
}

void SmileTab::chooseExpiry(std::optional<std::size_t> expiry) {
    // Entry 0 stands for all expiries, so expiry 2 is entry 3. A change of entry reaches current_
    // through the chooser's signal.
    chooser_->setCurrentIndex(expiry ? static_cast<int>(*expiry) + 1 : 0);
}

std::optional<std::size_t> SmileTab::chosenExpiry() const {
    const int index = chooser_->currentIndex();
    // Both entry 0 and the -1 of an empty chooser mean that no single expiry is chosen.
    return index > 0 ? std::optional<std::size_t>(static_cast<std::size_t>(index - 1))
                     : std::nullopt;
}

// "Все" and each expiry's date; the date chosen stays chosen when the new market still has it.
void SmileTab::fillChooser() {
    // Taken before the list is cleared, and as text rather than as an index: when the first expiry
    // drops out, the chosen date moves up one entry and is still found.
    const QString chosen = chooser_->currentIndex() > 0 ? chooser_->currentText() : QString();
    // Clearing and refilling change the current entry. Unblocked, each such change would report to
    // current_, and a visible tab would recompute with a half-filled list.
    const QSignalBlocker quiet(chooser_);
    chooser_->clear();
    chooser_->addItem(QCoreApplication::translate("PositionWindow", "Все"));
    for (const ExpiryMarket& expiry : position_.market.expiries) {
        chooser_->addItem(dateText(expiry.date));
    }
    const int again = chosen.isEmpty() ? -1 : chooser_->findText(chosen);
    // findText gives -1 for a date the new market lacks, and the choice then falls back to all.
    chooser_->setCurrentIndex(again > 0 ? again : 0);
}

// Not const, because reading may first run the postponed computation. The chart is current at the
// moment of the call and a later change can make it out of date again.
PriceChartView& SmileTab::chart() {
    current_.ensureCurrent();
    return *chart_;
}

const std::vector<SmileViewCurve>& SmileTab::shownCurves() {
    current_.ensureCurrent();
    return curves_;
}

// The chain may list other expiries than the market, or in another order, so the date decides and
// not the index. Null means an index past the market's expiries or a date the chain lacks. The
// pointer leads into chain_ and ends with the next change of it.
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

std::vector<std::size_t> SmileTab::shownExpiries() const {
    std::vector<std::size_t> shown;
    if (!hasPosition_) {
        return shown;
    }
    const std::size_t count = position_.market.expiries.size();
    // A choice beyond the market's expiries is treated as no choice, and all are shown.
    if (const std::optional<std::size_t> one = chosenExpiry(); one && *one < count) {
        return {*one};
    }
    for (std::size_t e = 0; e < count; ++e) {
        shown.push_back(e);
    }
    return shown;
}

// What one expiry adds to the chart: its curve in its colour (named by its date), its futures
// price, its legs' strikes and its chain's points and bars.
void SmileTab::addExpiry(const SmileViewCurve& curve, bool single, ChartParts& parts) const {
    const Rgb colour = colourOf(curve.expiry);
    ChartCurve line;
    line.name = toU16(dateText(curve.date));
    if (!curve.fitted) {
        line.name += toU16(QCoreApplication::translate("PositionWindow", ", без улыбки"));
    }
    line.colour = colour;
    for (const PayoffPoint& point : curve.points) {
        line.points.push_back({point.x, percent(point.y)});
    }
    parts.lines.push_back(std::move(line));
    PriceMarker money;
    money.price = curve.futuresPrice;
    // Among several expiries the futures price takes its curve's colour and no name, so the colour
    // alone tells whose it is. A single one has the usual marker colour and its price in the name.
    money.colour = single ? kPriceMarkerColour : colour;
    if (single) {
        money.name = toU16(QCoreApplication::translate("PositionWindow", "Фьючерс %1")
                               .arg(shortNumber(curve.futuresPrice)));
    }
    parts.marks.push_back(money);
    for (const double strike : curve.legStrikes) {
        // Left without a name: recompute() names the first dotted mark for all of them. Another
        // dotted mark added here could receive that name instead.
        parts.marks.push_back({strike, kLegStrikeColour, LineStyle::dotted, u""});
    }
    const SmileViewExpiry* points = chainPoints(curve.expiry);
    if (points == nullptr) {
        return;
    }
    const std::u16string market = toU16(QCoreApplication::translate("PositionWindow", "Рынок"));
    const std::u16string quotes =
        toU16(QCoreApplication::translate("PositionWindow", "Спрос – предложение"));
    for (const SmileViewPoint& point : points->points) {
        parts.dots.push_back({{point.strike, percent(point.volatility)}, colour, market});
        // A bar needs both ends. A point with only a bid or only an ask keeps its dot and gets no
        // bar.
        if (point.bidVolatility && point.askVolatility) {
            parts.bars.push_back({point.strike, percent(*point.bidVolatility),
                                  percent(*point.askVolatility), colour, quotes});
        }
    }
}

void SmileTab::recompute() {
    const std::vector<std::size_t> shown = shownExpiries();
    std::vector<double> strikes;
    for (const std::size_t e : shown) {
        if (const SmileViewExpiry* points = chainPoints(e)) {
            for (const SmileViewPoint& point : points->points) {
                strikes.push_back(point.strike);
            }
        }
    }
    // One span is found for all the shown expiries, with the chain's strikes taken in, before the
    // first curve is computed, so the curves run over the same strikes.
    const StrikeSpan span = smileStrikeSpan(position_, shown, strikes);
    curves_.clear();
    ChartParts parts;
    for (const std::size_t e : shown) {
        // curves_ and parts.lines must grow in step, one entry per expiry, because the readout
        // finds the curve by the number of its line.
        curves_.push_back(smileViewCurve(position_, e, span, kCurvePoints));
        addExpiry(curves_.back(), shown.size() == 1, parts);
    }
    // The legs' strikes are named once in the legend.
    for (PriceMarker& mark : parts.marks) {
        if (mark.style == LineStyle::dotted) {
            mark.name = toU16(QCoreApplication::translate("PositionWindow", "Страйки ног"));
            break;
        }
    }
    // The lists replace what the chart had. With no position set they are empty, which leaves it
    // blank.
    chart_->setCurves(std::move(parts.lines));
    chart_->setPriceMarkers(std::move(parts.marks));
    chart_->setPointMarkers(std::move(parts.dots));
    chart_->setValueBars(std::move(parts.bars));
    // Another expiry shows all of its strikes; an edit keeps a zoom where it was.
    if (!drawnChoice_ || *drawnChoice_ != chosenExpiry()) {
        chart_->resetView();
        // Two layers of optional: the outer is empty until something has been drawn, the inner
        // when all expiries were shown. The first drawing therefore resets the view even if the
        // choice is "all".
        drawnChoice_ = chosenExpiry();
    }
}

}  // namespace velmora
