/*
 * Runs the page where the calculation parameters are typed in. The constructor builds the controls
 * from a template, fills the edits from stored settings and the expiry list from a calendar built
 * for the current time, then wires the two buttons. A click on either one goes through the same
 * path: the controls' texts are read and checked together, and the opener behind the button runs
 * only when they pass. A failed check puts the focus on the field at fault, shows a message and
 * opens nothing.
 */
#include "app/parameters_page.h"

#include <array>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/resources/dialog_templates.h"
#include "inputs/calc_params.h"
#include "inputs/expiry_calendar.h"
#include "inputs/settings_store.h"
#include "platform/clock.h"
#include "platform/ui/combo_select.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/up_down.h"
#include "results/results_sheet.h"

namespace velmora {
namespace {

constexpr int kPriceEdit = 1001;
constexpr int kRateEdit = 1002;
constexpr int kExpiryList = 1003;
constexpr int kVolatilityEdit = 1004;
constexpr int kCalculateButton = 1005;
constexpr int kStrikeStepEdit = 1008;
constexpr int kStrikeCountEdit = 1009;
constexpr int kStrikeCountSpin = 1011;
constexpr int kWizardButton = 1017;

// Ties an edit to the setting it is loaded from; defaultText is the fallback handed to
// readSetting. The expiry list has no entry because its choices have to be built first.
struct Field {
    int id;
    std::u16string_view setting;
    std::u16string_view defaultText;
};

// In the order of loading.
constexpr std::array<Field, 5> kFields = {{
    {kPriceEdit, kSettingPrice, u"14300"},
    {kRateEdit, kSettingRate, u"0.07"},
    {kVolatilityEdit, kSettingVolatility, u"0.3"},
    {kStrikeStepEdit, kSettingStrikeStep, u"1000"},
    {kStrikeCountEdit, kSettingStrikeCount, u"10"},
}};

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

ParametersPage::ParametersPage(QWidget* parent)
    : QWidget(parent), openResults_([](QWidget& page) { openResultsSheet(page); }) {
    // Has to come first: the findControl calls below, in loadFields and in fillExpiryList look for
    // the controls created here.
    buildDialog(*this, kParametersTemplate);
    loadFields();
    if (auto* spin = findControl<UpDownControl>(*this, kStrikeCountSpin)) {
        spin->setRange(1, 50);
    }
    fillExpiryList();
    if (auto* button = findControl<QPushButton>(*this, kCalculateButton)) {
        connect(button, &QPushButton::clicked, this, [this] { runAction(openResults_); });
    }
    if (auto* button = findControl<QPushButton>(*this, kWizardButton)) {
        // The lambda reads openWizard_ at the click, not now, so an opener set after construction
        // is the one used.
        connect(button, &QPushButton::clicked, this, [this] { runAction(openWizard_); });
    }
}

void ParametersPage::loadFields() {
    for (const Field& field : kFields) {
        if (auto* edit = findControl<QLineEdit>(*this, field.id)) {
            edit->setText(toQString(readSetting(field.setting, field.defaultText)));
            // setText leaves the cursor at the end; moving it to 0 shows a long value from its
            // beginning.
            edit->setCursorPosition(0);
        }
    }
}

// The labels in calendar order; then the stored label is looked for as CB_SELECTSTRING does from
// entry 0, and the first entry is taken when it is not offered.
void ParametersPage::fillExpiryList() {
    auto* list = findControl<QComboBox>(*this, kExpiryList);
    // Built before the null check because readParameters indexes the calendar even when there is
    // no list.
    buildExpiryCalendar(localNow());
    if (list == nullptr) {
        return;
    }
    for (const ExpiryEntry& entry : expiryCalendar()) {
        list->addItem(toQString(entry.label));
    }
    // Adding the first item to an empty combo box selects it, so the selection is cleared before
    // the stored label is looked for.
    list->setCurrentIndex(-1);
    const QString stored = toQString(readSetting(kSettingExpiry, u""));
    if (selectString(*list, 0, stored) < 0) {
        list->setCurrentIndex(0);
    }
}

bool ParametersPage::readParameters() {
    const auto text = [this](int id) {
        const auto* edit = findControl<QLineEdit>(*this, id);
        return edit != nullptr ? readControlText(edit->text()) : std::u16string();
    };
    const auto* list = findControl<QComboBox>(*this, kExpiryList);
    const int position = list != nullptr ? list->currentIndex() : -1;
    ExpiryEntry chosen;
    // No selection (-1) or a position above 4 falls back to entry 0; position 3 takes entry 3. The
    // calendar dates from the page's construction, while the time passed below is read afresh.
    chosen.date =
        expiryCalendar()[position >= 0 && position < 5 ? static_cast<std::size_t>(position) : 0]
            .date;
    chosen.label = list != nullptr ? readControlText(list->currentText()) : std::u16string();

    const ParamsField failed =
        readCalcParams(text(kPriceEdit), text(kRateEdit), text(kVolatilityEdit),
                       text(kStrikeStepEdit), text(kStrikeCountEdit), chosen, localNow());
    if (failed == ParamsField::none) {
        return true;
    }
    if (QWidget* edit = findControl(*this, failedFieldEdit(failed))) {
        edit->setFocus(Qt::OtherFocusReason);
    }
    showMessageBox(this, QStringLiteral("Неправильно заданы параметры!"), QStringLiteral("Ошибка"));
    return false;
}

// The parameters are read before the opener is tested, so a bad field is reported even when no
// opener is set.
void ParametersPage::runAction(const Opener& opener) {
    if (readParameters() && opener) {
        opener(*this);
    }
}

}  // namespace velmora
