/*
 * Checks two choosers for art at a screen's pixel ratio. AfxArtStep picks a drawn scale and a
 * whole enlarging factor, and AfxIconImageFor picks an image index from an icon directory's sizes.
 */
#include "platform/drawing/artscale.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ArtStep, TakesTheDrawingThatDividesTheNextWholeRatio)
{
    struct Row {
        double ratio;
        std::vector<int> scales;
        int scale;
        int factor;
    };
    // Each row is ratio, drawn scales, expected scale and factor. For 1.5 the next whole ratio is
    // 2, which the drawing at 2 divides, so factor 1. For 3, 2 does not divide it, so scale 1
    // tripled. For 2.5 with {2, 1}, 3 is divided only by 1.
    const std::vector<Row> rows = {
        {1, {1, 2}, 1, 1},    {2, {1, 2}, 2, 1},
        {1.5, {1, 2}, 2, 1},                      // the denser drawing, smoothed down
        {1.25, {1, 2}, 2, 1}, {1.5, {1}, 1, 2},   // no denser drawing: doubled, then smoothed down
        {2, {1}, 1, 2},       {3, {1, 2}, 1, 3},  // tripled pixels, not the drawing at 2 enlarged by half
        {4, {1, 2}, 2, 2},    {2.5, {2, 1}, 1, 3},
        {0.75, {1, 2}, 1, 1}, {2.0000001, {1, 2}, 2, 1},  // rounding in the toolkit
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ratio);
        const ArtStep step = AfxArtStep(row.ratio, row.scales);
        EXPECT_EQ(step.scale, row.scale);
        EXPECT_EQ(step.factor, row.factor);
    }
}

TEST(IconImageFor, TakesTheMatchingSizeElseTheNextLarger)
{
    struct Row {
        int wanted;
        std::vector<int> sizes;
        std::size_t index;
    };
    const std::vector<int> appIcon = {64, 60, 32, 30, 16};
    // Sizes need not be sorted. For 45 nothing matches and the smallest larger size is 60 at index
    // 1; for 61 none is larger, so the largest, 64, at index 0.
    const std::vector<Row> rows = {
        {30, appIcon, 3},  {60, appIcon, 1},  {45, appIcon, 1}, {32, appIcon, 2}, {31, appIcon, 2},
        {16, appIcon, 4},  {8, appIcon, 4},   {61, appIcon, 0}, {90, appIcon, 0},  // none larger: the largest
        {30, {16, 32}, 1}, {20, {32, 16}, 0}, {40, {16}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.wanted);
        EXPECT_EQ(AfxIconImageFor(row.wanted, row.sizes), row.index);
    }
}
