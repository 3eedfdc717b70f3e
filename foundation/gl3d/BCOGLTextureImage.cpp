/*
 * Builds procedural material textures on demand from a fixed table whose entries each give a kind,
 * two colours and a size. Texel picks each pixel's colour by blending the two colours with
 * tileable value noise shaped by the kind. BCOGLGetTextureImage fills a row-padded BGR buffer from
 * Texel. Images registered through BCOGLSetTextureImage live in a process-wide map and win over
 * the table for the same id. Names come from the same table.
 */
#include "foundation/gl3d/BCOGLTextureImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>

namespace {

// Deterministic lattice noise in [0, 1], tileable with period p.
double Hash(int x, int y, int seed)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    // Folds the high bits down and keeps the low 24 bits, so dividing by 0xFFFFFF maps the result
    // onto 0 to 1 inclusive.
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

double Noise(double x, double y, int period, int seed)
{
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    // Smoothstep weights 3f²−2f³: fx 0.5 gives 0.5 and fx 0.25 gives 0.15625, so the blend
    // flattens near lattice points.
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    auto at = [&](int i, int j) {
        // Wrapping both lattice coordinates into 0..period-1 makes the noise repeat every period
        // cells; the double modulo keeps negatives in range, e.g. -1 with period 4 gives 3.
        return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    const double a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const double b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Fractal noise over an image of size n, tileable.
double Fractal(int px, int py, int n, int cells, int octaves, int seed)
{
    double sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave doubles the cells and uses them as its period, so pixel n lands exactly on
        // one period and every octave tiles over the image; cells 4 with 3 octaves uses 4, 8 and
        // 16.
        const int c = cells << o;
        sum += amp * Noise(px * double(c) / n, py * double(c) / n, c, seed + o);
        norm += amp;
        amp *= 0.5;
    }
    // Dividing by the summed amplitudes (1 + 0.5 + 0.25 = 1.75 for three octaves) keeps the result
    // within 0..1.
    return sum / norm;
}

struct Rgb {
    double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t)
{
    // Clamping lets callers scale and offset noise freely, as Stone's 1.6 * (f - 0.2) does,
    // without overshooting either colour.
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

enum class Kind { Wood, Stone, Galvanised, Rust, Stainless, Brick, Plain };

struct Entry {
    int id;
    const char16_t* name;
    Kind kind;
    Rgb a, b;
    int size;
};

const Entry kEntries[] = {
    {481, u"Buche hell", Kind::Wood, {222, 184, 140}, {196, 150, 106}, 128},
    {482, u"Buche dunkel", Kind::Wood, {150, 96, 58}, {116, 70, 40}, 128},
    {483, u"Eiche", Kind::Wood, {190, 150, 98}, {140, 104, 60}, 128},
    {484, u"Stein hell", Kind::Stone, {220, 216, 206}, {180, 176, 166}, 128},
    {485, u"Stein mittel", Kind::Stone, {160, 156, 150}, {118, 114, 108}, 128},
    {486, u"Stein dunkel", Kind::Stone, {92, 90, 88}, {54, 52, 52}, 128},
    {487, u"Stahl verzinkt", Kind::Galvanised, {186, 192, 196}, {140, 148, 154}, 128},
    {488, u"Stahl rostig", Kind::Rust, {150, 76, 34}, {92, 44, 22}, 128},
    {489, u"Edelstahl", Kind::Stainless, {206, 208, 210}, {168, 170, 174}, 128},
    {491, u"Ziegel", Kind::Brick, {170, 74, 52}, {212, 206, 196}, 128},
    {468, u"", Kind::Plain, {230, 230, 230}, {230, 230, 230}, 128},
    {469, u"", Kind::Plain, {160, 160, 160}, {160, 160, 160}, 128},
    {470, u"", Kind::Plain, {250, 250, 250}, {250, 250, 250}, 256},
};

Rgb Texel(const Entry& e, int x, int y, int n)
{
    switch (e.kind) {
    case Kind::Wood: {
        // Grain running along x, bent by noise; fine fibres on top.
        const double bend = Fractal(x, y, n, 2, 3, e.id) * 6.0;
        // Six sine periods over the height keep the bands continuous across the top and bottom
        // edges, and the tileable bend of up to 6 only shifts their phase.
        const double rings = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * (y * 6.0 / n + bend));
        const double fibre = Fractal(x, y, n, 32, 2, e.id + 7);
        return Mix(e.a, e.b, 0.7 * rings * rings + 0.3 * fibre);
    }
    case Kind::Stone:
        // Noise at 0.2 or below gives colour a, and at 0.825 or above gives colour b (1.6 * 0.625
        // = 1).
        return Mix(e.a, e.b, 1.6 * (Fractal(x, y, n, 4, 5, e.id) - 0.2));
    case Kind::Galvanised: {
        const double cell = Noise(x * 12.0 / n, y * 12.0 / n, 12, e.id);
        return Mix(e.a, e.b, 0.6 * cell + 0.4 * Fractal(x, y, n, 16, 2, e.id + 3));
    }
    case Kind::Rust: {
        const double t = Fractal(x, y, n, 4, 5, e.id);
        const Rgb spot = Mix(e.a, e.b, 2.0 * (t - 0.25));
        // Only fine noise above 0.75 pulls toward the fixed orange tone, fully reaching it at 1.0
        // (4 * 0.25 = 1), so these spots stay sparse.
        return Mix(spot, Rgb{200, 120, 60}, 4.0 * (Fractal(x, y, n, 16, 2, e.id + 5) - 0.75));
    }
    case Kind::Stainless: {
        // Brushed along x: noise stretched across the rows.
        const double line = Noise(x * 2.0 / n, y * 64.0 / n, 64, e.id);
        return Mix(e.a, e.b, line);
    }
    case Kind::Brick: {
        // Four courses of two bricks, offset every other course, with mortar joints.
        const int course = n / 4, brick = n / 2, joint = std::max(2, n / 32);
        const int row = y / course;
        // Odd courses shift by half a brick (32 pixels at n = 128), and the modulo wraps the shift
        // so the bond tiles horizontally.
        const int bx = (x + (row % 2) * brick / 2) % brick;
        const bool mortar = y % course < joint || bx < joint;
        if (mortar)
            return Mix(e.b, Rgb{150, 146, 140}, Fractal(x, y, n, 32, 1, e.id));
        // Adding the course number to the seed gives each course its own brick noise.
        return Mix(e.a, Rgb{120, 50, 36}, Fractal(x, y, n, 8, 3, e.id + row));
    }
    case Kind::Plain:
        // Plain entries fall through to a flat fill of colour a.
        break;
    }
    return e.a;
}

std::map<int, BCOGLTextureImage>& Added()
{
    static std::map<int, BCOGLTextureImage> added;
    return added;
}

}  // namespace

int BCOGLGetTextureImage(int id, BCOGLTextureImage& out)
{
    // An added image overrides a built-in id until an empty image erases it.
    if (auto it = Added().find(id); it != Added().end()) {
        out = it->second;
        return 1;
    }
    for (const Entry& e : kEntries) {
        if (e.id != id)
            continue;
        const int n = e.size;
        BCOGLTextureImage img;
        img.m_width = n;
        img.m_height = n;
        // Rows round up to a multiple of 4 bytes: n = 128 gives 384, and n = 10 would give 33 & ~3
        // = 32.
        img.m_stride = (3 * n + 3) & ~3;
        img.m_pixels.assign(static_cast<size_t>(img.m_stride) * n, 0);
        for (int y = 0; y < n; ++y) {
            unsigned char* row = &img.m_pixels[static_cast<size_t>(y) * img.m_stride];
            for (int x = 0; x < n; ++x) {
                const Rgb c = Texel(e, x, y, n);
                // Channels are written blue, green, red, and clamping to 0..255 keeps each mix in
                // range before the cast truncates the fraction.
                row[3 * x + 0] = static_cast<unsigned char>(std::clamp(c.b, 0.0, 255.0));
                row[3 * x + 1] = static_cast<unsigned char>(std::clamp(c.g, 0.0, 255.0));
                row[3 * x + 2] = static_cast<unsigned char>(std::clamp(c.r, 0.0, 255.0));
            }
        }
        out = std::move(img);
        return 1;
    }
    // Unknown ids leave out untouched.
    return 0;
}

void BCOGLSetTextureImage(int id, const BCOGLTextureImage& image)
{
    // An empty pixel vector signals removal; otherwise the image is stored, replacing any earlier
    // one for that id.
    if (image.m_pixels.empty())
        Added().erase(id);
    else
        Added()[id] = image;
}

const char16_t* BCOGLTextureName(int id)
{
    for (const Entry& e : kEntries)
        if (e.id == id)
            return e.name;
    // Ids absent from the table, including ones only added at run time, get an empty name.
    return u"";
}
