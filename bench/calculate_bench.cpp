// "Рассчитать опц.цены/греки" until the results sheet is on the screen, on the real widgets
// offscreen: the read of the parameters (and the settings it stores), the sheet's build and its
// first frame. Each press opens the sheet modally; it is closed again once its first frame is out.
//
//   velmora_calculate_bench [--runs N]
//
// Runs at 10 strikes and at 100000 (the largest count the parameters accept), with the
// settings in a temporary folder. The price changes by one between presses, so that each press
// stores a changed text, as after typing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "gui/app/first_frame.h"
#include "gui/app/parameters_ids.h"
#include "gui/app/parameters_page.h"
#include "gui/results/results_sheet.h"
#include "gui/widgets/dialog_builder.h"

namespace {

using namespace velmora;
using Clock = std::chrono::steady_clock;

// Closes each results sheet once its first frame is out, and notes when that was.
class SheetWatcher final : public QObject {
public:
    Clock::time_point shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* sheet = qobject_cast<ResultsSheet*>(watched);
        if (sheet != nullptr && event->type() == QEvent::Show) {
            afterFirstFrame(*sheet, [this, sheet] {
                shown = Clock::now();
                sheet->reject();
            });
        }
        return false;
    }
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double calculateToSheet(ParametersPage& page, SheetWatcher& watcher, int price, const char* count,
                        int runs) {
    auto& priceEdit = requireControl<QLineEdit>(page, parameters_ids::kPriceEdit);
    requireControl<QLineEdit>(page, parameters_ids::kStrikeStepEdit).setText("1000");
    requireControl<QLineEdit>(page, parameters_ids::kStrikeCountEdit).setText(count);
    auto& calculate = requireControl<QPushButton>(page, parameters_ids::kCalculateButton);
    std::vector<double> times;
    for (int run = 0; run < runs + 2; ++run) {
        priceEdit.setText(QString::number(price + run % 2));
        const Clock::time_point start = Clock::now();
        calculate.click();  // returns when the sheet has been closed
        if (run >= 2) {
            times.push_back(
                std::chrono::duration<double, std::milli>(watcher.shown - start).count());
        }
    }
    return median(times);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 30;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0) {
            runs = std::max(1, std::atoi(argv[i + 1]));
        }
    }
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication app(argc, argv);
    SheetWatcher watcher;
    app.installEventFilter(&watcher);
    ParametersPage page;
    page.show();
    for (const auto& [price, count] : {std::pair{14300, "10"}, std::pair{2000000000, "100000"}}) {
        std::printf("Calculate to the sheet shown, %6s strikes: %6.2f ms (median of %d)\n", count,
                    calculateToSheet(page, watcher, price, count, runs), runs);
    }
    return 0;
}
