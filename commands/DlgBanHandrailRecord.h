#pragma once
// The handrail dialog ("Handlauf") of one railing side, and its spiral twin: the handrail's
// distance from the stair edge and from the post's axis, the gap between post top and
// handrail, the offsets of fill and foot bracket from the post's axis, and "Pfosten oben
// gerade" (value 1 of the post ending; value 2 is read, never written).

#include "document/KCDocServices.h"
#include "model/ProfileRecord.h"

class ACBanister;
class ACSpiralBanister;

// m_focus_field: the field that gets the focus at opening.
enum : int { BAN_HR_FOCUS_NONE = 0, BAN_HR_FOCUS_DHR = 1, BAN_HR_FOCUS_DHR_POST = 2, BAN_HR_FOCUS_POST_HR_DZ = 3,
             BAN_HR_FOCUS_POST_FILL = 4, BAN_HR_FOCUS_POST_FB = 5 };
// Bits of m_field_mask.
inline constexpr int BAN_HR_FIELD_DHR_POST = 1, BAN_HR_FIELD_POST_HR_DZ = 2, BAN_HR_FIELD_DHR = 4,
                     BAN_HR_FIELD_POST_FILL = 8;

struct DlgBanHandrailRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgBanHandrail"; }

    int m_spiral = 0;      // in
    int m_focus_field = BAN_HR_FOCUS_NONE;
    int m_nbooms = 0;      // in
    int m_fill = 1;        // in
    ProfileRecord m_handrail_profile;  // in: a copy of the side's section
    ProfileRecord m_post_profile;      // in
    double m_post_fill_d = 0.0;    // in, out
    double m_dhr_post = 1.0;       // in, out
    double m_post_hr_dz = 2.0;     // in, out
    double m_dhr = 5.0;            // in, out
    int m_field_mask = 15;         // in
    int m_mirrored = 0;            // in: the stair drawn to the right of the post
    int m_inner_side = 0;          // in
    int m_fb_valid = 0;            // in
    double m_post_fb_offset = 0.0; // in, out
    int m_post_top_straight = 0;   // in, out
};

// Whether the section is drawn with the stair to the right of the post: on the inner side when
// the turn value is not positive, on the outer side when it is positive.
int BanHandrailMirrored(int inner_side, int turn);

// Side index: 0 inner, 1 outer. The railing's turning direction is its turn value.
void FillDlgBanHandrail(const ACBanister& ban, int side, int focus_field, DlgBanHandrailRecord& rec);
// The five distances into the three flights of the side (the inner side when the sides are not
// set separately); value 1 of the post ending in the first flight only.
void ApplyDlgBanHandrail(const DlgBanHandrailRecord& rec, ACBanister& ban, int side);
void FillDlgBanHandrail(const ACSpiralBanister& ban, int side, int focus_field, DlgBanHandrailRecord& rec);
void ApplyDlgBanHandrail(const DlgBanHandrailRecord& rec, ACSpiralBanister& ban, int side);
