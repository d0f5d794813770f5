// How a menu behaves under the pointer and keys, and how it marks checked
// items: on top of the application style, grayed items take the highlight
// like any other (so that their prompts show), drawn on the highlight colour,
// and Qt still never triggers them. A checked item shows a check mark and an
// unchecked one nothing, where the style would draw a check box, empty or
// ticked. In the menu bar's keyboard mode (after Alt or F10) the highlighted
// title shows as it does while its menu is open.
#pragma once

class QStyle;

// The style of a frame's menu bar and of every popup of its menus (a
// QProxyStyle shared by all).
QStyle* AfxMenuStyle();
