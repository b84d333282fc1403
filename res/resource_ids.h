// Numbers of the program's resources and of the selection bar's controls.
#pragma once

#include "framework/afx_types.h"

inline constexpr UINT IDR_MAINFRAME =
    128;                                 // main menu, keys, toolbar, app icon, title, selection bar
inline constexpr UINT IDR_TYXTYPE = 129; // document menu, document icon, template string
inline constexpr UINT IDD_ABOUTBOX = 100;
inline constexpr UINT IDD_CREATE_TYX = 284;

// Selection bar (dialog template 128).
inline constexpr UINT IDC_VIEW = 1000;
inline constexpr UINT IDC_CYCLE = 1001;
inline constexpr UINT IDC_COLOR0 = 1003; // IDC_COLOR0 + i is well i, up to IDC_COLOR7
inline constexpr UINT IDC_COLOR7 = 1010;
inline constexpr UINT IDC_VIEW_MAX = 1011;
inline constexpr UINT IDC_CYCLE_MAX = 1012;
