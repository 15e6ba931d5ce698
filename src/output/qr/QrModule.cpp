#include "output/qr/QrModule.h"

#include <limits>

namespace 二维码模块 {

namespace {
// a + b + c, or -1 when the sum does not fit an int.
int sumOrMinusOne(int a, int b, int c)
{
    const long long sum = static_cast<long long>(a) + b + c;
    return sum > std::numeric_limits<int>::max() ? -1 : static_cast<int>(sum);
}
} // namespace

QImage MatrixToPicture(const unsigned char* pixels, int width, int height, int left, int top,
                       int right, int bottom)
{
    if (width < 0 || height < 0 || left < 0 || top < 0 || right < 0 || bottom < 0)
        return {};
    const int pictureWidth = sumOrMinusOne(left, width, right);
    const int pictureHeight = sumOrMinusOne(top, height, bottom);
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return {};
    QImage picture(pictureWidth, pictureHeight, QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    picture.fill(Qt::white);
    if (!pixels)
        return picture;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(top + y)) + left;
        for (int x = 0; x < width; ++x) {
            switch (pixels[std::size_t(y) * width + x]) {
            case 0: line[x] = qRgb(0xFF, 0xFF, 0xFF); break;
            case 2: line[x] = qRgb(0x80, 0x80, 0x80); break;
            default: line[x] = qRgb(0, 0, 0); break;
            }
        }
    }
    return picture;
}

} // namespace 二维码模块
