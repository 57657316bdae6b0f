/*
 * Fills the page's controls from the stored settings and, when an action is pressed, reads them
 * back into the calculation parameters before a window opens. Values travel as text: from the
 * settings to the edits on construction, from the edits to readCalcParams on a click. The expiry
 * list mirrors the shared expiry calendar entry for entry, so a list index is also a calendar
 * index; the calendar is therefore built before the list is filled.
 */
#include "gui/app/parameters_page.h"

#include <array>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "gui/app/parameters_ids.h"
#include "gui/app/resources/dialog_templates.h"
#include "gui/results/results_sheet.h"
#include "gui/widgets/combo_select.h"
#include "gui/widgets/dialog_builder.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/up_down.h"
#include "inputs/calc_params.h"
#include "inputs/expiry_calendar.h"
#include "inputs/input_messages.h"
#include "inputs/settings_store.h"
#include "platform/clock.h"
#include "platform/language.h"
#include "platform/words.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

using namespace parameters_ids;

// Ties an edit to its setting and to the default text handed to readSetting. The views own
// nothing, so they must point at text that outlives the table.
struct Field {
    int id;
    std::u16string_view setting;
    std::u16string_view defaultText;
};

// In the order of loading.
constexpr std::array<Field, 5> kFields = {{
    {kPriceEdit, kSettingPrice, kDefaultPrice},
    {kRateEdit, kSettingRate, kDefaultRate},
    {kVolatilityEdit, kSettingVolatility, kDefaultVolatility},
    {kStrikeStepEdit, kSettingStrikeStep, kDefaultStrikeStep},
    {kStrikeCountEdit, kSettingStrikeCount, kDefaultStrikeCount},
}};

// There is no default case, so a compiler that checks enum switches can point out a new
// ParamsField value. readParameters returns on none before it calls this.
int failedFieldEdit(ParamsField field) {
    switch (field) {
        case ParamsField::rate: return kRateEdit;
        case ParamsField::volatility: return kVolatilityEdit;
        case ParamsField::strikeStep: return kStrikeStepEdit;
        case ParamsField::strikeCount: return kStrikeCountEdit;
        case ParamsField::none: break;
    }
    return kNoControlId;
}

}  // namespace

ParametersPage::ParametersPage(QWidget* parent) : QWidget(parent) {
    buildDialog(*this, kParametersTemplate);
    {
        const SettingsBatch settings;  // the six reads from one reading of the file
        loadFields();
        requireControl<UpDownControl>(*this, kStrikeCountSpin).setRange(1, 50);
        fillExpiryList();
    }
    connect(&requireControl<QPushButton>(*this, kCalculateButton), &QPushButton::clicked, this,
            [this] { runAction([](QWidget& page) { openResultsSheet(page); }); });
    // openWizard_ is read at the click, not at the connection, so an opener set or replaced after
    // construction is the one that runs.
    connect(&requireControl<QPushButton>(*this, kWizardButton), &QPushButton::clicked, this,
            [this] { runAction(openWizard_); });
}

void ParametersPage::loadFields() {
    for (const Field& field : kFields) {
        auto& edit = requireControl<QLineEdit>(*this, field.id);
        edit.setText(toQString(readSetting(field.setting, field.defaultText)));
        // setText leaves the cursor at the end; position 0 keeps the start of a long value in
        // sight.
        edit.setCursorPosition(0);
    }
}

// The labels in calendar order; then the stored label is looked for as CB_SELECTSTRING does from
// entry 0, and the first entry is taken when it is not offered.
void ParametersPage::fillExpiryList() {
    auto& list = requireControl<QComboBox>(*this, kExpiryList);
    buildExpiryCalendar(localNow());
    for (const ExpiryEntry& entry : expiryCalendar()) {
        list.addItem(toQString(expiryText(entry)));
    }
    // A combo box selects its first item as soon as it gets one; clearing that leaves the choice
    // to the search below.
    list.setCurrentIndex(-1);
    // The stored label is the Russian one; it is found among the labels as shown.
    QString stored = toQString(readSetting(kSettingExpiry, u""));
    for (const ExpiryEntry& entry : expiryCalendar()) {
        if (toQString(entry.label) == stored) {
            stored = toQString(expiryText(entry));
        }
    }
    if (selectString(list, 0, stored) < 0) {
        list.setCurrentIndex(0);
    }
}

// The chosen entry's label as stored and compared: the Russian one, whatever the list shows (in
// a Russian run the list's text itself).
std::u16string ParametersPage::chosenExpiryLabel() const {
    const auto& list = requireControl<QComboBox>(*this, kExpiryList);
    const int position = list.currentIndex();
    // The English list shows other texts than the stored labels, so the label is taken by index.
    // With nothing selected the index is -1, and the list's own text is used.
    if (language() == Language::english && position >= 0 &&
        static_cast<std::size_t>(position) < expiryCalendar().size()) {
        return expiryCalendar()[static_cast<std::size_t>(position)].label;
    }
    return readControlText(list.currentText());
}

// Hands the texts over without checking them and leaves the calculation parameters alone. Their
// order must match the members of PositionInputs.
PositionInputs ParametersPage::positionInputs() const {
    const auto text = [this](int id) {
        return readControlText(requireControl<QLineEdit>(*this, id).text());
    };
    return {text(kPriceEdit), text(kRateEdit), text(kVolatilityEdit), chosenExpiryLabel()};
}

bool ParametersPage::readParameters() {
    const auto text = [this](int id) {
        return readControlText(requireControl<QLineEdit>(*this, id).text());
    };
    const auto& list = requireControl<QComboBox>(*this, kExpiryList);
    const ExpiryCalendar& calendar = expiryCalendar();
    const int position = list.currentIndex();
    ExpiryEntry chosen;
    // An index outside the calendar falls back to entry 0: with 12 entries, 3 gives entry 3, while
    // -1 (nothing selected) gives entry 0.
    chosen.date = calendar[position >= 0 && static_cast<std::size_t>(position) < calendar.size()
                               ? static_cast<std::size_t>(position)
                               : 0]
                      .date;
    chosen.label = chosenExpiryLabel();

    const ParamsField failed =
        readCalcParams(text(kPriceEdit), text(kRateEdit), text(kVolatilityEdit),
                       text(kStrikeStepEdit), text(kStrikeCountEdit), chosen, localNow());
    if (failed == ParamsField::none) {
        return true;
    }
    // The focus moves before the box is shown, so the field to correct already holds it when the
    // user returns to the page.
    requireControl<QWidget>(*this, failedFieldEdit(failed)).setFocus(Qt::OtherFocusReason);
    showMessageBox(this, toQString(say(kBadParametersText)), toQString(say(kErrorCaption)));
    return false;
}

// The read comes first in the condition: without an opener the parameters are still read and a bad
// field is still reported.
void ParametersPage::runAction(const Opener& opener) {
    if (readParameters() && opener) {
        opener(*this);
    }
}

}  // namespace velmora
