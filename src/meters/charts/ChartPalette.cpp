/*
 * Builds a palette of random colours, drawing each entry again until IsColourTooClose accepts it
 * against those already stored.
 */
#include "meters/charts/ChartPalette.h"

#include "platform/ProgramRandom.h"

#include <cstdlib>

namespace {

bool isNearGrey(int red, int green, int blue)
{
    return std::abs(red - green) <= 9 && std::abs(red - blue) <= 9 && std::abs(green - blue) <= 9;
}

} // namespace

bool IsColourTooClose(const ChartPalette& palette, int red, int green, int blue)
{
    for (const ChartColour& entry : palette) {
        // A red of 0 marks the first unfilled entry and ends the search; drawn reds start at 120.
        if (entry.Red == 0) return false;
        // With equal blue, reds 200 and 214 are too close, 200 and 215 are not.
        if (entry.Blue == blue && std::abs(entry.Red - red) <= 14) return true;
        if (isNearGrey(red, green, blue)) return true;
    }
    return false;
}

ChartPalette BuildChartPalette(RandomSequence& random)
{
    ChartPalette palette{};
    for (ChartColour& entry : palette) {
        ChartColour candidate;
        do {
            candidate.Red = 120 + random.below(136);
            candidate.Green = 120 + random.below(136);
            candidate.Blue = 120 + random.below(136);
        } while (IsColourTooClose(palette, candidate.Red, candidate.Green, candidate.Blue));
        entry = candidate;
    }
    return palette;
}
