#pragma once
// Saving the 3D print picture as an image file: JPEG, BMP, TIFF or GIF by the file's extension
// (".jpg"/".jpeg", ".bmp", ".tif"/".tiff", ".gif"; any other name is written as JPEG).

#include <string>

#include "foundation/draw2d/KCPicture.h"

class BCOGL3D;

// The device's print picture as a plain record (no pixels while there is none).
KCPicture KC3DPictureOf(const BCOGL3D& ogl);

// The image format (KCImageFile.h) of a file name by its extension.
int KC3DPictureFormat(const std::u16string& path);
// Writes the device's print picture to `path`: 1 when written, 0 without a picture or when
// the file cannot be written (a previous file stays as it was).
int KC3DSavePicture(const BCOGL3D& ogl, const std::u16string& path);
