/*
 * Assembles the wizard window and runs it modally. Wizard builds four page widgets from their
 * templates inside the frame, wraps each in a QtPageView and hands those views to the flow
 * functions through windows_, so that goNext and goBack work on views, not on widgets. Signals of
 * the controls are connected to functions that take the same views. Pages are numbered from 1, and
 * slot 0 of the arrays stays null.
 */
#include "gui/wizard/wizard_dialog.h"

#include <array>
#include <memory>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "chart/payoff_chart.h"
#include "gui/widgets/dialog_builder.h"
#include "gui/widgets/modal_run.h"
#include "gui/widgets/template_dialog.h"
#include "gui/widgets/up_down.h"
#include "gui/wizard/chart_menu.h"
#include "gui/wizard/chart_surface.h"
#include "gui/wizard/qt_page_view.h"
#include "gui/wizard/volatility_tips.h"
#include "gui/wizard/wizard_templates.h"
#include "wizard/chart_page.h"
#include "wizard/leg_editor.h"
#include "wizard/strategy_pages.h"
#include "wizard/wizard_flow.h"
#include "wizard/wizard_ids.h"

namespace velmora {
namespace {

using namespace wizard_ids;

constexpr PixelRect kPreviewRect{65, 145, 236, 230};
// The chart surface of page 4 and its menu are both given this rectangle, so they agree on where
// the chart lies.
constexpr PixelRect kFullChartRect{2, 2, 238, 190};

// The frame and its pages for one opening.
class Wizard {
public:
    Wizard(QWidget& owner, PositionOpener openAsPosition)
        : frame_(kWizardFrameTemplate, &owner),
          frameView_(&frame_),
          openAsPosition_(std::move(openAsPosition)) {
        coverWidget(frame_, owner);
        // The order matters: wirePages looks up controls that createPages builds, and windows_
        // must hold the views before startWizard uses it. The pointers in windows_ are borrowed;
        // views_ owns the objects.
        createPages();
        wirePages();
        windows_.frame = &frameView_;
        for (std::size_t i = 1; i <= 4; ++i) {
            windows_.pages[i] = views_[i].get();
        }
        connectButton(frame_, kNext, [this] { goNext(windows_); });
        connectButton(frame_, kBack, [this] { goBack(windows_); });
        startWizard(windows_);
    }

    void run() { runModal(frame_); }

private:
    template <typename Handler>
    static void connectButton(QWidget& window, int id, Handler handler) {
        QObject::connect(&requireControl<QPushButton>(window, id), &QPushButton::clicked, &window,
                         handler);
    }

    // The pages cover the frame's whole client area, hidden until shown; the frame's buttons
    // stay in front of them.
    void createPages() {
        const DialogTemplate* templates[] = {nullptr, &kOutlookTemplate, &kStrategyTemplate,
                                             &kLegEditorTemplate, &kChartPageTemplate};
        for (std::size_t i = 1; i <= 4; ++i) {
            // The frame is the Qt parent and deletes the pages, which is why pages_ holds plain
            // pointers.
            pages_[i] = new QWidget(&frame_);
            buildDialog(*pages_[i], *templates[i]);
            pages_[i]->setGeometry(frame_.contentsRect());
            pages_[i]->setAutoFillBackground(true);
            pages_[i]->hide();
        }
        // Qt stacks a newer sibling above older ones, so the pages just created would cover the
        // buttons without this.
        for (const int id : {kBack, kNext}) {
            requireControl<QPushButton>(frame_, id).raise();
        }
    }

    void wirePages() {
        // The surfaces come before the views because the redraw callbacks capture them. The tap
        // handler looks up views_[4] only when it runs, so it may be created before that view is.
        auto* preview = new ChartSurface(pages_[2], previewChart, kPreviewRect);
        auto* full = new ChartSurface(pages_[4], fullChart, kFullChartRect, [this](QPoint tap) {
            showReadout(*views_[4], fullChart, tap.x(), tap.y());
        });
        views_[1] = std::make_unique<QtPageView>(pages_[1]);
        views_[2] =
            std::make_unique<QtPageView>(pages_[2], &frame_, [preview] { preview->layout(); });
        views_[3] = std::make_unique<QtPageView>(pages_[3]);
        views_[4] = std::make_unique<QtPageView>(pages_[4], nullptr, [full] { full->layout(); });
        full->enableHoverReadout();
        // Must follow the creation of views_[4], which is dereferenced here.
        new ChartMenu(*pages_[4], *views_[4], *full, kFullChartRect, openAsPosition_);
        wireStrategyPage();
        wireLegEditor();
    }

    void wireStrategyPage() {
        QWidget& page = *pages_[2];
        QObject::connect(&requireControl<QListWidget>(page, kOfferList),
                         &QListWidget::currentRowChanged, &page,
                         [this] { buildSelectedOffer(*views_[2], frameView_); });
        for (const int id : {kShiftSpin, kWidthSpin}) {
            auto& spin = requireControl<UpDownControl>(page, id);
            // The range is set before the connection, so nothing it might emit reaches
            // stepSpinner, which receives the step and not a position.
            spin.setRange(1, 10);
            QObject::connect(&spin, &UpDownControl::stepped, &page,
                             [this, id](int delta) { stepSpinner(*views_[2], id, delta); });
        }
    }

    void wireLegEditor() {
        QWidget& page = *pages_[3];
        connectButton(page, kApplyStrikes, [this] { applyStrikes(*views_[3]); });
        connectButton(page, kApplyPrices, [this] { applyPrices(*views_[3]); });
        for (int row = 1; row <= 4; ++row) {
            // Only the user's typing marks a price as edited.
            QObject::connect(&requireControl<QLineEdit>(page, kRowPrice[row - 1]),
                             &QLineEdit::textEdited, &page, [row] { priceEdited(row); });
        }
        // The tips follow textChanged, which also fires for text set by code, whereas priceEdited
        // above hears typing alone.
        attachVolatilityTips(page);
    }

    // Declared first, so it is built before frameView_ points to it and destroyed after the views.
    TemplateDialog frame_;
    QtPageView frameView_;
    std::array<QWidget*, 5> pages_{};
    std::array<std::unique_ptr<QtPageView>, 5> views_;
    WizardWindows windows_;
    PositionOpener openAsPosition_;
};

}  // namespace

void openWizard(QWidget& owner, const PositionOpener& openAsPosition) {
    // Has to run before the constructor below, which already calls startWizard.
    beginWizard();
    Wizard wizard(owner, openAsPosition);
    wizard.run();
}

}  // namespace velmora
