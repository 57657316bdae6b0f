#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "market/chain_columns.h"

class QWidget;

namespace velmora {

// The header row of a chain file: its names as the file writes them (UTF-8), split at the
// separator the reader would use; empty for a file without one.
std::vector<std::string> chainHeader(std::string_view bytes);

// The mapping a user gave a header whose names are not recognised, kept in the settings under a
// key of the window's own (Software\Bravel\Quadrel\ChainColumns), one value per header: the
// header's names make the value's name, so that another file of the same exchange's layout finds
// it. None when this header has none kept.
std::optional<ColumnMapping> keptMapping(const std::vector<std::string>& header);
void keepMapping(const std::vector<std::string>& header, const ColumnMapping& mapping);

// The mapping as the reader's text takes it: "expiry=Дата,type=Тип,strike=K"; empty for none.
// None when a name holds a ',' or a '=' that the text cannot carry.
std::optional<std::string> mappingText(const ColumnMapping& mapping);

// The small dialog that maps a header's names to the chain's columns: a list of the header's
// names beside each column, each starting at the name recognised for it (or none), the file's
// reason for asking above. The mapping chosen, or none when the user cancelled.
std::optional<ColumnMapping> askColumnMapping(QWidget* owner,
                                              const std::vector<std::string>& header,
                                              const QString& why);

}  // namespace velmora
