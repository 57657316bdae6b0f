// The whole window in an English run: every page, tab, menu, dialog and message shows no Cyrillic
// letter, and the handheld's templates keep every English text inside its control.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "gui/app/main_window.h"
#include "gui/app/parameters_ids.h"
#include "gui/app/parameters_page.h"
#include "gui/app/resources/dialog_templates.h"
#include "gui/position/chain/chain_tab.h"
#include "gui/position/chain/import_controller.h"
#include "gui/position/document/position_document.h"
#include "gui/position/panels/summary_form.h"
#include "gui/position/window/position_entry.h"
#include "gui/position/window/position_window.h"
#include "gui/results/results_sheet.h"
#include "gui/results/results_templates.h"
#include "gui/widgets/dialog_builder.h"
#include "gui/widgets/dialog_font.h"
#include "gui/wizard/wizard_templates.h"
#include "language/run_language.h"
#include "platform/words.h"
#include "support/gui_fixture.h"
#include "wizard/wizard_ids.h"

namespace velmora {
namespace {

// The whole test program is an English run, as `--lang en` makes one.
class EnglishRun : public ::testing::Environment {
public:
    void SetUp() override { startLanguage(Language::english); }
};
const ::testing::Environment* const kEnglishRun =
    ::testing::AddGlobalTestEnvironment(new EnglishRun);

const QRegularExpression kCyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));

void addModel(QStringList& texts, const QAbstractItemModel& model) {
    for (const Qt::Orientation side : {Qt::Horizontal, Qt::Vertical}) {
        const int count = side == Qt::Horizontal ? model.columnCount() : model.rowCount();
        for (int i = 0; i < std::min(count, 60); ++i) {
            for (const int role : {Qt::DisplayRole, Qt::ToolTipRole}) {
                texts << model.headerData(i, side, role).toString();
            }
        }
    }
    for (int row = 0; row < std::min(model.rowCount(), 60); ++row) {
        for (int column = 0; column < std::min(model.columnCount(), 60); ++column) {
            const QModelIndex index = model.index(row, column);
            for (const int role : {Qt::DisplayRole, Qt::ToolTipRole, Qt::StatusTipRole}) {
                texts << model.data(index, role).toString();
            }
        }
    }
}

void addMenu(QStringList& texts, const QMenu& menu) {
    texts << menu.title();
    for (const QAction* action : menu.actions()) {
        texts << action->text() << action->toolTip() << action->statusTip();
        if (action->menu() != nullptr) {
            addMenu(texts, *action->menu());
        }
    }
}

// Every text a widget and its children can show: titles, labels, buttons, edits and their
// placeholders, tooltips, lists, combo boxes, tabs, tables (headers and cells) and menus.
QStringList everyText(QWidget& widget) {
    QStringList texts{widget.windowTitle(), widget.toolTip()};
    QList<QWidget*> all = widget.findChildren<QWidget*>();
    all.prepend(&widget);
    for (QWidget* child : all) {
        texts << child->toolTip() << child->statusTip() << child->whatsThis()
              << child->windowTitle();
        for (const QAction* action : child->actions()) {
            texts << action->text() << action->toolTip();
        }
        if (auto* label = qobject_cast<QLabel*>(child)) {
            texts << label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            texts << button->text();
        } else if (auto* group = qobject_cast<QGroupBox*>(child)) {
            texts << group->title();
        } else if (auto* edit = qobject_cast<QLineEdit*>(child)) {
            texts << edit->text() << edit->placeholderText();
        } else if (auto* combo = qobject_cast<QComboBox*>(child)) {
            for (int i = 0; i < combo->count(); ++i) {
                texts << combo->itemText(i);
            }
        } else if (auto* bar = qobject_cast<QTabBar*>(child)) {
            for (int i = 0; i < bar->count(); ++i) {
                texts << bar->tabText(i) << bar->tabToolTip(i);
            }
        } else if (auto* menu = qobject_cast<QMenu*>(child)) {
            addMenu(texts, *menu);
        } else if (auto* menuBar = qobject_cast<QMenuBar*>(child)) {
            for (const QAction* action : menuBar->actions()) {
                if (action->menu() != nullptr) {
                    addMenu(texts, *action->menu());
                }
            }
        } else if (auto* view = qobject_cast<QAbstractItemView*>(child); view && view->model()) {
            addModel(texts, *view->model());
        }
    }
    return texts;
}

void expectEnglish(const QStringList& texts, const std::string& where) {
    for (const QString& text : texts) {
        EXPECT_FALSE(text.contains(kCyrillic)) << where << ": \"" << text.toStdString() << '"';
    }
}

void expectEnglish(QWidget& widget, const std::string& where) {
    expectEnglish(everyText(widget), where);
}

class EnglishWalkTest : public test::GuiTest {
protected:
    void expectMessagesEnglish(const std::string& where) {
        for (const test::ShownMessage& message : messages()) {
            expectEnglish({message.text, message.caption}, where + " message");
        }
    }
};

// The handheld's pages: the parameters page with its File menu, the About box, both pages of the
// results sheet, and the refusal of a bad input.
TEST_F(EnglishWalkTest, TheMainWindowTheAboutBoxAndTheSheetSpeakEnglish) {
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    expectEnglish(window, "main window");
    const QStringList shown = everyText(window);
    for (const char* text :
         {"Price:", "Strikes: ", "Option prices/greeks", "File", "&About...", "E&xit"}) {
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << "no \"" << text << '"';
    }

    expectModal([](QDialog& sheet) {
        expectEnglish(sheet, "results sheet, fair values");
        QTabBar* bar = static_cast<ResultsSheet&>(sheet).tabs().tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        expectEnglish(sheet, "results sheet, greeks");
        EXPECT_TRUE(everyText(sheet).contains(QStringLiteral("Fair value")));
    });
    QTest::mouseClick(findControl(window.page(), parameters_ids::kCalculateButton), Qt::LeftButton);

    expectModal([](QDialog& box) { expectEnglish(box, "About box"); });
    window.runCommand(40003);

    auto* rate = qobject_cast<QLineEdit*>(findControl(window.page(), parameters_ids::kRateEdit));
    ASSERT_NE(rate, nullptr);
    rate->setText(QStringLiteral("0,07"));
    QTest::mouseClick(findControl(window.page(), parameters_ids::kCalculateButton), Qt::LeftButton);
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().back().text, QStringLiteral("Invalid parameters!"));
    expectMessagesEnglish("parameters page");
}

// The wizard's four pages, the chart's menu, its summary box and a leg editor refusal.
TEST_F(EnglishWalkTest, TheWizardItsChartMenuAndItsSummarySpeakEnglish) {
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    expectModal([this](QDialog& wizard) {
        const auto next = [&wizard] {
            QTest::mouseClick(wizard.findChild<QPushButton*>(QString::number(wizard_ids::kNext)),
                              Qt::LeftButton);
        };
        expectEnglish(wizard, "wizard, outlook");
        next();
        expectEnglish(wizard, "wizard, offers");
        auto* offers = wizard.findChild<QListWidget*>(QString::number(wizard_ids::kOfferList));
        ASSERT_NE(offers, nullptr);
        EXPECT_EQ(offers->item(0)->text(), QStringLiteral("Buy Call"));
        next();
        expectEnglish(wizard, "wizard, leg editor");
        next();
        expectEnglish(wizard, "wizard, chart");
        for (QMenu* menu : wizard.findChildren<QMenu*>()) {
            QStringList texts;
            addMenu(texts, *menu);
            expectEnglish(texts, "chart menu");
            for (QAction* action : menu->actions()) {
                if (action->text() == QStringLiteral("Summary...")) {
                    action->trigger();
                }
            }
        }
        ASSERT_FALSE(messages().empty()) << "the summary box was not shown";
        // The box keeps each phrase on one line with no-break spaces.
        EXPECT_TRUE(
            messages().back().text.contains(QStringLiteral("Probability\u00A0of\u00A0profit:")))
            << messages().back().text.toStdString();
        EXPECT_EQ(messages().back().caption, QStringLiteral("Strategy summary"));
        expectMessagesEnglish("wizard");
        wizard.close();
    });
    QTest::mouseClick(findControl(window.page(), parameters_ids::kWizardButton), Qt::LeftButton);
}

// The position window: its menus, docks, tabs and tables, at each tab; and the questions and
// dialogs it asks with.
TEST_F(EnglishWalkTest, ThePositionWindowItsTabsAndItsDialogsSpeakEnglish) {
    PositionWindow& window = positionWindow();
    window.resize(1280, 800);
    ASSERT_TRUE(openPositionFile(QStringLiteral(VELMORA_EXAMPLES_DIR "/calendar.json")));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.refreshNow();
    for (int tab = 0; tab < window.tabs().count(); ++tab) {
        window.tabs().setCurrentIndex(tab);
        window.refreshNow();
        QTest::qWait(50);
        expectEnglish(window, "position window, tab " + std::to_string(tab));
    }
    const QStringList shown = everyText(window);
    for (const char* text : {"&File", "&Edit", "&View", "&Language", "English", "Russian"}) {
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << "no \"" << text << '"';
    }

    // Under the binomial tree, before its values come back: the summary greyed as computing.
    Position binomial = window.document().position();
    binomial.model = PricingModel::binomial;
    window.document().edit(binomial, QStringLiteral("Model"));
    QCoreApplication::sendPostedEvents(&window, QEvent::MetaCall);
    ASSERT_TRUE(window.summary().isComputing());
    EXPECT_TRUE(everyText(window).contains(QStringLiteral("computing…")));
    expectEnglish(window, "position window, computing");
    window.document().undoStack().undo();

    // The picture size dialog, and the question before unsaved changes are set aside.
    expectModal([](QDialog& dialog) { expectEnglish(dialog, "picture size dialog"); });
    window.findChild<QAction*>(QStringLiteral("exportPngSized"))->trigger();
    window.findChild<QAction*>(QStringLiteral("addLeg"))->trigger();
    expectModal([](QDialog& question) { expectEnglish(question, "unsaved changes question"); });
    window.findChild<QAction*>(QStringLiteral("new"))->trigger();
    expectMessagesEnglish("position window");
    destroyPositionWindow();
}

// A chain imported into a book on its day: the status line, the dock's figures, the chain's tab,
// the rows left out, the mapping of an unknown header and the market's messages.
TEST_F(EnglishWalkTest, TheMarketImportAndTheChainSpeakEnglish) {
    QTemporaryDir folder;
    const auto write = [&folder](const char* name, const QByteArray& bytes) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    };
    const QString book = write("book.json", R"({"format": "velmora-position", "version": 2,
        "now": "2026-03-02T10:00:00", "rate": 0.05, "futuresPrice": 14200, "volatility": 0.3,
        "expiries": [{"date": "2026-06-12", "futuresPrice": 14200, "volatility": 0.3}],
        "legs": [{"kind": "call", "expiry": "2026-06-12", "strike": 14500, "quantity": 1}]})");
    QFile example(QStringLiteral(VELMORA_EXAMPLES_DIR "/chain-quarterly.csv"));
    ASSERT_TRUE(example.open(QIODevice::ReadOnly));
    const QByteArray chain = example.readAll();
    PositionWindow& window = positionWindow();
    window.resize(1280, 800);
    ASSERT_TRUE(openPositionFile(book));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    ASSERT_TRUE(window.imports().importPath(
        write("damaged.csv", chain + "2026-06-12,X,14000,500,,,14250,1,1\n")));
    window.refreshNow();
    window.tabs().setCurrentWidget(&window.chainTab());
    window.chainTab().expiryList().setCurrentIndex(1);
    expectEnglish(window, "position window, chain imported");
    EXPECT_TRUE(everyText(window).contains(QStringLiteral("Chain")));
    QTest::mouseClick(&window.imports().skippedButton(), Qt::LeftButton);
    auto* skipped = window.findChild<QDialog*>(QStringLiteral("skippedRowsDialog"));
    ASSERT_NE(skipped, nullptr);
    // The reader's messages list in brackets the names a file may use, Russian ones among them:
    // data of the format, not words of the run.
    const auto withoutNames = [](QWidget& widget) {
        QStringList texts = everyText(widget);
        for (QString& text : texts) {
            text.remove(QRegularExpression(QStringLiteral("\\([^)]*\\)")));
        }
        return texts;
    };
    expectEnglish(withoutNames(*skipped), "skipped rows");

    QByteArray renamed = chain;
    renamed.replace(0, renamed.indexOf('\n'), "A,B,C,D,E,F,G,H,I");
    expectModal([&withoutNames](QDialog& mapping) {
        expectEnglish(withoutNames(mapping), "column mapping dialog");
        mapping.reject();
    });
    EXPECT_FALSE(window.imports().importPath(write("renamed.csv", renamed)));
    expectEnglish({window.statusText()}, "status line");
    // A book whose leg the chain lacks is refused with the market's words.
    EXPECT_FALSE(
        window.imports().importPath(write("empty.csv", chain.left(chain.indexOf('\n') + 1))));
    expectMessagesEnglish("market import");
    destroyPositionWindow();
}

// Every English text of the handheld's templates fits its control as the template placed it, so
// that no control moves: each line no wider than the control's room (less a radio button's or a
// check box's mark, a button's frame), or where the Russian text was already wider, no wider
// than the Russian.
TEST_F(EnglishWalkTest, EveryEnglishTemplateTextFitsItsControl) {
    for (const DialogTemplate* page :
         {&kParametersTemplate, &kAboutTemplate, &kFairValueTemplate, &kGreeksTemplate,
          &kWizardFrameTemplate, &kOutlookTemplate, &kStrategyTemplate, &kLegEditorTemplate,
          &kChartPageTemplate}) {
        QWidget built;
        buildDialog(built, *page);
        const QFontMetrics metrics(built.font());
        for (const ControlTemplate& control : page->controls) {
            if (control.text.empty() || control.kind == ControlKind::edit ||
                control.kind == ControlKind::upDown) {
                continue;
            }
            const QString english = QString::fromStdU16String(sayMarked("Dialog", control.text));
            const QString russian = QString::fromStdU16String(std::u16string(control.text));
            EXPECT_FALSE(english.contains(kCyrillic)) << english.toStdString();
            const bool marked =
                control.kind == ControlKind::radioButton || control.kind == ControlKind::checkBox;
            const int room = dialogRectToPixels(control.rect).width() -
                             (marked                                    ? 20
                              : control.kind == ControlKind::pushButton ? 6
                                                                        : 0);
            const QStringList russianLines = russian.split(QLatin1Char('\n'));
            const QStringList englishLines = english.split(QLatin1Char('\n'));
            EXPECT_LE(englishLines.size(), russianLines.size()) << english.toStdString();
            for (qsizetype i = 0; i < englishLines.size() && i < russianLines.size(); ++i) {
                const int allowed =
                    std::max(room, metrics.horizontalAdvance(russianLines[i].trimmed()));
                EXPECT_LE(metrics.horizontalAdvance(englishLines[i].trimmed()), allowed)
                    << '"' << englishLines[i].toStdString() << "\" in place of \""
                    << russianLines[i].toStdString() << '"';
            }
        }
    }
}

}  // namespace
}  // namespace velmora
