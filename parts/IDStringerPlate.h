#pragma once
// The plate of a stringer piece as the stringer builders add it to a parts model.

#include "foundation/geometry/BCArcLine.h"
#include "parts/IDExportMetaData.h"

// The turn that lays a sheet outline flattest: the smallest angle of 0, 0.001, 0.002 ... below
// pi/2 (clockwise, about the outline's start) whose bounding box is strictly the lowest, with
// the width and height of that box.
struct SheetTurn {
    double angle = 0.0;
    double width = 0.0;
    double height = 0.0;
};
SheetTurn FindSheetTurn(const BCArcLine& outline);

struct StringerPlate {
    const BCArcLine* outline = nullptr;  // in the developed side view, unturned
    double x0 = 0.0;                     // moved by -x0 into the cross section
    const char16_t* designation = u"";
    const char16_t* standard = u"";
    double width = 0.0;                  // m_size_b
    double height = 0.0;                 // m_size_a
    double length = 0.0;                 // m_length, m_length2, m_step_length
    int material = -1;
    int usage = ID_USAGE_STRINGER;
    const char16_t* block = u"Wange";
    int number = 1;                      // the position
    double mass_per_area = 0.0;          // kg/m²
};

// Appends the plate's cross section and member: the member's id, or -1.
int AddStringerPlate(IDExportMetaData& m, const StringerPlate& plate);
// Appends a contour to a member: its id, or -1.
int AddContourTo(IDExportMetaData& m, int member, int usage, const BCArcLine& outline, const char16_t* text);

struct ProfileRecord;
// The side plate of a grating step (with its 30 x 30 chamfer and the line of the grating's top
// band) as a housing outline starting at the tread's front point.
void GratingHousing(BCArcLine& out, double px, double py, const ProfileRecord& grating);
// Appends a grating-step bolt hole at (x, -100, z) to a member: its id, or -1.
int AddGratingHole(IDExportMetaData& m, int member, double x, double z, double diameter);
