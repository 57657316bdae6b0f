/*
 * Maps the enum values of the chain command to text, with no state and no calls between the
 * functions. One group gives fixed English names as views of literals for the data formats; the
 * other gives translated strings for the table and its legend. Most of the switches have no
 * default label, and what they do not return falls through to a last return. A compiler that warns
 * about unhandled enumerators can thus point at a newly added one, while a value outside the enum
 * still gets an answer.
 */
#include "cli/chain_text.h"

#include "platform/words.h"

namespace velmora::cli {

// Whatever is not margined is named premium, so a third style would need its own branch here.
// These are also the words that --style accepts, and the two must change together.
std::string_view styleName(OptionStyle style) {
    return style == OptionStyle::margined ? "margined" : "premium";
}

// The same words as --fit accepts; whatever is not points is named svi.
std::string_view fitName(FitKind fit) {
    return fit == FitKind::points ? "points" : "svi";
}

std::string_view smileKindName(SmileKind kind) {
    switch (kind) {
        case SmileKind::svi: return "svi";
        case SmileKind::points: return "points";
        // A flat smile leaves the switch for the last return, which also serves values outside the
        // enum. It is a name that fitName never gives.
        case SmileKind::flat: break;
    }
    return "flat";
}

std::string styleTitle(OptionStyle style) {
    return style == OptionStyle::margined
               ? sayUtf8("Cli", "маржируемые (без дисконтирования и досрочного исполнения)")
               : sayUtf8("Cli", "премия при сделке");
}

std::string fitTitle(FitKind fit) {
    // Only the points title is translated; "SVI" is the same in each language.
    return fit == FitKind::points ? sayUtf8("Cli", "через точки") : "SVI";
}

std::string_view priceSourceName(PriceSource source) {
    switch (source) {
        case PriceSource::mid: return "mid";
        case PriceSource::settlement: return "settlement";
        case PriceSource::fileVolatility: return "file_volatility";
        // Crossed is a source of its own, told apart from none, though writeVolatility gives a
        // price for neither.
        case PriceSource::crossed: return "crossed";
        case PriceSource::none: break;
    }
    return "none";
}

std::string_view noVolatilityName(NoPointReason why) {
    switch (why) {
        // There is no name for none: the result is empty, and callers ask only for a quote without
        // a volatility.
        case NoPointReason::none: break;
        case NoPointReason::belowFloor: return "below_floor";
        case NoPointReason::aboveBound: return "above_bound";
        case NoPointReason::noPrice: return "no_price";
        case NoPointReason::bidAboveAsk: return "bid_above_ask";
        case NoPointReason::notPositive: return "not_positive";
        case NoPointReason::noTimeLeft: return "no_time_left";
        case NoPointReason::badInput: return "bad_input";
    }
    return "";
}

// Kept short because it stands in the volatility column in place of a number. The legend repeats
// the tag before the words of noVolatilityWords, so a new reason needs a case in both functions:
// "≤ внутр." in a cell is found again at the start of its legend line.
std::string noVolatilityTag(NoPointReason why) {
    switch (why) {
        case NoPointReason::none: break;
        case NoPointReason::belowFloor: return sayUtf8("Cli", "≤ внутр.");
        case NoPointReason::aboveBound: return sayUtf8("Cli", "≥ предела");
        case NoPointReason::noPrice: return sayUtf8("Cli", "нет цены");
        case NoPointReason::bidAboveAsk: return sayUtf8("Cli", "пок>прод");
        case NoPointReason::notPositive: return sayUtf8("Cli", "IV файла 0");
        case NoPointReason::noTimeLeft: return sayUtf8("Cli", "нет срока");
        case NoPointReason::badInput: return sayUtf8("Cli", "не число");
    }
    return "";
}

std::string noVolatilityWords(NoPointReason why) {
    switch (why) {
        case NoPointReason::none: break;
        case NoPointReason::belowFloor:
            return sayUtf8("Cli", "цена не выше стоимости при нулевой волатильности (внутренней)");
        case NoPointReason::aboveBound:
            return sayUtf8("Cli", "цена не ниже стоимости при неограниченной волатильности");
        case NoPointReason::noPrice:
            return sayUtf8("Cli", "ни покупки с продажей, ни расчетной цены, ни IV файла");
        case NoPointReason::bidAboveAsk: return sayUtf8("Cli", "покупка выше продажи");
        case NoPointReason::notPositive: return sayUtf8("Cli", "волатильность файла 0");
        case NoPointReason::noTimeLeft: return sayUtf8("Cli", "до экспирации не осталось времени");
        case NoPointReason::badInput:
            return sayUtf8("Cli", "фьючерс, страйк или цена - не положительное число");
    }
    return "";
}

// Each listed issue returns from its case, so the empty name is left for a value outside the list.
// The name not_positive also appears in noVolatilityName, where it belongs to another enum.
std::string_view issueName(ChainIssue issue) {
    switch (issue) {
        case ChainIssue::tooLarge: return "too_large";
        case ChainIssue::tooManyRows: return "too_many_rows";
        case ChainIssue::noHeader: return "no_header";
        case ChainIssue::missingColumn: return "missing_column";
        case ChainIssue::mappedColumnAbsent: return "mapped_column_absent";
        case ChainIssue::noPriceColumn: return "no_price_column";
        case ChainIssue::noUsableRow: return "no_usable_row";
        case ChainIssue::emptyField: return "empty_field";
        case ChainIssue::badDate: return "bad_date";
        case ChainIssue::badType: return "bad_type";
        case ChainIssue::badNumber: return "bad_number";
        case ChainIssue::notPositive: return "not_positive";
        case ChainIssue::negative: return "negative";
        case ChainIssue::expiryNotAhead: return "expiry_not_ahead";
        case ChainIssue::repeated: return "repeated";
        case ChainIssue::noFuturesPrice: return "no_futures_price";
        case ChainIssue::sameColumnTwice: return "same_column_twice";
        case ChainIssue::futuresFromParity: return "futures_from_parity";
        case ChainIssue::futuresDiffer: return "futures_differ";
        case ChainIssue::percentVolatility: return "percent_volatility";
    }
    return "";
}

}  // namespace velmora::cli
