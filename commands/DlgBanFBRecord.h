#pragma once
// The foot bracket dialog ("optionale Fußleiste") of one railing side, and its spiral twin:
// use (0 none, 1 foot bracket, 2 continuous), section, post distance, distances at the steps
// and at the landing, and the measuring options (1 over the step ends, 2 perpendicular to the
// boom).

#include "document/KCDocServices.h"
#include "model/ProfileRecord.h"

class ACBanister;
class ACSpiralBanister;

inline constexpr int BAN_FB_OVER_STEP_END = 1;
inline constexpr int BAN_FB_PERPENDICULAR = 2;

struct DlgBanFBRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgBanFB"; }

    int m_fb_use = 0;              // in, out: 0..2
    ProfileRecord m_fb_profile;    // in, out
    ProfileRecord m_post_profile;  // in: handed to the notches dialog
    int m_fb_mask = 0;             // in, out
    double m_post_distance = 0.0;  // in, out
    double m_post_fb_offset = 0.0; // in, out unchanged
    double m_fb_dist_steps = 0.0;  // in, out
    double m_fb_dist_landing = 0.0;  // in, out
};

// Side index: 0 inner, 1 outer. Written to the side (the inner one when the sides are not set
// separately; the distances then into all six side parts and the post distance to both sides).
void FillDlgBanFB(const ACBanister& ban, int side, DlgBanFBRecord& rec);
void ApplyDlgBanFB(const DlgBanFBRecord& rec, ACBanister& ban, int side);
// The spiral railing: the side part of the side, everything written to that one side (the
// inner one when the sides are not set separately).
void FillDlgBanFB(const ACSpiralBanister& ban, int side, DlgBanFBRecord& rec);
void ApplyDlgBanFB(const DlgBanFBRecord& rec, ACSpiralBanister& ban, int side);
