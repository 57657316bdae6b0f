/*
 * Keeps the tooltip of four price fields in step with their text. Both the text-change connection
 * and the event filter go through updateTip, which recomputes the tip from the field's current
 * text and its row number.
 */
#include "gui/wizard/volatility_tips.h"

#include <QEvent>
#include <QLineEdit>

#include "gui/widgets/dialog_builder.h"
#include "settings/qt_text.h"
#include "wizard/leg_editor.h"
#include "wizard/wizard_ids.h"

namespace velmora {
namespace {

void updateTip(QLineEdit& field, int row) {
    field.setToolTip(toQString(volatilityTipFor(row, readControlText(field.text()))));
}

// Brings a field's tooltip up to date just before Qt shows it.
class TipRefresher final : public QObject {
public:
    TipRefresher(QLineEdit& field, int row) : QObject(&field), field_(field), row_(row) {
        field.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &field_ && event->type() == QEvent::ToolTip) {
            updateTip(field_, row_);
        }
        // Returning false passes the event on to the field, which then shows the tip just set;
        // returning true would swallow it.
        return false;
    }

private:
    QLineEdit& field_;
    int row_;
};

}  // namespace

void attachVolatilityTips(QWidget& legEditorPage) {
    for (int row = 1; row <= 4; ++row) {
        auto& field = requireControl<QLineEdit>(legEditorPage, wizard_ids::kRowPrice[row - 1]);
        // The field is the refresher's QObject parent, so the two are deleted together.
        new TipRefresher(field, row);
        QObject::connect(&field, &QLineEdit::textChanged, &field,
                         [&field, row] { updateTip(field, row); });
    }
}

}  // namespace velmora
