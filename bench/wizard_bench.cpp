// Speed of the wizard's chart page on its real widgets, offscreen: "Далее >" from the leg editor
// until page 4 is painted, a repaint of page 4, a "< Назад" click from page 4, the pointer
// entering a frame button over page 4, the pointer moving over the plot (the hover readout's
// tooltip), and Ctrl+C (the curve put on the clipboard as a table). The curve's own cost
// (buildCurve at the same date) is timed beside, so that what the page adds (layout, painting, the
// chart image) can be read off.
//
//   velmora_wizard_bench [--strikes N] [--runs N]
//
// Three combinations are run before the expiry: a bought call (a sloped curve), a bought call
// condor (flat but for rounding noise, which the chart spreads over its height) and a bought put
// condor with every strike at 1 (worthless at every price: an exactly flat curve).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>

#include "bench_setup.h"
#include "chart/payoff_chart.h"
#include "gui/widgets/dialog_builder.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/modal_run.h"
#include "gui/widgets/qt_canvas.h"
#include "gui/wizard/wizard_dialog.h"
#include "inputs/calc_params.h"
#include "platform/clock.h"
#include "strategy/combination.h"
#include "strategy/payoff_curve.h"
#include "widget_timing.h"
#include "wizard/wizard_ids.h"

namespace {

using namespace velmora;
using namespace velmora::wizard_ids;
using bench::Clock;
using bench::median;
using bench::millisecondsSince;

// Counts the paint events a widget receives.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget& widget) : QObject(&widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

struct Samples {
    std::vector<double> buildCurve, layout, draw, next, repaint, back, hover, readout, copy;
};

struct Scenario {
    const char* name;
    int outlook;         // radio button id on page 1
    int offer;           // row on page 2
    const char* strike;  // typed into every strike field on page 3, or null
};

class WizardDriver {
public:
    WizardDriver(QDialog& frame, const Scenario& scenario) : frame_(frame), scenario_(scenario) {}

    void run(int runs, Samples& samples) {
        click(kNext);  // page 1 -> 2, with the outlook checked below
        enterLegEditor();
        auto* counter = new PaintCounter(chartPage());
        for (int i = 0; i < runs; ++i) {
            timeNext(*counter, samples);
            timeRepaint(samples);
            timeHover(*counter, samples);
            timeReadout(samples);
            timeCopy(samples);
            timeBack(samples);
        }
    }

    // Page 1's outlook and the offer on page 2, then page 3 with the typed strikes and the date.
    void prepare() {
        requireControl<QRadioButton>(page(kRise), scenario_.outlook).setChecked(true);
        requireControl<QCheckBox>(page(kRise), kLimitedLoss).setChecked(true);
    }

private:
    void enterLegEditor() {
        requireControl<QListWidget>(page(kShiftSpin), kOfferList).setCurrentRow(scenario_.offer);
        click(kNext);
        QWidget& editor = page(kApplyStrikes);
        if (scenario_.strike != nullptr) {
            for (const int id : kRowStrike) {
                requireControl<QLineEdit>(editor, id)
                    .setText(QString::fromLatin1(scenario_.strike));
            }
            QTest::mouseClick(&requireControl<QPushButton>(editor, kApplyStrikes), Qt::LeftButton);
        }
        requireControl<QDateTimeEdit>(editor, kCalcDate)
            .setDateTime(QDateTime(QDate(2006, 5, 13), QTime(0, 0)));
        settle();
    }

    void timeNext(PaintCounter& counter, Samples& samples) {
        const int painted = counter.count;
        const Clock::time_point start = Clock::now();
        click(kNext);
        settle();
        samples.next.push_back(millisecondsSince(start));
        if (counter.count == painted) {
            std::fprintf(stderr, "page 4 was not painted after \"Далее >\"\n");
            std::exit(1);
        }
        // The parts of it: the curve at the same date, the chart's layout, the chart's image.
        const Clock::time_point curve = Clock::now();
        buildCurve(theCombination);
        samples.buildCurve.push_back(millisecondsSince(curve));
        QWidget& page = chartPage();
        const Clock::time_point layout = Clock::now();
        QtTextMeasurer measurer(page.font());
        fullChart.layoutCombination(measurer, theCombination, 2, 2, 238, 190);
        samples.layout.push_back(millisecondsSince(layout));
        const Clock::time_point draw = Clock::now();
        drawOnce(page);
        samples.draw.push_back(millisecondsSince(draw));
    }

    // One drawing of the whole chart from its points, as a page paint without a kept image makes.
    static void drawOnce(const QWidget& page) {
        const qreal ratio = page.devicePixelRatioF();
        QImage image(page.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setFont(page.font());
        QtCanvas canvas(painter);
        fullChart.draw(canvas);
    }

    void timeRepaint(Samples& samples) {
        const Clock::time_point start = Clock::now();
        chartPage().repaint();
        samples.repaint.push_back(millisecondsSince(start));
    }

    void timeHover(PaintCounter& counter, Samples& samples) {
        QPushButton& button = requireControl<QPushButton>(frame_, kBack);
        pointAt(chartPage(), QPoint(120, 200));
        const int painted = counter.count;
        const Clock::time_point start = Clock::now();
        pointAt(button, button.rect().center());
        samples.hover.push_back(millisecondsSince(start));
        if (counter.count == painted) {
            std::fprintf(stderr, "page 4 was not repainted under the hovered button\n");
            std::exit(1);
        }
        pointAt(chartPage(), QPoint(120, 200));
    }

    // Twenty moves across the plot, each until the tooltip shows the new readout.
    void timeReadout(Samples& samples) {
        QWidget& page = chartPage();
        const int left = fullChart.plotLeft + 4;
        const int step = (fullChart.plotRight - 4 - left) / 20;
        pointAt(page, QPoint(left, fullChart.plotTop + 20));
        for (int i = 1; i <= 20; ++i) {
            const QPoint at(left + step * i, fullChart.plotTop + 20 + i);
            const Clock::time_point start = Clock::now();
            pointAt(page, at);
            samples.readout.push_back(millisecondsSince(start));
        }
        if (!QToolTip::isVisible()) {
            std::fprintf(stderr, "no hover readout over the plot\n");
            std::exit(1);
        }
    }

    void timeCopy(Samples& samples) {
        frame_.activateWindow();
        if (!QTest::qWaitForWindowActive(&frame_)) {
            std::fprintf(stderr, "the window did not become active\n");
            std::exit(1);
        }
        QGuiApplication::clipboard()->clear();
        const Clock::time_point start = Clock::now();
        QTest::keyClick(&frame_, Qt::Key_C, Qt::ControlModifier);
        samples.copy.push_back(millisecondsSince(start));
        if (QGuiApplication::clipboard()->text().isEmpty()) {
            std::fprintf(stderr, "Ctrl+C copied nothing\n");
            std::exit(1);
        }
    }

    // The pointer moves over the frame's window, which sends the enter and leave events.
    void pointAt(QWidget& widget, QPoint at) {
        QTest::mouseMove(frame_.windowHandle(), widget.mapTo(&frame_, at));
        settle();
    }

    void timeBack(Samples& samples) {
        const Clock::time_point start = Clock::now();
        click(kBack);
        settle();
        samples.back.push_back(millisecondsSince(start));
    }

    void click(int id) {
        QTest::mouseClick(&requireControl<QPushButton>(frame_, id), Qt::LeftButton);
    }

    static void settle() { QCoreApplication::processEvents(); }

    // The page that holds the control `id`.
    QWidget& page(int id) const {
        for (QWidget* child : frame_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (findControl(*child, id) != nullptr) {
                return *child;
            }
        }
        std::fprintf(stderr, "no page holds control %d\n", id);
        std::exit(1);
    }
    QWidget& chartPage() const { return page(kDelta); }

    QDialog& frame_;
    Scenario scenario_;
};

void report(const char* name, std::int32_t strikes, const Samples& s) {
    std::printf(
        "%s, %d strikes, %zu points (medians, ms):\n"
        "  \"Далее >\" to page 4 painted %8.2f   of it: buildCurve %8.2f, chart layout "
        "%6.2f, chart image %6.2f\n"
        "  page 4 repaint %7.3f   pointer entering a button %7.3f   \"< Назад\" %7.3f\n"
        "  pointer move over the plot with its readout %7.3f (slowest %7.3f)   Ctrl+C %8.2f\n",
        name, strikes, theCombination.curve().size(), median(s.next), median(s.buildCurve),
        median(s.layout), median(s.draw), median(s.repaint), median(s.hover), median(s.back),
        median(s.readout), *std::max_element(s.readout.begin(), s.readout.end()), median(s.copy));
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Options options = bench::readOptions(argc, argv);
    const std::int32_t strikes = options.strikes;
    const int runs = options.runs;
    QApplication app(argc, argv);
    bench::failOnMessages();
    const Scenario scenarios[] = {
        {"bought call", kRise, 0, nullptr},  // "Купить КОЛЛ": a sloped curve
        // "Купить Кондор КОЛЛ": on so wide a grid its profit is flat but for rounding, which the
        // chart's scale spreads over the whole plot, the most pixels a curve can touch.
        {"condor", kSideways, 2, nullptr},
        {"flat condor", kSideways, 3, "1"},  // "Купить Кондор ПУТ" at strike 1: worthless
    };
    QWidget owner;
    owner.resize(240, 268);
    owner.show();
    for (const Scenario& scenario : scenarios) {
        setBenchParameters(strikes);
        Samples samples;
        setModalObserver([&](QDialog& frame) {
            WizardDriver driver(frame, scenario);
            driver.prepare();
            driver.run(runs, samples);
            frame.close();
        });
        openWizard(owner);
        report(scenario.name, strikes, samples);
    }
    setModalObserver({});
    return 0;
}
