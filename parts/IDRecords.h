#pragma once
// The records of the parts model (IDExportMetaData): a placed copy of a member
// (IDMemberLocation), the member itself (IDMember), its cross section, its material and the
// features worked into it (IDCutout, IDHole, IDContour). Records refer to each other by int ids;
// an id is the record's index in its list of the model, and every record holds its own id.
//
// Units: lengths in millimetres, angles stored in records in degrees unless a field says
// otherwise, coordinates as doubles. A square end cut is 90 degrees.
//
// Records are C++ objects held by value in the model's lists and copied with their own copy
// operations: the outline of a cross section, cutout, hole or contour is a BCArcLine that owns
// its element and point arrays, and a member's feature id lists grow as needed. Texts are
// fixed, terminated UTF-16 buffers; write them with IDSetText or FormatText (both cut the text
// to the buffer, never inside a surrogate pair).
//
// Frames: a member's own frame has x along the member from its start, y across it and z up in
// its side view. A location places a member in stair coordinates by three points: the
// member's origin, a point on its x axis and a point on its y axis.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/core/KCText.h"
#include "foundation/geometry/BC3DLinePair.h"
#include "foundation/geometry/BC3DPoint.h"
#include "foundation/geometry/BCArcLine.h"
#include "foundation/geometry/BCLine.h"
#include "model/railing/SidePartGeometry.h"

struct ProfileRecord;

// Usage kinds of members and locations (m_usage).
enum : std::int32_t {
    ID_USAGE_HANDRAIL = 1,
    ID_USAGE_POST = 2,
    ID_USAGE_UPPER_BOOM = 3,
    ID_USAGE_LOWER_BOOM = 4,
    ID_USAGE_FILLING_BAR = 5,
    ID_USAGE_FILLING_BOOM = 6,
    ID_USAGE_FILLING_PANEL = 7,
    ID_USAGE_FOOT_BRACKET = 8,
    ID_USAGE_BASE_PLATE = 9,
    ID_USAGE_BRIDGE = 10,
    ID_USAGE_STEP = 21,
    ID_USAGE_BEAM = 22,
    ID_USAGE_STRINGER = 23,
    ID_USAGE_SADDLED_STRINGER = 24,
    ID_USAGE_CHANNEL_STRINGER = 25,
    ID_USAGE_HOLE_OR_MARK = 26,
    ID_USAGE_STEP_MOUNT = 27,
};

// Cross-section kinds (IDCrossSection::m_kind). The exchange files carry kinds 2 to 6; the
// others stay in the model.
enum : std::int32_t {
    ID_SECTION_U = 2,             // U section
    ID_SECTION_PLATE = 3,         // plate with outline (flat bar, sheet, step plate)
    ID_SECTION_ROUND_BAR = 4,
    ID_SECTION_ROUND_TUBE = 5,
    ID_SECTION_RECT_TUBE = 6,     // rectangular or square tube
    ID_SECTION_NOT_EXPORTED = 16, // a profile kind outside the catalogue's 1..14
};

// Sizes of the fixed text buffers, terminator included.
inline constexpr std::size_t ID_POSITION_CAP = 31;
inline constexpr std::size_t ID_NAME_CAP = 31;       // designations, standards, material names, contour texts
inline constexpr std::size_t ID_TEXT_CAP = 255;      // block names, remarks, further texts
inline constexpr std::size_t ID_LABEL_CAP = 256;
inline constexpr std::size_t ID_DRAWING_BLOCK_CAP = 36;  // 8-bit
inline constexpr std::size_t ID_SPARE_TEXT_CAP = 32;

// Copies a text into a fixed buffer, cut to the buffer with its terminator.
template <std::size_t N>
void IDSetText(char16_t (&field)[N], std::u16string_view text)
{
    KCCopyText(field, N, text);
}
// The same for an 8-bit buffer (drawing block names): cut to N - 1 bytes, never inside a UTF-8
// sequence.
void IDSetText8(char* field, std::size_t cap, std::string_view text);
template <std::size_t N>
void IDSetText(char (&field)[N], std::string_view text)
{
    IDSetText8(field, N, text);
}

// How one end of a member meets another member (booms and bars at a post or rail, posts at the
// handrail).
struct IDMemberJoint {
    std::int32_t m_usage = -1;  // usage kind of the member met (1 handrail, 3 upper boom, 4 lower boom), -1 none
    // 1 coped onto a round profile, -1 set in without coping, 0 not set in; 2 and 3 for a
    // lateral offset of the rail below and above 0.
    std::int32_t m_type = -1;
    double m_depth = -1.0;      // insertion depth
    double m_width = -1.0;      // saddle width
    // Size of the profile met; at the start of a bent or transition handrail member its rise.
    double m_size = 0.0;
};

// One manufacturing part. Equal pieces share one member (m_count); every placed piece has its
// own location. The fields the equal-member search compares come first.
class IDMember {
public:
    // A member with the defaults of SetDefaults; the step radii and further values are 0.
    IDMember();
    IDMember(const IDMember&) = default;
    IDMember& operator=(const IDMember&) = default;
    IDMember(IDMember&&) noexcept = default;
    IDMember& operator=(IDMember&&) noexcept = default;
    ~IDMember() = default;

    // Writes the defaults: cross section, material, both lengths, weight, the spare value and
    // the area, the exchange entity, usage and count -1; square cuts (90, turn 0) at both ends;
    // extras 0; no features; empty texts; bend values 0; each joint -1, -1, -1, -1, 0; flags,
    // end offsets and the step length 0. Leaves the axes, the side part, the two edge lines,
    // the step radii and the further values as they are.
    void SetDefaults();

    std::int32_t m_id = 0;
    std::int32_t m_usage = -1;
    std::int32_t m_cross_section = -1;  // id of its IDCrossSection
    std::int32_t m_material = -1;       // id of its IDMaterial
    std::int32_t m_count = -1;          // equal pieces; builders set 1, the equal-member search raises it
    double m_length = -1.0;             // the parts list's length in mode 0 (overall length over both cuts)
    // End cuts: 90 is square; the turn (0, 90, 180, 270) is the direction about the member axis
    // in which the cut is tilted. Bent railing members keep square cuts and hold in the two
    // turns the inclinations of the straight pieces before and after the bend, in radians.
    double m_start_cut_angle = 90.0;
    double m_start_cut_turn = 0.0;
    double m_end_cut_angle = 90.0;
    double m_end_cut_turn = 0.0;
    // When not 0, both cut turns count 180 degrees more (the parts-list cut codes).
    std::int32_t m_cuts_flipped = 0;

    // Features worked into the member, in the order they were made: ids of IDCutout (the end
    // cuts first), IDHole and IDContour. The lists grow as needed.
    std::vector<std::int32_t> m_cutouts;
    std::vector<std::int32_t> m_holes;
    std::vector<std::int32_t> m_contours;

    char16_t m_position[ID_POSITION_CAP] = {};   // "Pos." column and exchange member name
    char16_t m_block_name[ID_TEXT_CAP] = {};     // drawing block of the member in the parts drawing
    double m_weight = -1.0;                      // kg of one piece
    double m_spare_value = -1.0;
    double m_area = -1.0;                        // stringer plates: the outline's area in mm²
    std::int32_t m_step_entity = -1;             // entity number of its MEMBER line, set by the exchange writer
    char16_t m_text[ID_TEXT_CAP] = {};           // a further text, read by nobody
    double m_start_extra = 0.0;                  // lengths added at the ends to m_step_length for the exchange file
    double m_end_extra = 0.0;
    double m_length2 = -1.0;                     // the parts list's length in mode 1
    // Length written as LAENGEN_TYP for members whose cross section has no outline: the
    // distance between the starts of the two axis lines.
    double m_step_length = 0.0;
    // Axis lines in the member's own frame: a line across the section at each end, so that the
    // angle between either line and the member gives that end's cut.
    BC3DLinePair m_axes;
    // Railing members: profile sizes, 3D axes. Its two line references point into a railing
    // geometry object and are cleared when a member enters the model.
    SidePartGeometry m_side_part;
    char16_t m_remark[ID_TEXT_CAP] = {};         // "Bemerkung" column
    // Bent railing members: the two bend angles (degrees, positive) and the two bend radii.
    double m_bend_angle1 = 0.0;
    double m_bend_angle2 = 0.0;
    double m_bend_radius1 = 0.0;
    double m_bend_radius2 = 0.0;
    IDMemberJoint m_start_joint;
    IDMemberJoint m_end_joint;
    // Spiral steps: the step's two edge lines.
    BCLine m_edge1;
    BCLine m_edge2;
    // Spiral steps: the step's first radius value, the same or its alternative (by the step's
    // first mode value), its second radius value, and likewise its alternative. Not touched by
    // SetDefaults.
    double m_step_radii[4] = {};
    // Further values some railing builders set; not touched by SetDefaults.
    double m_values[6] = {};
    // Channel stringer bars: the end offsets a and b.
    double m_end_offset_a = 0.0;
    double m_end_offset_b = 0.0;
    // 1: the parts list shows the cross section's m_size_a, otherwise its m_size_b.
    std::int32_t m_size_choice = 0;
};

// One placed copy of a member. The fields the equal-member search reads come first.
struct IDMemberLocation {
    std::int32_t m_id = 0;
    std::int32_t m_member = 0;   // id of the placed IDMember
    std::int32_t m_usage = 0;    // usage kind of the placed member
    // Placement keys (railing side, section or step, flight, group and further indices; -1
    // unset). Key 3 is the group the equal-member search compares; keys 1 and 2 tie holes to
    // posts and stringers.
    std::int32_t m_keys[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::int32_t m_position_index = 0;  // running number of the copy within its group (steps: 1..n)
    // Station values along the part's path: start, end and a third (a lateral offset for rails).
    double m_stations[3] = {};
    // Frame in stair coordinates: origin, a point on the x axis and a point on the y axis.
    BC3DPoint m_origin;
    BC3DPoint m_x_point;
    BC3DPoint m_y_point;
    double m_place_values[5] = {};      // the five numbers of its MEMBER_LOCATION line
    char16_t m_label[ID_LABEL_CAP] = {};  // such as "Stufe 3"
    // Drawing block that shows this part in the print data, e.g. "BEAM_F1S0".
    char m_drawing_block[ID_DRAWING_BLOCK_CAP] = {};
    BC3DPoint m_extra_point;
    // Filling bars: piece index, index within the piece, clear distance and the corner offset
    // of the fill start.
    double m_values[4] = {};
    // Channel stringer bars: start and end point in the stringer's developed side view.
    BC3DPoint m_side_view_start;
    BC3DPoint m_side_view_end;
    // Fields no builder or reader gives a meaning yet.
    std::int32_t m_spare_int1 = -1;
    std::int32_t m_spare_int2 = 0;
    std::int32_t m_spare_int3 = 0;
    std::int32_t m_spare_ints[2] = {};
    char16_t m_spare_text1[ID_SPARE_TEXT_CAP] = {};
    char16_t m_spare_text2[ID_SPARE_TEXT_CAP] = {};
};

struct IDCrossSection {
    // Kind, designation, standard, size text and the two sizes of a catalogue profile: the
    // kind by GetCrossSectionKind, m_size_a its size h, m_size_b its size b (callers that lay a
    // profile turned exchange the two). The outline is left as it is.
    void SetFromProfile(const ProfileRecord& profile);

    std::int32_t m_id = 0;
    std::int32_t m_kind = -1;                      // ID_SECTION_*, or a kind that is not exported
    BCArcLine m_outline;                           // plates: closed outline in the plate's plane (x, y)
    char16_t m_designation[ID_NAME_CAP] = {};      // such as "RR 40x3" or "BL40"
    char16_t m_size_text[ID_NAME_CAP] = {};
    char16_t m_standard[ID_NAME_CAP] = {};
    std::int32_t m_entity = -1;                    // entity numbers set by the exchange writer
    std::int32_t m_list_entity = -1;
    double m_size_a = -1.0;                        // plates: depth; profiles: size h
    double m_size_b = -1.0;                        // plates: width; profiles: size b
    double m_spare_values[2] = {};
};

struct IDMaterial {
    std::int32_t m_id = 0;
    char16_t m_name[ID_NAME_CAP] = {};             // such as "Holz" or "S235JR"
    std::int32_t m_entity = -1;                    // entity number set by the exchange writer
};

// An end cut or a cut contour in the member's frame.
struct IDCutout {
    std::int32_t m_id = 0;
    std::int32_t m_spare_int1 = 0;
    BCArcLine m_outline;      // the cutting contour in the cut's plane; fewer than 3 elements for a plain mitre
    BC3DPoint m_origin;       // frame of the cut plane in the member's frame
    BC3DPoint m_x_point;
    BC3DPoint m_y_point;
    double m_extent1 = 0.0;   // extent of the cut across the member (fillings, stringer cuts: 500 / -500)
    double m_extent2 = 0.0;
    std::int32_t m_spare_int2 = 0;
};

// A drilled hole in the member's frame.
struct IDHole {
    std::int32_t m_id = 0;
    std::int32_t m_spare_int = 0;
    BCArcLine m_outline;
    double m_spare_value1 = 0.0;
    double m_diameter = 0.0;
    double m_spare_values[2] = {};
    BC3DPoint m_origin;        // centre of the hole
    BC3DPoint m_x_point;       // 100 mm along the two axes of the hole's plane
    BC3DPoint m_y_point;
    double m_spare_value2 = 0.0;
    double m_angle = 0.0;      // posts: the slope of the rail through the hole
    std::int32_t m_usage = 0;  // 26 fixing holes at posts, 21 holes for grating steps, or the rail's usage
};

// A closed contour marked on a member: a step housing or step-mount recess in a stringer, or
// the cross where a post stands on it. The exchange and part-list files do not carry them.
struct IDContour {
    std::int32_t m_id = 0;
    std::int32_t m_spare_int = 0;
    BCArcLine m_outline;                       // empty: its end is its start
    char16_t m_text[ID_NAME_CAP] = {};         // step-mount recesses: the mount's position
    BC3DPoint m_origin;
    BC3DPoint m_x_point;
    BC3DPoint m_y_point;
    double m_spare_value = 0.0;
    std::int32_t m_usage = 0;                  // 21 step housing, 27 step-mount recess, 26 post mark
};
