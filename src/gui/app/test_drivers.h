#pragma once

class QString;

namespace velmora {

// What the tests and the start-up benchmark drive the real program with. It is built into the
// program only when the CMake option VELMORA_TEST_DRIVERS is on (the presets and scripts/test.sh);
// a plain or packaged build has none of it, and these calls do nothing there.
// - VELMORA_TEST_FIRST_FRAME set: the program says "first-frame" on standard output once its
//   window is on the screen, then "windows <names>" (the object names of the windows shown, in
//   order), and "position <path>" once it has opened a position file.
// - VELMORA_TEST_EDITS="<pace>,<delay>": the kill test's edits in the position window
//   (gui/position/scripted_edits.h).
// - VELMORA_TEST_QUESTIONS set: the program says "question <name> <open>" on standard output each
//   time a modal dialog starts to ask (<name> its object name, <open> how many modal dialogs are
//   up with it), and answers the question in front with the button whose object name is a line
//   of standard input ("discard", "cancel", ...), or says "no-question <line>" when there is none.

// Says "first-frame", when asked for.
void reportFirstFrame();

// Says "windows <names>": the windows on the screen, when asked for.
void reportShownWindows();

// Says "position <path>" for the position file at `path` that has just been opened, when asked for.
void reportOpenedPosition(const QString& path);

// Starts saying and answering the questions, when asked for: before any is asked.
void startTestQuestions();

// Starts the kill test's edits in the position window, when asked for and the window exists.
void startTestEdits();

}  // namespace velmora
