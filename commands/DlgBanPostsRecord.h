#pragma once
// The posts dialog as its openers see it, in two modes: the distances of the inner posts of one
// side part ("Pfostenabstände") and the alignment of the posts of one railing side ("Pfosten
// ausrichten": measuring reference, fixing, offsets, base plate and web profiles).
//
// Fixing codes (m_fixing): 0 none, 17 base plate from above onto the step, 18 from above onto
// the beam or stringer, 36 mitred lateral element, 38 lateral web, 51 side base plate, 53 side
// base plate with a mitred element, 55 side base plate with a web. 0x10 marks a base plate,
// 0x20 a lateral fixing.
//
// Sides are side indexes: 0 inner, 1 outer (each command decodes its own side argument).

#include "document/KCDocServices.h"
#include "model/ProfileRecord.h"

class ACBanister;
class ACBanisterSidePart;
class ACSpiralBanister;

enum DlgBanPostsMode : int { BAN_POSTS_ALIGNMENT = 0, BAN_POSTS_DISTANCES = 1 };

// Measuring references of the posts (m_measure_ref).
enum : int { BAN_MEASURE_VERTICAL = 0, BAN_MEASURE_BEAM = 1, BAN_MEASURE_STEP = 2 };
// Bit of m_post_options: the post bottoms follow the stringer.
inline constexpr int BAN_POST_FIT_STRINGER = 4;

struct DlgBanPostsRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgBanPosts"; }

    int m_mode = BAN_POSTS_ALIGNMENT;  // in
    int m_constr_type = 0;             // in: the stair's construction type (ConstructionType)
    // distances mode
    int m_distribute_evenly = 1;  // in, out
    int m_use_raster = 1;         // in, out
    double m_raster = 60.0;       // in, out: mm behind the step edge (spiral: the arc length)
    // alignment mode
    int m_fixing = 0;                // in, out
    ProfileRecord m_web_profile;     // in, out
    ProfileRecord m_plate_profile;   // in, out
    ProfileRecord m_post_profile;    // in: a copy of the posts' profile (picture, mitre offset)
    double m_post_depth = 0.0;       // in, out: base point below the measuring reference
    double m_ref_shift = 0.0;        // in, out: shift of the point the reference is taken at
    double m_fit_offset = 0.0;       // in, out: offset of the stringer line the bottoms follow
    double m_post_extension = 0.0;   // in, out: how far a post reaches below its base point
    int m_measure_ref = BAN_MEASURE_STEP;  // in, out
    int m_post_options = 0;          // in, out: bit set, BAN_POST_FIT_STRINGER; other bits kept
};

// Distances of one side part of a straight railing. After OK the posts are respaced evenly
// and then put on the step raster, as the two options say.
void FillDlgBanPostsDistances(const ACBanisterSidePart& sp, int constr_type, DlgBanPostsRecord& rec);
void ApplyDlgBanPostsDistances(const DlgBanPostsRecord& rec, ACBanisterSidePart& sp);
// The same for one side of a spiral railing: the raster angle shows as its arc on the post
// line, and goes back as an angle (a post line without radius keeps the angle).
void FillDlgBanPostsDistances(const ACSpiralBanister& ban, int side, int constr_type, DlgBanPostsRecord& rec);
void ApplyDlgBanPostsDistances(const DlgBanPostsRecord& rec, ACSpiralBanister& ban, int side);

// Alignment of the posts of one side: the side's profiles and fixing, and the offsets and
// options of its first flight; written back to the side and to every flight of it.
void FillDlgBanPostsAlignment(const ACBanister& ban, int side, int constr_type, DlgBanPostsRecord& rec);
void ApplyDlgBanPostsAlignment(const DlgBanPostsRecord& rec, ACBanister& ban, int side);
void FillDlgBanPostsAlignment(const ACSpiralBanister& ban, int side, int constr_type, DlgBanPostsRecord& rec);
void ApplyDlgBanPostsAlignment(const DlgBanPostsRecord& rec, ACSpiralBanister& ban, int side);
