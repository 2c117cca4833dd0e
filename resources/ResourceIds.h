#pragma once

// Resource numbers, window ids and command ids of the application shell.

// Frame resource: program icon and title.
constexpr int IDR_MAINFRAME = 128;
// Pane icons, 16 x 16, in the order of panes 4000, 4001, 4003, 4002.
constexpr int IDB_PANE_ICONS = 130;
// Toolbars of the Library and Import Explorers (16 x 16 images).
constexpr int IDR_LIBEXP_TOOLBAR = 367;
constexpr int IDR_IMPEXP_TOOLBAR = 368;
// Connect and disconnect images of the terminal and Device Properties buttons.
constexpr int IDI_CONNECT = 1013;
constexpr int IDI_DISCONNECT = 1014;

// Ribbon: the one tab, its groups (their ids are also their 32 x 32 image strips) and commands.
constexpr int ID_RIBBON_TAB_FILE = 201;
constexpr int ID_GROUP_FILE = 201;
constexpr int ID_GROUP_ITEM = 206;
constexpr int ID_GROUP_CLIPBOARD = 215;
constexpr int ID_GROUP_UNDO = 221;
constexpr int ID_GROUP_ABOUT = 358;

constexpr int ID_LIBRARY_NEW = 202;
constexpr int ID_LIBRARY_OPEN = 203;
constexpr int ID_LIBRARY_SAVE = 204;
constexpr int ID_LIBRARY_SAVE_AS = 205;
constexpr int ID_LIBRARY_IMPORT = 207;
constexpr int ID_ITEM_PASTE = 216;
constexpr int ID_ITEM_CUT = 217;
constexpr int ID_ITEM_COPY = 218;
constexpr int ID_ITEM_DOUBLE = 219;
constexpr int ID_ITEM_DELETE = 220;
constexpr int ID_ITEM_UNDO = 222;
constexpr int ID_ITEM_REDO = 223;
constexpr int ID_RIBBON_ABOUT = 359;
constexpr int ID_FIRST_RIBBON_COMMAND = 202;
constexpr int ID_LAST_RIBBON_COMMAND = 359;

constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_CUSTOMIZE = 35001;

// Docking panes.
constexpr int ID_PANE_DEVICE_PROPERTIES = 4000;
constexpr int ID_PANE_LIBRARY_EXPLORER = 4001;
constexpr int ID_PANE_IMPORT_EXPLORER = 4002;
constexpr int ID_PANE_CONTROL_TERMINAL = 4003;

// Notifications of the receive thread, posted to the main frame.
constexpr int WM_TCP_RECEIVED = 4005;
constexpr int WM_TCP_CLOSED = 4006;


// Explorer toolbar commands.
constexpr int ID_LIBEXP_NEW_MODEL = 32882;
constexpr int ID_LIBEXP_PASTE = 32883;
constexpr int ID_LIBEXP_COPY = 32884;
constexpr int ID_LIBEXP_DOUBLE = 32885;
constexpr int ID_LIBEXP_DELETE = 32886;
constexpr int ID_LIBEXP_EXPAND_ALL = 32887;
constexpr int ID_LIBEXP_COLLAPSE_ALL = 32888;
constexpr int ID_LIBEXP_OPEN_IMPORT = 32889;
constexpr int ID_IMPEXP_CHECK_ALL = 32893;
constexpr int ID_IMPEXP_UNCHECK_ALL = 32894;
constexpr int ID_IMPEXP_COPY = 32895;
constexpr int ID_IMPEXP_EXPAND_ALL = 32896;
constexpr int ID_IMPEXP_COLLAPSE_ALL = 32897;
constexpr int ID_IMPEXP_OPEN_IMPORT = 32898;
constexpr int ID_IMPEXP_BLANK = 32899;
constexpr int ID_IMPEXP_IMPORT = 32900;

// Controls of the Control Terminal.
constexpr int IDC_TERMINAL_DISPLAY_ASCII = 1017;
constexpr int IDC_TERMINAL_DISPLAY_HEX = 1018;
constexpr int IDC_TERMINAL_COMMAND_MODE = 1163;
constexpr int IDC_TERMINAL_TERMINAL_MODE = 1164;
constexpr int IDC_TERMINAL_CONNECT = 1166;
constexpr int IDC_TERMINAL_DISCONNECT = 1167;
constexpr int IDC_TERMINAL_SEND_COMMAND = 1168;
constexpr int IDC_TERMINAL_COMMAND = 1169;
constexpr int IDC_TERMINAL_RESPOND_TIME = 1170;
constexpr int IDC_TERMINAL_OUTPUT = 1171;
constexpr int IDC_TERMINAL_CLEAR = 1172;

// Explorer trees: control id, image strips, cursors and the commands the trees send their owner.
constexpr int IDC_EXPLORER_TREE = 701;
constexpr int IDB_TREE_IMAGES = 131;
constexpr int IDB_CHECK_STATES = 133;
constexpr int IDC_CHECK_CURSOR = 5086;
constexpr int IDC_NO_CHECK_CURSOR = 5087;
constexpr int ID_TREE_INSERT = 1000;
constexpr int ID_TREE_DELETE = 1002;
constexpr int ID_TREE_MOVE_UP = 1004;
constexpr int ID_TREE_MOVE_DOWN = 1005;
constexpr int ID_TREE_SELCHANGED = 1009;
constexpr int ID_TREE_DRAG_MOVE = 1010;
constexpr int ID_TREE_DROP = 1011;
constexpr int ID_TREE_RCLICK = 1014;
constexpr int ID_TREE_DBLCLK = 1019;
