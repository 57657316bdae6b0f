// The chart kept as an image gives the pixels of drawing the chart on the page afresh.
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include "chart/payoff_chart.h"
#include "gui/widgets/dialog_font.h"
#include "gui/widgets/qt_canvas.h"
#include "gui/wizard/chart_surface.h"
#include "strategy/builders.h"
#include "strategy/combination.h"
#include "strategy/payoff_curve.h"
#include "support/default_params.h"
#include "support/gui_fixture.h"

namespace velmora {
namespace {

constexpr PixelRect kPreviewRect{65, 145, 236, 230};
constexpr PixelRect kFullChartRect{2, 2, 238, 190};

// The plain way: the chart drawn on the page in every paint, from its points.
class DirectDraw final : public QObject {
public:
    DirectDraw(QWidget& page, const PayoffChart& chart) : QObject(&page), chart_(chart) {
        page.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) {
            return false;
        }
        QPainter painter(static_cast<QWidget*>(watched));
        QtCanvas canvas(painter);
        chart_.draw(canvas);
        return true;
    }

private:
    const PayoffChart& chart_;
};

// A page as the wizard makes it: the frame's client area, the page's font, its own background.
void makePage(QWidget& page) {
    page.resize(240, 268);
    page.setFont(dialogFont(DialogFont{u"Courier New", 8}));
    page.setAutoFillBackground(true);
}

class ChartSurfaceTest : public test::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        test::useDefaultParameters();
        makePage(kept);
        makePage(plain);
    }

    // The page with the kept image, and the same chart drawn afresh on a page of its own.
    QImage keptImage() { return kept.grab().toImage(); }
    QImage freshImage() { return plain.grab().toImage(); }

    QWidget kept;
    QWidget plain;
};

TEST_F(ChartSurfaceTest, TheKeptImageIsTheChartDrawnAfresh) {
    for (const PixelRect& rect : {kPreviewRect, kFullChartRect}) {
        PayoffChart chart;
        auto* surface = new ChartSurface(&kept, chart, rect);
        auto* direct = new DirectDraw(plain, chart);
        for (std::int32_t index = 0; index <= 13; ++index) {
            for (const bool isSold : {false, true}) {
                SCOPED_TRACE(testing::Message() << "strategy " << index << (isSold ? " sold" : "")
                                                << ", chart at " << rect.left << "," << rect.top);
                ASSERT_TRUE(buildStrategy(index, isSold));
                theCombination.calcDate = test::dateTime(2006, 5, 13);
                buildCurve(theCombination);  // before the expiry, as page 4 draws it
                surface->layout();
                const QImage fresh = freshImage();
                EXPECT_EQ(keptImage(), fresh) << "drawn into the image";
                EXPECT_EQ(keptImage(), fresh) << "the image reused";
            }
        }
        delete surface;
        delete direct;
    }
}

TEST_F(ChartSurfaceTest, TheImageIsKeptUntilTheNextLayoutOrANewSize) {
    PayoffChart chart;
    ChartSurface surface(&kept, chart, kFullChartRect);
    DirectDraw direct(plain, chart);
    ASSERT_TRUE(buildStrategy(2, false));
    surface.layout();
    const QImage atExpiry = keptImage();
    ASSERT_EQ(atExpiry, freshImage());

    // A curve rebuilt without a new layout: the page keeps showing what the last layout drew.
    theCombination.calcDate = test::dateTime(2006, 3, 15);
    buildCurve(theCombination);
    ASSERT_NE(freshImage(), atExpiry);
    EXPECT_EQ(keptImage(), atExpiry);

    surface.layout();
    EXPECT_EQ(keptImage(), freshImage());
    EXPECT_NE(keptImage(), atExpiry);

    kept.resize(300, 320);
    plain.resize(300, 320);
    EXPECT_EQ(keptImage(), freshImage()) << "a new size draws the image again";
}

// At any number of device pixels per logical pixel, the image over a background gives the pixels
// of the chart drawn directly on it.
TEST_F(ChartSurfaceTest, TheImageMatchesADirectDrawAtAnyPixelRatio) {
    ASSERT_TRUE(buildStrategy(8, false));
    PayoffChart chart;
    QtTextMeasurer measurer(kept.font());
    chart.layoutCombination(measurer, theCombination, 2, 2, 238, 190);
    for (const qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE(ratio);
        QImage direct((QSizeF(240, 268) * ratio).toSize(), QImage::Format_RGB32);
        direct.setDevicePixelRatio(ratio);
        direct.fill(QColor(236, 233, 216));
        QImage composed = direct;
        {
            QPainter painter(&direct);
            painter.setFont(kept.font());
            QtCanvas canvas(painter);
            chart.draw(canvas);
        }
        {
            QPainter painter(&composed);
            painter.drawImage(QPoint(0, 0),
                              drawChartImage(chart, QSize(240, 268), ratio, kept.font()));
        }
        EXPECT_EQ(composed, direct);
    }
}

}  // namespace
}  // namespace velmora
