// Drawing objects a device context selects: fonts and pens. Each holds its
// toolkit object out of sight (gdiimpl.h), so that what includes this sees
// no toolkit type. The stock objects are the platform's own and live for the
// whole process. The stock black pen draws in the text colour of the window
// it draws on: black under a light theme, light under a dark one.
#pragma once

#include "platform/core/types.h"

#include <memory>

// A colour as 0x00bbggrr.
using COLORREF = DWORD;
constexpr COLORREF RGB(int r, int g, int b)
{
    return COLORREF(r & 0xFF) | COLORREF(g & 0xFF) << 8 | COLORREF(b & 0xFF) << 16;
}

enum StockObject {
    BLACK_PEN = 7,
    SYSTEM_FONT = 13,
};

// Pen styles.
enum : int {
    PS_SOLID = 0,
};

class CGdiObject {
public:
    virtual ~CGdiObject() = default;
};

class CFont : public CGdiObject {
public:
    // The views' system font: the application's default font.
    CFont();
    ~CFont() override;
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

private:
    friend class CDC;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

class CPen : public CGdiObject {
public:
    // A solid pen `width` pixels wide at any scale, its line ends flat (only
    // PS_SOLID is drawn).
    CPen(int style, int width, COLORREF color);
    ~CPen() override;
    CPen(const CPen&) = delete;
    CPen& operator=(const CPen&) = delete;

private:
    friend class CDC;
    friend CGdiObject* AfxGetStockObject(int index);
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The stock object of `index`, or null for an index the platform does not keep.
CGdiObject* AfxGetStockObject(int index);
