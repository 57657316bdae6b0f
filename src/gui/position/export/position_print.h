#pragma once

#include <QPageSize>
#include <QString>

#include "chart/price_chart.h"
#include "platform/system_time.h"
#include "position/engine.h"

class QPrinter;
class QWidget;

namespace velmora {

// The printout of a position: on the first page a title with the file's name and the dates (the
// market's "now", the analysis date, the moment of printing), the chart across the page's width,
// the summary of the analysis at the analysis date as a list of names and values, and the legs
// with their values as a table; a legs table too long for the page goes on over the next pages,
// its header repeated on each. Every page carries its number ("Страница 1 из 2"). It is laid out
// for the printer's page and margins, in units of 1/96 inch and fonts of fixed sizes, so that A4
// and Letter, a printer and a PDF file give the same picture.

// Portrait on `pageSize`, with margins of 15 mm: the page the window's printouts start from.
void setUpPositionPage(QPrinter& printer, const QPageSize& pageSize);

// The position printed on `printer`, which must not be printing yet. `fileName` is the
// position's file (only its name is shown; empty for a position never saved), `date` the
// analysis date, `chart` the window's chart (its curves, markers and visible window; drawn anew
// for the page). False with a message for the user when the date is not a valuation date of the
// engine or the printer cannot print (a PDF file that cannot be written).
bool printPosition(QPrinter& printer, const QString& fileName, const PositionEngine& engine,
                   const SYSTEMTIME& date, const PriceChart& chart, QString& message);

// The print preview dialog over `parent`, showing the printout on the default printer's paper
// (portrait, 15 mm margins), from which the user changes the page and prints; returns when it is
// closed. It opens nine tenths of the screen high, the page fitted to its width. False with a
// message, and no dialog, when the date is not a valuation date.
bool showPositionPrintPreview(QWidget* parent, const QString& fileName,
                              const PositionEngine& engine, const SYSTEMTIME& date,
                              const PriceChart& chart, QString& message);

// The print dialog over `parent`, then the printout on the printer chosen there. False with an
// empty message when the user cancelled, false with a message when printing failed.
bool printPositionWithDialog(QWidget* parent, const QString& fileName, const PositionEngine& engine,
                             const SYSTEMTIME& date, const PriceChart& chart, QString& message);

}  // namespace velmora
