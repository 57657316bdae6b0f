#pragma once

// The wizard's GUI tests' fixture: the wizard opened over an owner window and driven on its real
// widgets.
#include <functional>
#include <vector>

#include <QDateTimeEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "gui/wizard/wizard_dialog.h"
#include "platform/clock.h"
#include "support/default_params.h"
#include "support/gui_fixture.h"
#include "support/strategy_fixture.h"
#include "wizard/wizard_ids.h"

namespace velmora {

// The default parameters, the June 2006 expiry and today 14 March 2006 10:00, as the strategy
// tests have them, on the shared GUI fixture that records message boxes and fails on a modal
// dialog nobody expected.
class WizardGuiTest : public test::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        setFixedLocalNow(test::dateTime(2006, 3, 14, 10));
        test::useDefaultParameters();
        owner.resize(240, 268);
        owner.show();
    }
    // Opens the wizard and runs `drive` on its frame once it is shown; the frame is then closed
    // with its OK button, as the user would. With `openAsPosition` the chart's menu offers
    // "Открыть как позицию", as the program's does.
    void runWizard(const std::function<void(QDialog&)>& drive,
                   const PositionOpener& openAsPosition = {}) {
        bool ran = false;
        expectModal([&](QDialog& wizard) {
            frame = &wizard;
            drive(wizard);
            ran = true;
            if (wizard.isVisible()) {
                wizard.close();
            }
        });
        openWizard(owner, openAsPosition);
        EXPECT_TRUE(ran) << "the wizard never ran its loop";
        frame = nullptr;
    }

    template <typename Control>
    Control* control(int id) const {
        Control* found = frame->findChild<Control*>(QString::number(id));
        EXPECT_NE(found, nullptr) << "no control " << id;
        return found;
    }
    void click(int id) const { QTest::mouseClick(control<QPushButton>(id), Qt::LeftButton); }
    void next() const { click(wizard_ids::kNext); }
    void back() const { click(wizard_ids::kBack); }
    QString text(int id) const {
        if (auto* label = frame->findChild<QLabel*>(QString::number(id))) {
            return label->text();
        }
        return control<QLineEdit>(id)->text();
    }
    QStringList offers() const {
        QStringList out;
        auto* list = control<QListWidget>(wizard_ids::kOfferList);
        for (int i = 0; i < list->count(); ++i) {
            out << list->item(i)->text();
        }
        return out;
    }
    void typeInto(int id, const QString& typed) const {
        QLineEdit* edit = control<QLineEdit>(id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, typed);
    }
    void setCalcDate(const SYSTEMTIME& t) const {
        control<QDateTimeEdit>(wizard_ids::kCalcDate)
            ->setDateTime(QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute)));
    }
    static std::vector<double> strikes() { return test::legStrikes(); }
    static QWidget* pageOf(QWidget* control) { return control->parentWidget(); }

    QWidget owner;
    QDialog* frame = nullptr;
};

}  // namespace velmora
