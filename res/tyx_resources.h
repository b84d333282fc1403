// The program's resource tables: strings, menus 128 and 129, accelerators
// 128, dialog templates 100, 128 and 284, toolbar and bitmap 128, icons 128
// and 129. Install them with SetResourceSet(&TyxResources()).
#pragma once

#include "res/resource_types.h"

const ResourceSet& TyxResources();

// The parts, each defined in a file of its own.
std::span<const StringResource> TyxStrings();
std::span<const MenuResource> TyxMenus();
std::span<const AcceleratorTable> TyxAccelerators();
const DialogTemplate& AboutBoxTemplate();     // 100
const DialogTemplate& SelectionBarTemplate(); // 128
const BitmapResource& ToolBarBitmap();        // 128: eight 16 x 15 images
std::span<const ToolBarResource> TyxToolBars();
std::span<const IconResource> TyxIcons();
