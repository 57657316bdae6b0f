/*
 * Puts the inputs of a run at the head of its output, first as lines for a reader and then as one
 * record of named fields. Both halves go to the same RecordWriter on every call, and its format
 * settles what appears. The values come from one RunInputs, so the lines and the record agree. A
 * field given two names is called by the first in JSON and by the second in CSV, and an empty name
 * keeps it out of that format.
 */
#include "cli/inputs_output.h"

#include "cli/model_text.h"
#include "cli/output_text.h"
#include "inputs/calc_params.h"
#include "platform/shortest_double.h"
#include "platform/utf8.h"
#include "platform/words.h"
#include "pricing/day_count.h"

namespace velmora::cli {

void writeInputs(RecordWriter& out, const RunInputs& inputs, const SYSTEMTIME* calcDate,
                 PricingModel model) {
    const CalcParams& p = inputs.params();
    const ExpiryEntry& expiry = inputs.expiry();
    out.line(sayUtf8("Cli", "Цена: ") + integerText(p.price) + "  Rf: " + shortestDouble(p.rate) +
             sayUtf8("Cli", "  Волатил.: ") + shortestDouble(p.volatility) +
             sayUtf8("Cli", "  Шаг: ") + integerText(p.strikeStep) + sayUtf8("Cli", "  Кол-во: ") +
             integerText(p.strikeCount));
    // The days run from the inputs' own moment to the expiry date. substr(11) drops the date and
    // the 'T' of "2027-03-12T09:30" and leaves "09:30", which holds as long as the year has four
    // digits.
    out.line(sayUtf8("Cli", "Дата истечения: ") + utf8(expiryText(expiry)) + " (" +
             dateText(expiry.date) + sayUtf8("Cli", ", дней: ") +
             integerText(daysBetween(expiry.date, inputs.now())) + sayUtf8("Cli", ")  Сегодня: ") +
             dateText(inputs.now()) + ' ' + dateTimeText(inputs.now()).substr(11));
    if (model != PricingModel::black) {
        out.line(sayUtf8("Cli", "Модель: ") + std::string(modelTitle(model)));
    }

    out.beginRecord({"inputs", "input"});
    out.field("price", Value::integer(p.price));
    out.field("rate", Value::number(p.rate));
    out.field("volatility", Value::number(p.volatility));
    out.field("strike_step", Value::integer(p.strikeStep));
    out.field("strike_count", Value::integer(p.strikeCount));
    out.field("expiry", Value::text(utf8(expiry.label)));
    out.field("expiry_date", Value::text(dateText(expiry.date)));
    out.field("today", Value::text(dateTimeText(inputs.now())));
    out.field("years_to_expiry", Value::number(p.yearsToExpiry));
    out.field({"lowest_strike", ""}, Value::integer(lowestStrike(p)));
    if (model != PricingModel::black) {
        out.field("model", Value::text(std::string(modelName(model))));
    }
    if (calcDate != nullptr) {
        out.field({"", "calc_date"}, Value::text(dateTimeText(*calcDate)));
    }
    out.endRecord();
}

}  // namespace velmora::cli
