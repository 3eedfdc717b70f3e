#pragma once
// The images of the 3D view's material textures, drawn by the program itself: 24-bit pixels,
// BGR, bottom row first, rows padded to 4 bytes. Ids 481 to 489 and 491 are the named
// materials ("Buche hell", "Buche dunkel", "Eiche", "Stein hell", "Stein mittel",
// "Stein dunkel", "Stahl verzinkt", "Stahl rostig", "Edelstahl", "Ziegel"), 468 to 470 plain
// ones; all are 128 x 128 except 470 (256 x 256).

#include <vector>

// The texture ids of materials 0 to 12, in material order.
inline constexpr int BC_OGL_TEXTURE_IDS[13] = {481, 482, 483, 484, 485, 486, 487, 488, 489, 491, 468, 469, 470};

struct BCOGLTextureImage {
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;  // bytes a row
    std::vector<unsigned char> m_pixels;
};

// The image of a texture id: 1, or 0 for an unknown id (out untouched).
int BCOGLGetTextureImage(int id, BCOGLTextureImage& out);
// Adds or replaces the image of an id (an empty image removes an added one).
void BCOGLSetTextureImage(int id, const BCOGLTextureImage& image);
// Display name of a texture id ("" for a plain or unknown one).
const char16_t* BCOGLTextureName(int id);
