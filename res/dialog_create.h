// The Create dialog's template (284) and its control ids.
#pragma once

#include "res/resource_ids.h" // IDD_CREATE_TYX
#include "res/resource_types.h"

// Each control that is looked up needs a number of its own within the dialog; 1039 to 1054 are all
// taken.
inline constexpr UINT IDC_BASE_FILE_NAME = 1039;
inline constexpr UINT IDC_NUMBER_CYCLES = 1040;
inline constexpr UINT IDC_X_OFFSET = 1041;
inline constexpr UINT IDC_Y_OFFSET = 1042;
inline constexpr UINT IDC_HAS_MASK = 1043;
inline constexpr UINT IDC_MULTIPLE_VIEWS = 1044;
inline constexpr UINT IDC_OUTPUT_FILE = 1045;
// The scale buttons are not consecutive: 1046, 1047, 1049 and 1050. A loop from IDC_INDOORS to
// IDC_AREA would also hit 1048, the tile width edit.
inline constexpr UINT IDC_INDOORS = 1046;
inline constexpr UINT IDC_OUTDOORS = 1047;
inline constexpr UINT IDC_TILE_WIDTH = 1048;
inline constexpr UINT IDC_CLOSEUP = 1049;
inline constexpr UINT IDC_AREA = 1050;
inline constexpr UINT IDC_TILE_HEIGHT = 1051;
inline constexpr UINT IDC_TILE_MID_X = 1052;
inline constexpr UINT IDC_TILE_MID_Y = 1053;
inline constexpr UINT IDC_MASK_FILE = 1054;

// "Create TYX", for the program's dialog table.
const DialogTemplate& CreateTyxDialogTemplate();
