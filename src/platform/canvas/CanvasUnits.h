// Measures of the drawing surfaces: twips (1/1440 inch) are the common unit; screens count
// 96 dots per inch, that is 15 twips per pixel.
#pragma once
#include "platform/Twips.h"

constexpr double kTwipsPerMm = kTwipsPerInch / 25.4;
constexpr double kPointsPerInch = 72.0;
constexpr double kScreenDpi = 96.0;
constexpr double kScreenTwipsPerPixel = kTwipsPerInch / kScreenDpi;

inline double TwipsPerDot(double dpi) { return kTwipsPerInch / dpi; }
