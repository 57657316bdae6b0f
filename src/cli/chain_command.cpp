#include "cli/chain_command.h"

#include <cmath>
#include <optional>
#include <vector>

#include "cli/chain_output.h"
#include "cli/exit_codes.h"
#include "cli/model_text.h"
#include "cli/output_text.h"
#include "cli/run_inputs.h"
#include "market/chain_figures.h"
#include "market/chain_reader.h"
#include "platform/utf8.h"
#include "platform/words.h"
#include "position/atomic_file.h"
#include "position/work_bound.h"

namespace velmora::cli {
namespace {

// The reader's messages shown at most, besides the file's own reasons for reading nothing.
constexpr std::size_t kShownMessages = 10;

void writeLine(std::ostream& err, const std::string& path, const std::string& message) {
    err << "velmora: " << printableText(path) << ": " << printableText(message) << '\n';
}

}  // namespace

// The first kShownMessages of the rows' messages and the notes, in the reader's order, a count
// of the rest, and last every reason why the file was not read, so that it ends the list.
void writeChainMessages(std::ostream& err, const std::string& path,
                        const std::vector<ChainMessage>& messages) {
    std::size_t others = 0;
    for (const ChainMessage& m : messages) {
        if (!isFileReason(m.issue) && others++ < kShownMessages) {
            writeLine(err, path, utf8(m.text));
        }
    }
    if (others > kShownMessages) {
        writeLine(err, path,
                  fill(sayUtf8("Cli", "ещё сообщений: %1"),
                       {integerText(static_cast<std::int64_t>(others - kShownMessages))}));
    }
    for (const ChainMessage& m : messages) {
        if (isFileReason(m.issue)) {
            writeLine(err, path, utf8(m.text));
        }
    }
}

namespace {

// The model's prices that one quote costs, about: the search of its implied volatility (some 15)
// and its delta (under the tree seven trees, its greeks being differences of its price).
// Measured on five expiries of 200 strikes under the tree: 2.5 ms a quote, 23 trees.
constexpr double kPricesPerQuote = 25.0;

}  // namespace

std::optional<std::string> chainWorkProblem(const Chain& chain, const ValuationTerms& terms) {
    std::size_t quotes = 0;
    for (const ChainExpiry& expiry : chain.expiries) {
        quotes += expiry.quotes.size();
    }
    const PricingModel model = styleModel(terms);
    const double most = std::floor(kMaxRequestWork / (kPricesPerQuote * optionWork(model)));
    if (static_cast<double>(quotes) <= most) {
        return std::nullopt;
    }
    const std::string name(modelName(model));
    return fill(
        sayUtf8("Cli", "--model %1: котировок: %2, а для модели %1 — не больше %3 за один запрос"),
        {name, integerText(static_cast<std::int64_t>(quotes)),
         integerText(static_cast<std::int64_t>(most))});
}

namespace {

int badInput(std::ostream& err, const std::string& message) {
    err << "velmora: " << message << '\n';
    return kBadInput;
}

}  // namespace

int runChain(const ChainRequest& request, std::ostream& out, std::ostream& err) {
    ChainReadOptions options;
    ValuationTerms& terms = options.terms;
    terms.model = request.model;
    terms.style = request.style;
    std::u16string error;
    if (!fixNow(request.today, terms.now, error) || !readRunRate(request.rate, terms.rate, error)) {
        return badInput(err, utf8(error));
    }
    if (request.columns) {
        MappingRead mapping = readColumnMapping(utf8(*request.columns));
        if (!mapping.mapping) {
            return badInput(err, printableText(utf8(mapping.error)));  // it names --columns
        }
        options.columns = std::move(*mapping.mapping);
    }
    std::string bytes;
    std::u16string message;
    if (!readWholeFile(request.path, options.maxBytes, bytes, message)) {
        writeLine(err, request.path, utf8(message));
        return kBadInput;
    }
    ChainReadResult read = readChain(bytes, options);
    writeChainMessages(err, request.path, read.messages);
    if (!read.chain) {
        return kBadInput;
    }
    if (const std::optional<std::string> problem = chainWorkProblem(*read.chain, terms)) {
        return badInput(err, *problem);
    }
    std::vector<ExpiryFigures> figures = chainFigures(*read.chain, terms, request.fit);
    const ChainReport report{request.path, terms, request.fit, std::move(read), std::move(figures)};
    writeChain(out, request.format, report);
    return kDone;
}

}  // namespace velmora::cli
