#include "gui/position/window/language_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QString>

#include "gui/position/window/window_language.h"
#include "gui/widgets/message_box.h"
#include "platform/language.h"

namespace velmora {
namespace {

QAction* languageItem(QMenu& menu, QActionGroup& group, const QString& name, const QString& text,
                      Language language, Language checked) {
    QAction* item = menu.addAction(text);
    item->setObjectName(name);
    item->setCheckable(true);
    item->setChecked(language == checked);
    group.addAction(item);
    return item;
}

}  // namespace

void addLanguageMenu(QMenu& view, QWidget& owner) {
    QMenu* menu = view.addMenu(QCoreApplication::translate("PositionWindow", "&Язык"));
    menu->setObjectName(QStringLiteral("languageMenu"));
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    const Language checked = storedLanguage().value_or(language());
    const auto choose = [&owner](Language chosen) {
        if (storedLanguage() == chosen) {
            return;
        }
        storeLanguage(chosen);
        // The pages are built once from their templates, and Qt's dialogs take their texts when
        // made: the whole window changes language at one moment, the next start.
        showMessageBox(&owner,
                       QCoreApplication::translate(
                           "PositionWindow", "Язык окна сменится при следующем запуске Velmora."),
                       QStringLiteral("Velmora"));
    };
    QAction* russian = languageItem(*menu, *group, QStringLiteral("languageRussian"),
                                    QCoreApplication::translate("PositionWindow", "Русский"),
                                    Language::russian, checked);
    // The language's own name, which a reader of either language finds.
    QAction* english = languageItem(*menu, *group, QStringLiteral("languageEnglish"),
                                    QStringLiteral("English"), Language::english, checked);
    QObject::connect(russian, &QAction::triggered, menu, [choose] { choose(Language::russian); });
    QObject::connect(english, &QAction::triggered, menu, [choose] { choose(Language::english); });
}

}  // namespace velmora
