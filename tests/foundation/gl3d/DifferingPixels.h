#pragma once
// Comparing two RGBA pictures read back from OpenGL.

#include <algorithm>
#include <cstdlib>
#include <vector>

// The pixels of two pictures that differ by more than 2 in a colour channel.
inline int DifferingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        int d = 0;
        for (int k = 0; k < 3; ++k)
            d = std::max(d, std::abs(a[i + k] - b[i + k]));
        n += d > 2 ? 1 : 0;
    }
    return n;
}
