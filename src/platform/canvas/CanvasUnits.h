// Measures of the drawing surfaces: twips (1/1440 inch) are the common unit; the screen's units
// are in platform/Twips.h.
#pragma once
#include "platform/Twips.h"

constexpr double kPointsPerInch = 72.0;

inline double TwipsPerDot(double dpi) { return kTwipsPerInch / dpi; }
