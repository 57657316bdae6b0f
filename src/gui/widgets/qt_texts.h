#pragma once

#include <QTranslator>

namespace velmora {

// Qt's own texts in Russian while an object of this type lives: the columns, places, tool tips
// and questions of Qt's file, print and print preview dialogs, as the rest of the window speaks.
// Made before such a dialog (which takes its texts when it is built) and gone after it, so that
// nothing else of the program changes language. Where Qt's translation is not installed, Qt's
// texts stay English and nothing else changes; in an English run nothing is installed.
class QtTextsInRussian final {
public:
    QtTextsInRussian();
    ~QtTextsInRussian();
    QtTextsInRussian(const QtTextsInRussian&) = delete;
    QtTextsInRussian& operator=(const QtTextsInRussian&) = delete;

    // Whether Qt's translation was found and is in use.
    bool installed() const { return installed_; }

private:
    QTranslator translator_;
    bool installed_ = false;
};

}  // namespace velmora
