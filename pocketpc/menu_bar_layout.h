/* The layout of a menu bar description (RCDATA), readable by the resource compiler. */
/*   WORD popup menu id (0: none), WORD button count,
     then per button six WORDs: image (kMenuBarNoImage: text only), command,
     state, style, label string id (0: none), submenu index (kMenuBarNoSubmenu: none). */
#ifndef POMLI_MENU_BAR_LAYOUT_H
#define POMLI_MENU_BAR_LAYOUT_H

#define kMenuBarNoImage 0xFFFE
#define kMenuBarNoSubmenu 0xFFFF
#define kButtonStateEnabled 0x04
#define kButtonStyleDropDown 0x08
#define kButtonStyleAutoSize 0x10
/* The button bitmap at twice the size (32 x 32 images), for a screen of 192
   dots per inch, has the bitmap's id plus this. */
#define kMenuBarLargeBitmapOffset 1000

#endif
