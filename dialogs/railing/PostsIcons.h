#pragma once
// The explanatory pictures of the posts dialog, drawn in code: icons 517 to 602 show a post's
// fixing in a section across the stair (the step, the beam or stringer of the construction
// type, the base plate from above or at the side, the mitred or webbed lateral element, the
// measuring reference and the bottoms fitted to the stringer); icons 603 to 606 show the
// distances mode (posts on the step raster, spread between the first and the last post).
// Numbers no state stands for give the empty picture.

#include <wx/bitmap.h>

wxBitmap DrawPostsIcon(int icon, int size);
