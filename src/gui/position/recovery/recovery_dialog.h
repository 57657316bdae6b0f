#pragma once

#include <vector>

#include <QString>

class QWidget;

namespace velmora {

// A recovery copy that an earlier run left, as the question at the start shows it.
struct RecoveryEntry {
    bool readable = false;  // it holds a position that can be shown
    QString name;  // what it is a copy of: «calendar.json», новой позиции; or повреждена
    QString moment;   // when it was made: 20.01.2025 в 10:15:30
    QString details;  // the position's file, or what is wrong with the copy
};

// What the user chose: the copy to restore (one at most: the window shows one position) and the
// copies to remove; every other copy stays, to be asked about at the next start.
struct RecoveryChoice {
    int restore = -1;
    std::vector<int> removed;
};

// One question over `parent` for every copy, however many there are: a list of them, newest first,
// each with what it is a copy of, its moment and its file or its fault; «Восстановить» restores the
// chosen copy (a readable one), «Удалить» removes the chosen ones (any number, the list goes on),
// «Удалить все» removes every copy listed, «Позже» (Esc) keeps the rest for the next start.
// A copy that cannot be read is listed as damaged with why, never restored.
RecoveryChoice askAboutCopies(QWidget* parent, const std::vector<RecoveryEntry>& entries);

}  // namespace velmora
