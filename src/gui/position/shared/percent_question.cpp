/*
 * Spots percentages of an unlikely size and asks the user about them. The test and the question
 * are separate, so a caller can run isUnusualPercent first and open the box only when it returns
 * true.
 */
#include "gui/position/shared/percent_question.h"

#include <QCoreApplication>
#include <cmath>

#include <QMessageBox>
#include <QPushButton>

#include "gui/widgets/modal_run.h"

namespace velmora {

// The value is a fraction but the limits are percents, hence the factor of 100. The sign is
// ignored and both limits count as usual. For a rate, 0.0007 is 0.07 %, below 0.25, and so
// unusual; 0.07 is 7 % and passes.
bool isUnusualPercent(double fraction, UsualPercents usual) {
    const double percent = std::fabs(fraction) * 100.0;
    return percent != 0.0 && (percent < usual.least || percent > usual.most);
}

bool takeUnusualPercent(QWidget* parent, const QString& field, const QString& typed) {
    const QString value = typed.trimmed() + QStringLiteral(" %");
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("unusualPercent"));
    box.setWindowTitle(QStringLiteral("Velmora"));
    box.setIcon(QMessageBox::Question);
    box.setText(QCoreApplication::translate("PositionWindow", "%1: %2 — так и задумано?")
                    .arg(field, value));
    box.setInformativeText(QCoreApplication::translate(
        "PositionWindow",
        "Ставка и волатильности вводятся в процентах: 7 % — это «7», а не «0.07». Значение "
        "сильно отличается от обычного — возможно, ошибка в десять или сто раз."));
    QPushButton* keep =
        box.addButton(QCoreApplication::translate("PositionWindow", "&Оставить %1").arg(value),
                      QMessageBox::AcceptRole);
    keep->setObjectName(QStringLiteral("keep"));
    QPushButton* correct = box.addButton(
        QCoreApplication::translate("PositionWindow", "&Исправить"), QMessageBox::RejectRole);
    correct->setObjectName(QStringLiteral("correct"));
    // Enter and Escape both lead to correcting, so the value is kept only by a deliberate choice.
    box.setDefaultButton(correct);
    box.setEscapeButton(correct);
    runModal(box);
    return box.clickedButton() == keep;
}

}  // namespace velmora
