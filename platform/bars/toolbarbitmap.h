// CToolBarBitmap: a toolbar's bitmap in its three forms: as stored, with the
// palette's button colours, and the two layers of a disabled button's embossed
// image; and those forms made ready for the screen's density.
//
// The stored bitmap draws in four system colours: black, dark grey (128), light
// grey (192) and white, which become the palette's ButtonText, Dark, Button and
// Light. A disabled image shows the picture's lines (all but the face and the
// highlight) embossed: once in Light, one pixel down and right, and once in Dark.
//
// The bitmap may come drawn again at twice the size for denser screens; the
// colours are replaced in each drawing before any scaling.
#pragma once

#include <QImage>
#include <QSize>

#include <map>

class QPalette;

class CToolBarBitmap {
public:
    // The three forms, side by side like the stored bitmap.
    struct Forms {
        QImage colored;
        QImage embossLight;
        QImage embossDark;
    };

    // The bitmap as stored, drawn at `scale` times the images' size; Recolor
    // makes the other forms. Any earlier drawing at that scale is replaced.
    void SetSource(const QImage& source, int scale = 1);
    // Makes the coloured and embossed forms from `palette`: on loading, and
    // again whenever the palette changes.
    void Recolor(const QPalette& palette);

    // The forms of the drawing at the images' own size.
    const QImage& Colored() const { return Own().colored; }
    const QImage& EmbossLight() const { return Own().embossLight; }
    const QImage& EmbossDark() const { return Own().embossDark; }

    // The forms for a screen of device pixel ratio `ratio`, images of `size`
    // (logical pixels) each: their device pixel ratio is `ratio`, and image k
    // covers ScreenCell(k) of them. Made on first use and kept for the ratio.
    const Forms& ForRatio(double ratio, QSize size);
    // Image k's rectangle in the forms for `ratio`, in their own pixels.
    static QRect ScreenCell(int k, double ratio, QSize size);

private:
    const Forms& Own() const;
    // A 4- or 8-bit bitmap loads with a colour table, where each colour is
    // replaced once; other formats go pixel by pixel.
    static Forms RecolorTable(const QImage& source, const QPalette& palette);
    static Forms RecolorPixels(const QImage& source, const QPalette& palette);

    std::map<int, QImage> m_sources;   // by scale
    std::map<int, Forms> m_recolored;  // by scale
    double m_readyRatio = 0;           // what m_ready was made for
    QSize m_readySize;
    Forms m_ready;
};
