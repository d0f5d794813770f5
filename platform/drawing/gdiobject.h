// Drawing objects a device context selects: fonts and pens. The stock objects
// are the platform's own and live for the whole process.
#pragma once

#include <QFont>
#include <QPen>

enum StockObject {
    BLACK_PEN = 7,
    SYSTEM_FONT = 13,
};

class CGdiObject {
public:
    virtual ~CGdiObject() = default;
};

class CFont : public CGdiObject {
public:
    explicit CFont(const QFont& font = QFont()) : m_font(font) {}
    const QFont& Font() const { return m_font; }

private:
    QFont m_font;
};

class CPen : public CGdiObject {
public:
    explicit CPen(const QPen& pen = QPen()) : m_pen(pen) {}
    const QPen& Pen() const { return m_pen; }

private:
    QPen m_pen;
};

// The stock object of `index`, or null for an index the platform does not keep.
CGdiObject* AfxGetStockObject(int index);
