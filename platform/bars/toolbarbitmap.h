// CToolBarBitmap: a toolbar's bitmap in its three forms: as stored, with the
// palette's button colours, and the two layers of a disabled button's embossed
// image.
//
// The stored bitmap draws in four system colours: black, dark grey (128), light
// grey (192) and white, which become the palette's ButtonText, Dark, Button and
// Light. A disabled image shows the picture's lines (all but the face and the
// highlight) embossed: once in Light, one pixel down and right, and once in Dark.
#pragma once

#include <QImage>

class QPalette;

class CToolBarBitmap {
public:
    // The bitmap as stored; Recolor makes the other forms.
    void SetSource(const QImage& source) { m_source = source; }
    // Makes the coloured and embossed forms from `palette`: on loading, and
    // again whenever the palette changes.
    void Recolor(const QPalette& palette);

    const QImage& Colored() const { return m_colored; }
    const QImage& EmbossLight() const { return m_embossLight; }
    const QImage& EmbossDark() const { return m_embossDark; }

private:
    // A 4- or 8-bit bitmap loads with a colour table, where each colour is
    // replaced once; other formats go pixel by pixel.
    void RecolorTable(const QPalette& palette);
    void RecolorPixels(const QPalette& palette);

    QImage m_source;
    QImage m_colored;
    QImage m_embossLight;
    QImage m_embossDark;
};
