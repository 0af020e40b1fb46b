/* Resource and command numbers shared by the resource script and the code. */
#ifndef POMLI_RESOURCE_IDS_H
#define POMLI_RESOURCE_IDS_H

/* Strings. */
#define kStringClassName 110
#define kStringNew 141
#define kStringExit 142
#define kStringCancel 143
#define kStringClose 144

/* Menus, menu bars, bitmaps, icon, dialog template. */
#define kMenuCommand 101
#define kMenuBarFrame 1000
#define kMenuBarDialog 1001
#define kMenuBarViewer 1002
#define kMenuBarFindResults 1003
#define kBitmapFrameButtons 111
#define kBitmapDialogButtons 112
/* The same at twice the size: their ids plus kMenuBarLargeBitmapOffset. */
#define kBitmapFrameButtonsLarge 1111
#define kBitmapDialogButtonsLarge 1112
#define kIconProgram 131
#define kDialogEmpty 4000
#define kAcceleratorTable 110

/* Commands. */
#define kCommandNewFile 3000
#define kCommandNewDir 3001
#define kCommandFind 3002
#define kCommandFindNext 3003
#define kCommandFindPrevious 3004
#define kCommandGoToDir 3005
#define kCommandTools 3006
#define kCommandExit 3007
#define kCommandNew 3008
#define kCommandCancel 3009
#define kCommandOpen 3010
#define kCommandSize 3011
#define kCommandDelete 3012
#define kCommandMove 3013
#define kCommandRename 3014
#define kCommandView 3015
#define kCommandProperties 3017
#define kCommandCopy 3018
#define kCommandClose 3019
#define kCommandFindTextCheck 3020
#define kCommandGoTo 3021
#define kCommandRefresh 3022
#define kCommandCloseMenu 3023
#define kCommandUp 3024
#define kCommandNextPage 3025
#define kCommandPreviousPage 3026
#define kCommandSelectByMask 3040

/* Menu bar description layout: the shell layer's. */
#include "../pocketpc/menu_bar_layout.h"

#endif
