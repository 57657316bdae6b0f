#include "gui/widgets/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

#include "platform/language.h"

namespace velmora {

QtTextsInRussian::QtTextsInRussian() {
    // An English run leaves Qt's own texts in English, as Qt writes them.
    if (language() == Language::english) {
        return;
    }
    if (translator_.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installed_ = QCoreApplication::installTranslator(&translator_);
    }
}

QtTextsInRussian::~QtTextsInRussian() {
    if (installed_) {
        QCoreApplication::removeTranslator(&translator_);
    }
}

}  // namespace velmora
