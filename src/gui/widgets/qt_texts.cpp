/*
 * Loads Qt's Russian qtbase catalogue from the Qt installation's translations directory and keeps
 * it installed in the application for the object's lifetime; after a failed load the destructor
 * has nothing to remove.
 */
#include "gui/widgets/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace velmora {

QtTextsInRussian::QtTextsInRussian() {
    if (translator_.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                         QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installed_ = QCoreApplication::installTranslator(&translator_);
    }
}

QtTextsInRussian::~QtTextsInRussian() {
    if (installed_) {
        QCoreApplication::removeTranslator(&translator_);
    }
}

}  // namespace velmora
