#pragma once

#include <QImage>

namespace 二维码模块 {

// A picture of (left + width + right) x (top + height + bottom) pixels, all white, with the
// top-down byte array drawn 1:1 at (left, top): 0 white, 1 black, 2 grey, anything else black.
// A null image when a size or margin is negative or the picture's width or height passes an int.
QImage MatrixToPicture(const unsigned char* pixels, int width, int height, int left, int top,
                       int right, int bottom);

} // namespace 二维码模块
