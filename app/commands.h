// The program's commands as QActions, made once from the resource tables:
// text and shortcuts from menus and accelerator table 128, status-bar prompt
// and tooltip from the string of the same number, the toolbar's image.
// Menus and the toolbar are then built from those actions.
#pragma once

#include <QIcon>
#include <map>
#include <vector>

#include "framework/afx_types.h"

class QAction;
class QMenu;
class QMenuBar;
class QObject;
class QToolBar;
class QWidget;

using CommandActions = std::map<UINT, QAction*>;

CommandActions MakeCommandActions(QObject* owner);
// Menu resource `id` as a menu bar of `actions`; `popups` gets its drop-down menus.
QMenuBar* MakeMenuBar(UINT id, const CommandActions& actions, QWidget* parent,
                      std::vector<QMenu*>& popups);
// Toolbar resource `id` into `toolbar`; false when there is no such resource.
bool LoadToolBar(QToolBar& toolbar, UINT id, const CommandActions& actions);
// Icon resource `id` (null when there is none).
QIcon ResourceIcon(UINT id);
