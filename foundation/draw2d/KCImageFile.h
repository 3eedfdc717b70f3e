#pragma once
// Saving a picture of a view as an image file, chosen by MIME type.

#include <cairo.h>

// Image formats by index: 0 "image/bmp", 1 "image/jpeg", 2 "image/gif", 3 "image/tiff",
// 4 "image/png".
inline constexpr int KC_IMAGE_FORMAT_COUNT = 5;
extern const char16_t* const g_image_mime_types[KC_IMAGE_FORMAT_COUNT];

// Which formats can be written, after FindImageEncoders (program-wide).
extern int g_image_encoder_flags[KC_IMAGE_FORMAT_COUNT];

// 1 and the class id of the first encoder whose MIME type equals mime exactly
// (case-sensitive); 0 when there is none (or mime is null).
int FindEncoderForMimeType(const char16_t* mime, int* clsid);

// Clears the five flags and sets flag i when an encoder exists for format i; returns them.
int* FindImageEncoders();

// Writes bitmap (an image surface) in format fmt_ix to file (UTF-16 path); 1 when written,
// 0 with a line in the error list otherwise. The file is written beside its place and then
// renamed, so a failed save leaves a previous file as it was.
int SaveImage(cairo_surface_t* bitmap, int fmt_ix, const char16_t* file);
