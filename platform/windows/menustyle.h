// How a menu behaves under the pointer and keys: on top of the application
// style, grayed items take the highlight like any other (so that their prompts
// show), drawn on the highlight colour. Qt still never triggers them.
#pragma once

class QStyle;

// The style every popup of a frame's menus is given (a QProxyStyle shared by all).
QStyle* AfxMenuStyle();
