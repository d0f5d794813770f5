// Filling whole device pixels in one opaque colour by writing them straight
// into the image a painter paints, where the toolkit's raster engine would set
// exactly those pixels to exactly that colour: a pane's lines are a few
// hundred runs of a pixel or two, and the engine spends some hundreds of
// instructions on each rectangle it is handed, whatever its size.
#pragma once

#include "platform/core/types.h"

#include <vector>

class QPainter;
class QColor;

// Sets the pixels of `runs` (device pixels, as the painter's coordinates at
// ratio 1) to `colour` in the image `painter` paints, kept to the painter's
// clip, and returns true. Returns false and writes nothing unless the result
// is certain to be what filling the runs through the painter would give: a
// raster engine on a 32-bit RGB image, no transformation but a shift by whole
// pixels, no clip but one rectangle, an opaque colour laid over as it is.
bool AfxFillRunsInImage(QPainter& painter, const std::vector<CRect>& runs, const QColor& colour);
