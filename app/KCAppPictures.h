#pragma once
// The design program's pictures, drawn by the program itself: the stair kinds of the
// new-project dialog, the toolbar's buttons, the images of the tree pane and the program icon.

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/imaglist.h>

enum class KCNewStairPicture {
    WindingOneFlight,     // 511
    WindingTwoFlights,    // 508
    WindingThreeFlights,  // 509
    RectOneFlight,        // 512
    RectTwoFlights,       // 514
    RectThreeFlights,     // 513
    Spiral,               // 510
};

// A stair kind in plan, `width` × `height` pixels on white.
wxBitmap KCDrawNewStairPicture(KCNewStairPicture picture, int width, int height);

// The toolbar's buttons by command (new, open, save, undo, redo, pan, zoom in, zoom out, zoom
// window, zoom automatic, measure, help); 24 × 24 pixels.
wxBitmap KCDrawToolbarPicture(int command);

// The 23 images of the tree pane, 16 × 15 pixels each.
inline constexpr int KC_TREE_IMAGES = 23;
wxImageList* KCMakeTreeImages();

// The program's icon, `size` pixels square.
wxBitmap KCDrawProgramIcon(int size);
wxIcon KCProgramIcon();
