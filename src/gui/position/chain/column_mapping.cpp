/*
 * Lets the user say which column of a chain file holds what, and remembers the answer in the
 * registry for the next file with the same header. The header's names fill the dialog's lists and
 * also make the name of the registry value, so they must be taken from the file the same way each
 * time. An importer tries the kept mapping first, asks only when the names are still not
 * recognised, and keeps the answer once the file has been read with it. A mapping is stored as the
 * text of mappingText() and parsed back by readColumnMapping().
 */
#include "gui/position/chain/column_mapping.h"

#include <array>

#include <QComboBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include "gui/widgets/modal_run.h"
#include "inputs/settings_store.h"
#include "market/csv_records.h"
#include "market/utf8_text.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

constexpr std::u16string_view kMappingKeyPath = u"Software\\Bravel\\Quadrel\\ChainColumns";
// Ten names of a header as long as a file's would be, and the keys between them.
constexpr std::size_t kMappingBufferBytes = (4096 + 1) * 2;

// Sets the order of the dialog's rows and of the pairs in the kept text. Other arrays here are
// indexed by the enum's value, so the values must run from 0 to kChainColumnCount - 1. A column
// left out of this list would get neither a row nor a pair.
constexpr std::array<ChainColumn, kChainColumnCount> kColumns{
    ChainColumn::expiry, ChainColumn::type,        ChainColumn::strike,     ChainColumn::settlement,
    ChainColumn::bid,    ChainColumn::ask,         ChainColumn::volatility, ChainColumn::futures,
    ChainColumn::volume, ChainColumn::openInterest};

// The form layout makes the list in the same row the label's buddy, so the letter after & moves
// the focus to that list.
QString columnLabel(ChainColumn column) {
    switch (column) {
        case ChainColumn::expiry:
            return QCoreApplication::translate("PositionWindow", "&Экспирация:");
        case ChainColumn::type:
            return QCoreApplication::translate("PositionWindow", "&Тип (колл/пут):");
        case ChainColumn::strike: return QCoreApplication::translate("PositionWindow", "&Страйк:");
        case ChainColumn::settlement:
            return QCoreApplication::translate("PositionWindow", "&Расчётная цена:");
        case ChainColumn::bid:
            return QCoreApplication::translate("PositionWindow", "&Покупка (бид):");
        case ChainColumn::ask:
            return QCoreApplication::translate("PositionWindow", "П&родажа (аск):");
        case ChainColumn::volatility:
            return QCoreApplication::translate("PositionWindow", "&Волатильность:");
        case ChainColumn::futures:
            return QCoreApplication::translate("PositionWindow", "&Фьючерс:");
        case ChainColumn::volume: return QCoreApplication::translate("PositionWindow", "&Объём:");
        case ChainColumn::openInterest:
            return QCoreApplication::translate("PositionWindow", "О&ткрытый интерес:");
    }
    return {};
}

// The value's name of a header: a digest of its names, which may be any text of any length.
std::u16string mappingName(const std::vector<std::string>& header) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const std::string& name : header) {
        hash.addData(QByteArrayView(name.data(), static_cast<qsizetype>(name.size())));
        // Ends each name, so that the headers "ab", "c" and "a", "bc" do not give the same digest.
        // The order of the names counts too: the same names in another order are another header.
        hash.addData(QByteArrayView("\x1f", 1));
    }
    // 32 hex digits are the first 16 of the digest's 32 bytes. Changing this or the separator
    // would leave the mappings already kept unfound.
    return toU16(QString::fromLatin1(hash.result().toHex().left(32)));
}

}  // namespace

// The first record that is not blank is taken as the header, so empty lines above it do no harm.
std::vector<std::string> chainHeader(std::string_view bytes) {
    // A byte order mark left in place would become part of the first name, which would then be
    // neither recognised nor matched to its kept mapping.
    const std::string_view text = withoutByteOrderMark(bytes);
    CsvRecords records(text, detectSeparator(text));
    CsvRecord record;
    while (records.next(record)) {
        if (!record.blank()) {
            return record.fields;
        }
    }
    return {};
}

// Pairs come in the order of kColumns, not of the file: a type "Тип" and a strike "K" give
// "type=Тип,strike=K". Columns without a name are left out.
std::optional<std::string> mappingText(const ColumnMapping& mapping) {
    std::string text;
    for (const ChainColumn column : kColumns) {
        const std::optional<std::string>& name = mapping.headers[static_cast<std::size_t>(column)];
        if (!name) {
            continue;
        }
        // One such name refuses the whole mapping, since a text without that column would read
        // back as a different mapping.
        if (name->find_first_of(",=") != std::string::npos) {
            return std::nullopt;
        }
        text += (text.empty() ? "" : ",") + std::string(columnKey(column)) + "=" + *name;
    }
    return text;
}

std::optional<ColumnMapping> keptMapping(const std::vector<std::string>& header) {
    std::u16string text;
    readRegistryText(RegistryRoot::currentUser, kMappingKeyPath, mappingName(header), text,
                     kMappingBufferBytes, u"");
    // A value that is not there reads as the empty default. A mapping without any names is stored
    // as empty text too, so it also counts as none kept.
    if (text.empty()) {
        return std::nullopt;
    }
    return readColumnMapping(toQString(text).toStdString()).mapping;
}

// A mapping that cannot be written as text is passed over silently: it serves the present import,
// and whatever was kept for this header before stays.
void keepMapping(const std::vector<std::string>& header, const ColumnMapping& mapping) {
    if (const std::optional<std::string> text = mappingText(mapping)) {
        writeRegistryText(RegistryRoot::currentUser, kMappingKeyPath, mappingName(header),
                          toU16(QString::fromStdString(*text)));
    }
}

std::optional<ColumnMapping> askColumnMapping(QWidget* owner,
                                              const std::vector<std::string>& header,
                                              const QString& why) {
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("columnMappingDialog"));
    dialog.setWindowTitle(QCoreApplication::translate("PositionWindow", "Столбцы цепочки"));
    auto* form = new QFormLayout(&dialog);
    auto* reason =
        new QLabel(why + QCoreApplication::translate(
                             "PositionWindow", "\nУкажите, какой столбец файла что содержит."),
                   &dialog);
    reason->setObjectName(QStringLiteral("mappingReason"));
    reason->setWordWrap(true);
    form->addRow(reason);
    std::array<QComboBox*, kChainColumnCount> lists{};
    for (const ChainColumn column : kColumns) {
        auto* list = new QComboBox(&dialog);
        list->setObjectName(QStringLiteral("map_") +
                            QString::fromLatin1(columnKey(column).data(),
                                                static_cast<qsizetype>(columnKey(column).size())));
        // The dash takes index 0 and means no column, so header[i] stands at index i + 1. The
        // first item added to an empty list also becomes its current one.
        list->addItem(QStringLiteral("—"));
        for (std::size_t i = 0; i < header.size(); ++i) {
            list->addItem(QString::fromStdString(header[i]));
            // Index 0 means nothing is chosen yet, so when several names are recognised for a
            // column the leftmost one stays.
            if (list->currentIndex() == 0 &&
                recognisedColumn(foldedName(header[i])) == std::optional<ChainColumn>(column)) {
                list->setCurrentIndex(static_cast<int>(i) + 1);
            }
        }
        lists[static_cast<std::size_t>(column)] = list;
        form->addRow(columnLabel(column), list);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)
        ->setText(QCoreApplication::translate("PositionWindow", "Прочитать"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(QCoreApplication::translate("PositionWindow", "Отмена"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    // Cancel, Esc and closing the window all end here, with no mapping rather than an empty one.
    if (runModal(dialog) != QDialog::Accepted) {
        return std::nullopt;
    }
    ColumnMapping mapping;
    // Undoes the shift by one: index 3 is header[2]. Lists left at the dash leave their column
    // unset. Whether the columns chosen are enough is not decided here; the importer finds out by
    // reading the file again with them.
    for (const ChainColumn column : kColumns) {
        const int chosen = lists[static_cast<std::size_t>(column)]->currentIndex();
        if (chosen > 0) {
            mapping.headers[static_cast<std::size_t>(column)] =
                header[static_cast<std::size_t>(chosen - 1)];
        }
    }
    return mapping;
}

}  // namespace velmora
