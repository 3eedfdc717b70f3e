#pragma once
// The start menu program's pictures, drawn by the program itself: the page background, the
// pictures of the choices and the icons.

#include <wx/bitmap.h>
#include <wx/icon.h>

enum class KCLauncherPicture {
    StandardStairs,  // 1387
    SpiralStairs,    // 1388
    Measurement,     // 1389
    Manual,          // 1391
    RailingGuide,    // 1392
    OpenProject,     // 1386
};

// A picture of `width` × `height` pixels on white.
wxBitmap KCDrawLauncherPicture(KCLauncherPicture picture, int width, int height);
// The start page's background of `width` × `height` pixels.
wxBitmap KCDrawStartBackground(int width, int height);
// The program's icon.
wxIcon KCStartIcon();
