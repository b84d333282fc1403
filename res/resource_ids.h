// Numbers of the program's resources and of the selection bar's controls.
#pragma once

#include "framework/afx_types.h"

inline constexpr UINT IDR_MAINFRAME =
    128;                                 // main menu, keys, toolbar, app icon, title, selection bar
inline constexpr UINT IDR_TYXTYPE = 129; // document menu, document icon, template string
inline constexpr UINT IDD_ABOUTBOX = 100;
inline constexpr UINT IDD_CREATE_TYX = 284;

// Commands, strings and status-bar panes of the framework's numbering.
inline constexpr UINT ID_SEPARATOR = 0;
inline constexpr UINT ID_FILE_OPEN = 0xE101;
inline constexpr UINT ID_FILE_PRINT_SETUP = 0xE106;
inline constexpr UINT ID_EDIT_COPY = 0xE122;
inline constexpr UINT ID_EDIT_CUT = 0xE123;
inline constexpr UINT ID_EDIT_PASTE = 0xE125;
inline constexpr UINT ID_EDIT_UNDO = 0xE12B;
inline constexpr UINT ID_APP_ABOUT = 0xE140;
inline constexpr UINT ID_NEXT_PANE = 0xE150;
inline constexpr UINT ID_PREV_PANE = 0xE151;
inline constexpr UINT ID_INDICATOR_CAPS = 0xE701;
inline constexpr UINT ID_INDICATOR_NUM = 0xE702;
inline constexpr UINT ID_INDICATOR_SCRL = 0xE703;
inline constexpr UINT ID_VIEW_TOOLBAR = 0xE800;
inline constexpr UINT ID_VIEW_STATUS_BAR = 0xE801;
inline constexpr UINT AFX_IDS_APP_TITLE = 0xE000;
inline constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;

// The document window's own View commands.
inline constexpr UINT ID_VIEW_ZOOM_IN = 32801;
inline constexpr UINT ID_VIEW_ZOOM_OUT = 32802;
inline constexpr UINT ID_VIEW_ZOOM_FIT = 32803;
inline constexpr UINT ID_VIEW_ZOOM_ACTUAL = 32804;
inline constexpr UINT ID_VIEW_PLAY = 32805;
inline constexpr UINT ID_VIEW_PING_PONG = 32806;
inline constexpr UINT ID_VIEW_ALL_VIEWS = 32807;
inline constexpr UINT ID_VIEW_FASTER = 32808;
inline constexpr UINT ID_VIEW_SLOWER = 32809;
inline constexpr UINT ID_VIEW_ONION_SKIN = 32810;

// Selection bar (dialog template 128).
inline constexpr UINT IDC_VIEW = 1000;
inline constexpr UINT IDC_CYCLE = 1001;
inline constexpr UINT IDC_COLOR0 = 1003; // IDC_COLOR0 + i is well i, up to IDC_COLOR7
inline constexpr UINT IDC_COLOR7 = 1010;
inline constexpr UINT IDC_VIEW_MAX = 1011;
inline constexpr UINT IDC_CYCLE_MAX = 1012;
inline constexpr UINT IDC_FPS = 1013; // the frame rate, beside the template's controls

// Inspection and export commands of a document window.
inline constexpr UINT ID_VIEW_MASK_INSPECTOR = 33100;
inline constexpr UINT ID_VIEW_IMAGE_ONLY = 33101;
inline constexpr UINT ID_VIEW_TILE_ANCHOR = 33102;
inline constexpr UINT ID_VIEW_BACKGROUND_GRID = 33103;
inline constexpr UINT ID_VIEW_BACKGROUND_SOLID = 33104;
inline constexpr UINT ID_VIEW_BACKGROUND_CHECKER = 33105;
inline constexpr UINT ID_FILE_EXPORT = 33106;
inline constexpr UINT ID_VIEW_REMEMBER_COLORS = 33107;
inline constexpr UINT ID_VIEW_MASK_LEGEND = 33108;
