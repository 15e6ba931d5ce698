// The light colours the energy charts give their result rows and draw their slices and bars in:
// 200 random colours per screen, each component 120..255, none near-grey after the first.
#pragma once
#include "platform/Twips.h"

#include <array>

class RandomSequence;

struct ChartColour {
    int Red = 0;
    int Green = 0;
    int Blue = 0;

    VbColor vb() const { return vbRgb(Red, Green, Blue); }
    // The rim and border colour: 60 taken from each component.
    ChartColour dark() const { return {Red - 60, Green - 60, Blue - 60}; }
};

inline constexpr int kChartPaletteSize = 200;
// An entry whose Red is 0 is not filled yet.
using ChartPalette = std::array<ChartColour, kChartPaletteSize>;

// Whether a candidate may not join the palette: compared with the filled entries in order (up to
// the first empty one), it is too close when its blue equals an entry's and its red lies within
// 14 of that entry's; and, once one entry is filled, when it is near-grey (every two components
// differ by at most 9).
bool IsColourTooClose(const ChartPalette& palette, int red, int green, int blue);

// Fills all 200 entries in order, drawing each candidate's three components from `random` until
// one is not too close.
ChartPalette BuildChartPalette(RandomSequence& random);
