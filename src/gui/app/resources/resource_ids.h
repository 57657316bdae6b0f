#pragma once

namespace velmora::resource {

// Strings.
inline constexpr int kTitleString = 1;
inline constexpr int kClassNameString = 3;
inline constexpr int kFileMenuString = 40008;

// Icon, menu and dialogs.
inline constexpr int kAppIcon = 101;
inline constexpr int kMainMenu = 102;
inline constexpr int kAboutDialog = 103;
inline constexpr int kParametersDialog = 104;

// Commands of the main window.
inline constexpr int kCloseCommand = 1;  // Ctrl+Q
inline constexpr int kAboutCommand = 40003;
inline constexpr int kExitCommand = 40009;
inline constexpr int kFileMenuCommand = 40010;  // the bar's button itself; nothing handles it
inline constexpr int kPositionCommand = 40011;  // the desktop position window

}  // namespace velmora::resource
