#pragma once
// The commands of the main window (menu items, toolbar buttons, accelerators), by their
// numbers. wx takes window and menu ids below 32767 only: the window id of a command is
// KCWxId(command), which keeps the low 15 bits (distinct for all commands here). A view that
// handles a view command binds wxEVT_MENU and wxEVT_UPDATE_UI with KCWxId(KC_ID_VIEW_...).

// The wx id of a command.
constexpr int KCWxId(int command) { return command & 0x7FFF; }

// File.
inline constexpr int KC_ID_FILE_NEW = 57600;
inline constexpr int KC_ID_FILE_OPEN = 57601;
inline constexpr int KC_ID_FILE_SAVE = 57603;
inline constexpr int KC_ID_FILE_SAVE_AS = 57604;
inline constexpr int KC_ID_FILE_MRU_FIRST = 57616;  // the recent files, four in a row
inline constexpr int KC_ID_APP_EXIT = 57665;
// Edit.
inline constexpr int KC_ID_EDIT_UNDO_CMD = 57643;
inline constexpr int KC_ID_EDIT_REDO_CMD = 57644;
// Info and help.
inline constexpr int KC_ID_HELP_TOPICS = 32805;
inline constexpr int KC_ID_APP_ABOUT = 57664;
// Hidden commands with accelerators only.
inline constexpr int KC_ID_HIDDEN_OPTIONS = 32796;  // Ctrl+Shift+O: the advanced setup
inline constexpr int KC_ID_CLEAR_OUTPUT = 32813;    // Ctrl+Shift+Backspace
// View commands: handled by the view of the current tab.
inline constexpr int KC_ID_VIEW_ZOOM_IN = 32783;
inline constexpr int KC_ID_VIEW_PAN = 32787;
inline constexpr int KC_ID_VIEW_MEASURE = 32788;
inline constexpr int KC_ID_VIEW_ZOOM_OUT = 32790;
inline constexpr int KC_ID_VIEW_ZOOM_WINDOW = 32791;
inline constexpr int KC_ID_VIEW_ZOOM_AUTO = 32792;
// The choice of the 3D view's place for the next start (the "Ansicht" menu's last entry).
inline constexpr int KC_ID_CHOOSE_3D_VIEW = 126;
// The "Ansicht" menu's switches of the toolbar, the status bar and the three panes.
inline constexpr int KC_ID_VIEW_TOOLBAR = 59392;
inline constexpr int KC_ID_VIEW_STATUS_BAR = 59393;
inline constexpr int KC_ID_VIEW_TREE_PANE = 133;
inline constexpr int KC_ID_VIEW_OUTPUT_PANE = 149;
inline constexpr int KC_ID_VIEW_PROPERTIES_PANE = 150;
// Status bar panes.
inline constexpr int KC_ID_STATUS_TEXT1 = 32773;
inline constexpr int KC_ID_STATUS_TEXT2 = 32774;
