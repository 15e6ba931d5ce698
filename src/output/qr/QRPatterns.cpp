#include "output/qr/QRCode.h"

int clsQRCode::BchCode(int value, int generator, int topBit, int steps)
{
    for (int k = 0; k < steps; ++k) {
        value <<= 1;
        if (value & topBit)
            value = (value ^ generator) & (topBit - 1);
    }
    return value;
}

int clsQRCode::ApplyMask(std::span<quint8> matrix, int size, int mask)
{
    if (mask < 0 || mask > 7)
        mask = 0;
    if (size <= 0 || matrix.size() < std::size_t(size) * size)
        return mask;
    for (int i = 0; i < size; ++i) {
        for (int j = 0; j < size; ++j) {
            bool flip = false;
            switch (mask) {
            case 0: flip = (i + j) % 2 == 0; break;
            case 1: flip = i % 2 == 0; break;
            case 2: flip = j % 3 == 0; break;
            case 3: flip = (i + j) % 3 == 0; break;
            case 4: flip = (i / 2 + j / 3) % 2 == 0; break;
            case 5: flip = (i * j) % 2 + (i * j) % 3 == 0; break;
            case 6: flip = ((i * j) % 2 + (i * j) % 3) % 2 == 0; break;
            default: flip = ((i + j) % 2 + (i * j) % 3) % 2 == 0; break;
            }
            if (flip)
                matrix[std::size_t(i) * size + j] ^= 1;
        }
    }
    return mask;
}

void clsQRCode::DrawFunctionPatterns(std::vector<quint8>& matrix, int version) const
{
    if (version < 1 || version > 40)
        return;
    const int s = SymbolSize(version);
    const int stride = s + 3;
    if (matrix.size() < std::size_t(stride) * stride)
        matrix.resize(std::size_t(stride) * stride, 0);
    auto set = [&](int x, int y, quint8 value) { matrix[std::size_t(y) * stride + x] = value; };
    constexpr quint8 dark = 1;
    constexpr quint8 light = 2;

    // Finder patterns with their separators.
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) {
            const bool ringIJ = (i == 1 || i == 5) && j >= 1 && j <= 5;
            const bool ringJI = (j == 1 || j == 5) && i >= 1 && i <= 5;
            const quint8 value = i == 7 || j == 7 || ringIJ || ringJI ? light : dark;
            set(j, i, value);
            set(s - 1 - j, i, value);
            set(j, s - 1 - i, value);
        }
    }

    // Format areas, reserved here and written once the mask is known.
    for (int i = 0; i < 8; ++i) {
        set(i, 8, light);
        set(8, i, light);
        set(s - 1 - i, 8, light);
        set(8, s - 1 - i, light);
    }
    set(8, 8, light);
    set(8, s - 8, dark);

    if (version >= 7) {
        for (int i = 0; i < 6; ++i)
            for (int k = s - 11; k <= s - 9; ++k) {
                set(i, k, light);
                set(k, i, light);
            }
    }

    for (int i = 8; i <= s - 9; ++i) {
        const quint8 value = i % 2 == 0 ? dark : light;
        set(i, 6, value);
        set(6, i, value);
    }

    if (version >= 2) {
        std::vector<int> centres;
        for (int c = s - 7; c >= 18; c -= AlignmentStep(version))
            centres.push_back(c);
        auto drawAlignment = [&](int cx, int cy) {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const bool border = dx == -2 || dx == 2 || dy == -2 || dy == 2;
                    set(cx + dx, cy + dy, border || (dx == 0 && dy == 0) ? dark : light);
                }
        };
        for (int ca : centres)
            for (int cb : centres)
                drawAlignment(ca, cb);
        for (std::size_t k = 1; k < centres.size(); ++k) {
            drawAlignment(centres[k], 6);
            drawAlignment(6, centres[k]);
        }
    }
}
