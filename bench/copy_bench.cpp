// Speed of copying the results sheet's shown page on its real widgets, offscreen: Ctrl+C on the
// fair values and on the greeks of a grid of N strikes, and of it the table's text alone.
//
//   velmora_copy_bench [--strikes N] [--runs N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "bench_setup.h"
#include "gui/results/list_copy.h"
#include "gui/results/results_ids.h"
#include "gui/results/results_sheet.h"
#include "gui/widgets/dialog_builder.h"
#include "gui/widgets/modal_run.h"
#include "inputs/calc_params.h"
#include "widget_timing.h"

namespace {

using namespace velmora;
using bench::Clock;
using bench::median;
using bench::millisecondsSince;

// One entry per run goes into both vectors, so their medians describe the same runs. The unit
// count is overwritten each run and ends as the length of the last copied text, in UTF-16 units.
struct Samples {
    std::vector<double> copy, text;
    qsizetype units = 0;
};

// Times the whole key press, from event to filled clipboard, then builds the same table's text
// again by itself, so the second figure shows how much of the first is text building.
void timePage(ResultsSheet& sheet, int page, int runs, Samples& samples) {
    sheet.tabs().setCurrentIndex(page);
    // Handles the events left by the page switch now; otherwise the first timed key press could
    // pay for them.
    QCoreApplication::processEvents();
    auto& list = requireControl<QTableView>(*sheet.tabs().widget(page), results_ids::kList);
    list.setFocus();
    for (int i = 0; i < runs; ++i) {
        // Emptied before each run, so that text left by the previous run cannot pass the length
        // check below if the key press copies nothing.
        QGuiApplication::clipboard()->clear();
        const Clock::time_point start = Clock::now();
        QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
        samples.copy.push_back(millisecondsSince(start));
        samples.units = QGuiApplication::clipboard()->text().size();
        const Clock::time_point text = Clock::now();
        const QString table = tableText(*list.model());
        samples.text.push_back(millisecondsSince(text));
        // Compares lengths only, which is enough to catch a copy of a part of the table or none.
        if (table.size() != samples.units) {
            std::fprintf(stderr, "Ctrl+C did not copy the whole table\n");
            std::exit(1);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Options options = bench::readOptions(argc, argv);
    const std::int32_t strikes = options.strikes;
    const int runs = options.runs;
    QApplication app(argc, argv);
    bench::failOnMessages();
    setBenchParameters(strikes);
    Samples fair;
    Samples greeks;
    // Runs while the sheet is open modally inside openResultsSheet. The cast relies on the results
    // sheet being the one dialog opened while this observer is set.
    setModalObserver([&](QDialog& dialog) {
        auto& sheet = static_cast<ResultsSheet&>(dialog);
        sheet.activateWindow();
        if (!QTest::qWaitForWindowActive(&sheet)) {
            std::fprintf(stderr, "the window did not become active\n");
            std::exit(1);
        }
        timePage(sheet, 0, runs, fair);
        timePage(sheet, 1, runs, greeks);
        // Ends the modal run, so that openResultsSheet returns and the medians can be printed.
        sheet.close();
    });
    QWidget owner;
    owner.resize(240, 268);
    owner.show();
    openResultsSheet(owner);
    setModalObserver({});
    std::printf(
        "results sheet, %d strikes (medians, ms):\n"
        "  fair values: Ctrl+C %8.2f   of it the table's text %8.2f   (%lld units)\n"
        "  greeks:      Ctrl+C %8.2f   of it the table's text %8.2f   (%lld units)\n",
        strikes, median(fair.copy), median(fair.text), static_cast<long long>(fair.units),
        median(greeks.copy), median(greeks.text), static_cast<long long>(greeks.units));
    return 0;
}
