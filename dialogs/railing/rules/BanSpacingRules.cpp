/*
 * Builds the foot bracket, spacing and handrail parts of the railing dialogs: it turns a record
 * into a DlgStateView of checks, texts, visibility, enabling and placements, applies clicks back
 * to the record, and makes the command lists for the picture controls. Each picture first stores
 * numbered objects in the control with StoreObject and then sends a list that scales and places
 * those objects by number, so the objects must be stored before that list is sent. The open and
 * update functions can also write the record, for example when they fix the kink codes or the
 * post-to-filling distance.
 */
#include "dialogs/railing/rules/BanSpacingRules.h"

#include "dialogs/stair/pictures/ACSymbol.h"
#include "dialogs/stair/pictures/BanisterPictures.h"
#include "dialogs/stair/pictures/CPlotbadge.h"
#include "model/railing/CalcRailTopOffset.h"

#include <algorithm>

namespace {

// The list's size is narrowed to short for PBDAdd.
void Send(CPlotbadge& c, const PbdCommandList& list) { c.PBDAdd(list.data(), static_cast<short>(list.size())); }

// xy holds x, y pairs. The first pair is a MoveTo and each later full pair a LineTo, and an odd
// last value is skipped by the i + 1 test. At least one pair is needed because p[0] and p[1] are
// always read. Example: {30, 300, 150, 300, 290, 210} gives MoveTo(30, 300), LineTo(150, 300),
// LineTo(290, 210).
PbdCommandList& Polyline(PbdCommandList& l, std::initializer_list<int> xy)
{
    const int* p = xy.begin();
    l.Op(PbdOp::BeginPath).Op(PbdOp::MoveTo, {p[0], p[1]});
    for (std::size_t i = 2; i + 1 < xy.size(); i += 2)
        l.Op(PbdOp::LineTo, {p[i], p[i + 1]});
    return l.Op(PbdOp::EndPath).Op(PbdOp::StrokePath);
}

// A vertical dimension at x from y1 to y2: extension lines reaching from x − 3 to x + 7, the
// dimension line and an oblique tick at each end.
void VerticalDim(PbdCommandList& l, int x, int y1, int y2)
{
    l.Line(x - 3, y1, x + 7, y1).Line(x - 3, y2, x + 7, y2).Line(x, y1, x, y2);
    // Both ticks run at 45° from lower left to upper right, 3 units each way from the end point.
    l.Line(x - 3, y1 + 3, x + 3, y1 - 3).Line(x - 3, y2 + 3, x + 3, y2 - 3);
}

// A dimension between two points with a tick at each end.
void SlantedDim(PbdCommandList& l, int x1, int y1, int x2, int y2)
{
    // The ticks are the same 45° strokes as in VerticalDim and do not turn with the dimension
    // line.
    l.Line(x1, y1, x2, y2).Line(x1 - 3, y1 + 3, x1 + 3, y1 - 3).Line(x2 - 3, y2 + 3, x2 + 3, y2 - 3);
}

}  // namespace

// ---- Foot bracket

DlgStateView BanFBUpdate(const DlgBanFBRecord& r)
{
    DlgStateView v;
    // m_fb_use is 0 when unused, 1 when used and 2 when continuous, as the two setters below write
    // it, so the use box is checked for both 1 and 2.
    v.Check(BAN_FB_USE, r.m_fb_use != 0 ? 1 : 0).Check(BAN_FB_CONTINUOUS, r.m_fb_use == 2 ? 1 : 0);
    v.Check(BAN_FB_OVER_STEP, (r.m_fb_mask & BAN_FB_OVER_STEP_END) ? 1 : 0);
    v.Check(BAN_FB_PERPENDICULAR_BOX, (r.m_fb_mask & BAN_FB_PERPENDICULAR) ? 1 : 0);
    v.Text(BAN_FB_POST_DIST, DlgLengthText(r.m_post_distance))
        .Text(BAN_FB_DIST_STEPS, DlgLengthText(r.m_fb_dist_steps))
        .Text(BAN_FB_DIST_LANDING, DlgLengthText(r.m_fb_dist_landing));
    // Continuous brackets have no post distance or notch.
    v.Show(BAN_FB_POST_DIST, r.m_fb_use != 2).Show(BAN_FB_NOTCH, r.m_fb_use != 2);
    const bool used = r.m_fb_use != 0;
    for (int id : {BAN_FB_POST_DIST, BAN_FB_DIST_STEPS, BAN_FB_DIST_LANDING, BAN_FB_OVER_STEP, BAN_FB_CONTINUOUS,
                   BAN_FB_PERPENDICULAR_BOX, BAN_FB_NOTCH})
        v.Enable(id, used);
    // The use box stays enabled even when everything that depends on it is disabled, so the
    // bracket can be switched back on.
    v.Enable(BAN_FB_USE);
    return v;
}

// Clearing use writes 0, which also clears continuous.
void BanFBSetUse(DlgBanFBRecord& r, bool checked) { r.m_fb_use = checked ? 1 : 0; }

// Unchecking continuous falls back to 1 (used) and never switches the bracket off.
void BanFBSetContinuous(DlgBanFBRecord& r, bool checked) { r.m_fb_use = checked ? 2 : 1; }

void BanFBSetMaskBit(DlgBanFBRecord& r, int bit, bool checked)
{
    r.m_fb_mask = checked ? r.m_fb_mask | bit : r.m_fb_mask & ~bit;
}

void DrawFBTypePicture(CPlotbadge* ctrl, int fb_use)
{
    // Only the sixth argument depends on the record: 0x81 for a continuous bracket, 1 otherwise.
    DrawBanisterTypeSymbol(1, 5, ctrl, 1, fb_use == 2 ? 0x81 : 1, 0, 24, 10, 5, 0);
    if (ctrl)
        ctrl->PBDRefresh();
}

// Stored as object 5 by DrawFBDistanceSymbol. Pen 16 draws the stepped stair and pen 17 the line
// under the bracket.
PbdCommandList FBStairObject(int fb_mask)
{
    PbdCommandList l;
    l.Pen(16);
    Polyline(l, {30, 300, 150, 300, 150, 260, 210, 260, 210, 220, 270, 220});
    l.Pen(17);
    // Over the step end, the line stays level to x = 150 and rises to (290, 210); otherwise it
    // turns at x = 90 and ends at (270, 180).
    if (fb_mask & BAN_FB_OVER_STEP_END)
        Polyline(l, {30, 300, 150, 300, 290, 210});
    else
        Polyline(l, {30, 300, 90, 300, 270, 180});
    return l;
}

// Places objects 5, 6 and 9, which DrawFBDistanceSymbol stores, at a 105/100 scale.
PbdCommandList FBDistanceList(int fb_mask, int fb_use)
{
    PbdCommandList l;
    l.Scale(105, 100).Object(5, 0, 0);
    // With no bracket only the stair is shown, without any dimension.
    if (fb_use == 0)
        return l;
    l.Pen(12).Object(6, 30, 130).Pen(19).Object(9, 30, 130).Pen(1);
    VerticalDim(l, 20, 266, 300);
    const bool over_end = (fb_mask & BAN_FB_OVER_STEP_END) != 0;
    if (fb_mask & BAN_FB_PERPENDICULAR) {
        if (over_end)
            SlantedDim(l, 278, 219, 246, 157);
        else
            SlantedDim(l, 267, 183, 248, 157);
    } else {
        // The lower end of the right dimension follows the stair line chosen in FBStairObject: 220
        // over the step end, 180 otherwise.
        VerticalDim(l, 282, 146, over_end ? 220 : 180);
    }
    return l;
}

void DrawFBDistanceSymbol(CPlotbadge* ctrl, int fb_mask, int fb_use)
{
    if (!ctrl)
        return;
    // Resets the control before storing the objects, so stale objects from an earlier draw are not
    // placed.
    DrawBanisterSymbol(ctrl);
    StoreObject(*ctrl, 5, FBStairObject(fb_mask));
    // the foot bracket: level on the landing, then rising with the stair
    PbdCommandList board;
    // The board is 20 units thick: 116 to 136 on the level part and −4 to 16 at x = 240.
    const int outline[] = {0, 116, 60, 116, 240, -4, 240, 16, 60, 136, 0, 136};
    board.PolygonPath(outline).Op(PbdOp::StrokeFillPath);
    StoreObject(*ctrl, 6, board);
    PbdCommandList top;
    Polyline(top, {0, 116, 60, 116, 240, -4});
    StoreObject(*ctrl, 9, top);
    Send(*ctrl, FBDistanceList(fb_mask, fb_use));
    ctrl->PBDRefresh();
}

// ---- Spacing

BanDistLimits BanDistLimitsOf(const DlgBanDistRecord& r)
{
    // The record decides between two fixed sets of four min/max pairs. The spiral set caps every
    // maximum at 1000 or 1500 and raises the last minimum from 0 to 100.
    if (r.m_spiral)
        return {-500.0, 1000.0, -500.0, 1000.0, -500.0, 1000.0, 100.0, 1500.0};
    return {-500.0, 1500.0, -500.0, 2500.0, -500.0, 1500.0, 0.0, 2500.0};
}

void BanDistSetKinks(DlgBanDistRecord& r, int code)
{
    // All three members get one kink code. DistSideViewList still reads each one separately.
    r.m_align_handrail = r.m_align_upper = r.m_align_lower = code;
}

void BanDistControlPointUpdate(const DlgBanDistRecord& r, DlgStateView& v)
{
    // Only non-spiral records with a nonzero m_ban_type take part; BanDistOpen calls this the
    // control-point mode.
    if (r.m_spiral || !r.m_ban_type)
        return;
    // The lower member field and the landing handrail height field are enabled one at a time, and
    // the disabled one is emptied so no stale number shows.
    if (r.m_lower_over_step == 1) {
        v.Enable(BAN_DIST_LOWER).Text(BAN_DIST_LOWER, DlgLengthText(r.m_lower_boom_dstep));
        v.Enable(BAN_DIST_HHR_LND, false).Text(BAN_DIST_HHR_LND, u"");
    } else {
        v.Enable(BAN_DIST_LOWER, false).Text(BAN_DIST_LOWER, u"");
        v.Enable(BAN_DIST_HHR_LND).Text(BAN_DIST_HHR_LND, DlgLengthText(r.m_hhr_lnd));
    }
}

void BanDistLowerFromTopUpdate(const DlgBanDistRecord& r, DlgStateView& v)
{
    if (!r.m_spiral)
        return;
    // Only spiral records get here. Measuring from the top moves the landing field up from y = 320
    // to 255 and disables the lower member field and its perpendicular box.
    if (r.m_lower_from_top == 1) {
        v.Place(BAN_DIST_LANDING, 132, 255, 60, 18);
        v.Enable(BAN_DIST_LOWER, false).Text(BAN_DIST_LOWER, u"").Enable(BAN_DIST_LOWER_PERP, false);
    } else {
        v.Place(BAN_DIST_LANDING, 132, 320, 60, 18);
        v.Enable(BAN_DIST_LOWER).Text(BAN_DIST_LOWER, DlgLengthText(r.m_lower_boom_dstep));
        v.Enable(BAN_DIST_LOWER_PERP);
    }
}

DlgStateView BanDistOpen(DlgBanDistRecord& r)
{
    DlgStateView v;
    v.Text(BAN_DIST_ALIGN_LABEL, u"Ausrichtung").Text(BAN_DIST_SYMMETRY, u"Symmetrielinie");
    v.Text(BAN_DIST_KINKS_TOP, u"Knicke oben").Text(BAN_DIST_FROM_TOP, u"Bemaßung an Handlauf Oberseite");
    v.Text(BAN_DIST_UPPER_PERP, u"Maß Senkrecht\nauf Gurt").Text(BAN_DIST_BASELINE, u"über Auftritts-\nmitte messen");
    v.Text(BAN_DIST_LOWER_PERP, u"Maß Senkrecht\nauf Gurt");
    v.Hide(BAN_DIST_SYMMETRY).Hide(BAN_DIST_KINKS_TOP).Hide(BAN_DIST_ALIGN_LABEL);
    for (int id : {BAN_DIST_UPPER_PERP, BAN_DIST_BASELINE, BAN_DIST_UPPER, BAN_DIST_LOWER, BAN_DIST_LANDING,
                   BAN_DIST_HHR_LND, BAN_DIST_HHR_STEP})
        v.Show(id);
    v.Show(BAN_DIST_COMPUTE, !r.m_spiral);
    // Any nonzero handrail code becomes 1 and is copied to the upper and lower members. Example:
    // m_align_handrail = 2 becomes code 1, so all three are 1, symmetry is unchecked and kinks top
    // is checked.
    const int code = r.m_align_handrail != 0 ? 1 : 0;
    BanDistSetKinks(r, code);
    v.Check(BAN_DIST_SYMMETRY, code == 0 ? 1 : 0).Check(BAN_DIST_KINKS_TOP, code);
    const bool control_points = !r.m_spiral && r.m_ban_type != 0;
    // Control-point mode clears two record flags, hides the baseline, landing and compute
    // controls, and relabels the lower perpendicular box, which then shows m_lower_over_step (see
    // the check below).
    if (control_points) {
        r.m_lower_perpendicular = 0;
        r.m_baseline = 0;
        v.Hide(BAN_DIST_BASELINE).Text(BAN_DIST_LOWER_PERP, u"Untergurt über\nStufe messen");
        v.Hide(BAN_DIST_LANDING).Hide(BAN_DIST_COMPUTE);
    }
    v.Text(BAN_DIST_UPPER, DlgLengthText(r.m_upper_boom_dhandrail))
        .Text(BAN_DIST_LOWER, DlgLengthText(r.m_lower_boom_dstep))
        .Text(BAN_DIST_LANDING, DlgLengthText(r.m_lower_boom_dlnd))
        .Text(BAN_DIST_HHR_LND, DlgLengthText(r.m_hhr_lnd))
        .Text(BAN_DIST_HHR_STEP, DlgLengthText(r.m_hhr_step));
    // Saves the current landing distance into the slot for the current mode, so
    // BanDistSetLowerFromTop can bring it back after a switch.
    if (r.m_spiral)
        (r.m_lower_from_top == 1 ? r.m_dlnd_from_top : r.m_dlnd_landing) = r.m_lower_boom_dlnd;
    v.Check(BAN_DIST_UPPER_PERP, r.m_upper_perpendicular == 1 ? 1 : 0);
    v.Check(BAN_DIST_LOWER_PERP, (control_points ? r.m_lower_over_step : r.m_lower_perpendicular) == 1 ? 1 : 0);
    v.Check(BAN_DIST_FROM_TOP, r.m_from_handrail_top == 1 ? 1 : 0);
    // In spiral records the baseline box stands for "lower from top" instead.
    v.Check(BAN_DIST_BASELINE, (r.m_spiral ? r.m_lower_from_top : r.m_baseline) == 1 ? 1 : 0);
    // Fill bit 0x100 is treated as an area filling that needs the member dimensions even with few
    // booms.
    const bool area = (r.m_fill & 0x100) != 0;
    // With no booms every member field is hidden; with one boom only the upper member fields are
    // hidden.
    if (r.m_nbooms == 0 && !area) {
        for (int id : {BAN_DIST_UPPER, BAN_DIST_LOWER, BAN_DIST_LANDING, BAN_DIST_UPPER_PERP})
            v.Hide(id);
        if (!r.m_spiral)
            v.Hide(BAN_DIST_BASELINE).Hide(BAN_DIST_COMPUTE);
    } else if (r.m_nbooms == 1 && !area) {
        v.Hide(BAN_DIST_UPPER).Hide(BAN_DIST_UPPER_PERP);
    }
    // These run last so their enabling and emptied texts override the texts set above.
    BanDistControlPointUpdate(r, v);
    BanDistLowerFromTopUpdate(r, v);
    return v;
}

void BanDistSetLowerFromTop(DlgBanDistRecord& r, bool checked)
{
    r.m_lower_from_top = checked ? 1 : 0;
    // Restores the distance saved for the new mode. Example: with m_dlnd_from_top 200 and
    // m_dlnd_landing 350, checking gives 200 and unchecking gives 350.
    r.m_lower_boom_dlnd = checked ? r.m_dlnd_from_top : r.m_dlnd_landing;
}

// Call this after m_lower_boom_dlnd is edited, so the edit is kept in the slot for the current
// mode and survives a later switch.
void BanDistLandingStored(DlgBanDistRecord& r)
{
    if (r.m_spiral)
        (r.m_lower_from_top == 1 ? r.m_dlnd_from_top : r.m_dlnd_landing) = r.m_lower_boom_dlnd;
}

void BanDistSetLowerBox(DlgBanDistRecord& r, bool checked)
{
    // The same box edits m_lower_over_step in control-point mode and m_lower_perpendicular
    // otherwise, matching what BanDistOpen checks it from.
    if (!r.m_spiral && r.m_ban_type)
        r.m_lower_over_step = checked ? 1 : 0;
    else
        r.m_lower_perpendicular = checked ? 1 : 0;
}

double BanDistLandingDistance(const DlgBanDistRecord& r)
{
    RailTopOffsetInput in;
    in.fill = r.m_fill;
    in.nbooms = r.m_nbooms;
    // Each nonzero record flag turns into its own measure bit; all other inputs are copied as they
    // are.
    in.measure_flags = (r.m_upper_perpendicular ? BAN_MEASURE_UPPER_PERPENDICULAR : 0) |
                       (r.m_lower_perpendicular ? BAN_MEASURE_LOWER_PERPENDICULAR : 0) |
                       (r.m_from_handrail_top ? BAN_MEASURE_FROM_HANDRAIL_TOP : 0);
    in.baseline = r.m_baseline;
    in.handrail_h = r.m_handrail_h;
    in.lower_h = r.m_lower_member_h;
    in.pitch = r.m_pitch;
    in.going = r.m_going;
    in.hhr_lnd = r.m_hhr_lnd;
    in.hhr_step = r.m_hhr_step;
    in.upper_dhandrail = r.m_upper_boom_dhandrail;
    in.lower_dstep = r.m_lower_boom_dstep;
    in.lower_dlnd = r.m_lower_boom_dlnd;
    return CalcRailTopOffset(in);
}

PbdCommandList DistStairObject(const DlgBanDistRecord& r)
{
    PbdCommandList l;
    l.Pen(16);
    Polyline(l, {30, 300, 150, 300, 150, 260, 210, 260, 210, 220, 270, 220});
    l.Pen(17);
    // With the baseline at the middle of the tread (non-spiral only), the line turns at x = 120
    // and ends at (270, 200).
    if (!r.m_spiral && r.m_baseline == 1) {
        Polyline(l, {30, 300, 120, 300, 270, 200});
    } else {
        Polyline(l, {30, 300, 90, 300, 270, 180});
        l.Pen(18);
    }
    return l;
}

namespace {

// A member 15 units thick, level from x = 0 and rising to x = 240, with its kink line.
PbdCommandList MemberObject(int kink_top, int kink_bottom)
{
    PbdCommandList l;
    // The member is 15 units thick (120 to 135). kink_top and kink_bottom are the x positions
    // where the level part meets the rising part on the top and bottom edges, and the line joins
    // the two.
    const int outline[] = {0, 120, kink_top, 120, 240, 0, 240, 16, kink_bottom, 135, 0, 135};
    l.PolygonPath(outline).Op(PbdOp::StrokeFillPath).Line(kink_top, 120, kink_bottom, 135);
    return l;
}

// Code 1 picks object 7 (kinks at 60/66), code 2 picks object 8 (54/60), and any other code picks
// object 6 (57/63), as DrawDistSideView stores them.
int MemberObjectOf(int code) { return code == 1 ? 7 : code == 2 ? 8 : 6; }

}  // namespace

PbdCommandList DistSideViewList(const DlgBanDistRecord& r)
{
    const bool area = (r.m_fill & 0x100) != 0;
    const bool centre = !r.m_spiral && r.m_baseline == 1;
    PbdCommandList l;
    l.Scale(105, 100).Object(5, 0, 0);
    // The handrail sits at y = 30, the upper member at 70 (two booms only) and the lower member at
    // 130 (one or more). A code of 0 also draws object 9, the plain edge line, on that member.
    l.Pen(10).Object(MemberObjectOf(r.m_align_handrail), 30, 30);
    if (r.m_align_handrail == 0)
        l.Pen(20).Object(9, 30, 30);
    if (r.m_nbooms == 2) {
        l.Pen(12).Object(MemberObjectOf(r.m_align_upper), 30, 70);
        if (r.m_align_upper == 0)
            l.Pen(19).Object(9, 30, 70);
    }
    if (r.m_nbooms >= 1) {
        l.Pen(12).Object(MemberObjectOf(r.m_align_lower), 30, 130);
        if (r.m_align_lower == 0)
            l.Pen(19).Object(9, 30, 130);
    }
    // With an area filling, object 10 fills the member places that are free: both places with no
    // boom, only the upper one with one boom.
    if (area && r.m_nbooms == 0)
        l.Object(10, 30, 63).Object(10, 30, 139);
    else if (area && r.m_nbooms == 1)
        l.Object(10, 30, 63);
    l.Pen(1);
    VerticalDim(l, 174, 71, 221);
    if (r.m_nbooms >= 1 || area) {
        // A spiral record measured from the top dimensions down to y = 250, starting at 189 with
        // two booms and 150 with one.
        if (r.m_spiral && r.m_lower_from_top == 1 && r.m_nbooms >= 1)
            VerticalDim(l, 20, r.m_nbooms == 2 ? 189 : 150, 250);
        else
            VerticalDim(l, 20, 266, 300);
        if (r.m_lower_perpendicular == 1)
            SlantedDim(l, centre ? 278 : 267, centre ? 199 : 183, 248, 157);
        else
            VerticalDim(l, 282, 146, centre ? 200 : 180);
    }
    if (r.m_nbooms == 2 || area) {
        // Spiral records draw the upper dimensions one unit higher.
        const int lift = r.m_spiral ? 1 : 0;
        VerticalDim(l, 20, (r.m_from_handrail_top == 1 ? 149 : 166) - lift, 191 - lift);
        if (r.m_upper_perpendicular == 1)
            SlantedDim(l, r.m_from_handrail_top == 1 ? 243 : 253, r.m_from_handrail_top == 1 ? 41 : 53, 269, 77);
        else
            VerticalDim(l, 282, r.m_from_handrail_top == 1 ? 29 : 46, 71);
        // Text 1 holds the upper distance, which DrawDistSideView sets with PBDText before sending
        // this list. It is placed only when the value is not −1.0.
        if (r.m_upper_boom_dhandrail != -1.0)
            l.Text(1, 30, 170);
    }
    return l;
}

void DrawDistSideView(CPlotbadge* ctrl, const DlgBanDistRecord& r)
{
    if (!ctrl)
        return;
    // Order matters: reset the control, store objects 5 to 10, set text 1, then send the list that
    // refers to them.
    DrawBanisterSymbol(ctrl);
    StoreObject(*ctrl, 5, DistStairObject(r));
    StoreObject(*ctrl, 6, MemberObject(57, 63));
    StoreObject(*ctrl, 7, MemberObject(60, 66));
    StoreObject(*ctrl, 8, MemberObject(54, 60));
    PbdCommandList line;
    Polyline(line, {0, 128, 60, 128, 240, 8});
    StoreObject(*ctrl, 9, line);
    PbdCommandList edge;
    edge.Pen(22);
    // Object 10 is the same line as object 9 but in pen 22.
    Polyline(edge, {0, 128, 60, 128, 240, 8});
    StoreObject(*ctrl, 10, edge);
    ctrl->PBDText(1, DlgLengthText(r.m_upper_boom_dhandrail), 4, 2);
    Send(*ctrl, DistSideViewList(r));
    ctrl->PBDRefresh();
}

void DrawDistHeightPicture(CPlotbadge* ctrl, const DlgBanDistRecord& r)
{
    if (!ctrl)
        return;
    DrawBanisterSymbol(ctrl);
    int top = 16, bottom = 175;
    // In control-point mode the dimension ends at 122 and starts at 60 with two booms (16
    // otherwise); in all other cases it runs from 16 to 175.
    if (!r.m_spiral && r.m_ban_type) {
        top = r.m_nbooms == 2 ? 60 : 16;
        bottom = 122;
    }
    PbdCommandList l;
    l.Line(9, top, 89, top).Line(9, bottom, 89, bottom).Line(14, top, 14, bottom);
    l.Line(11, top + 3, 17, top - 3).Line(11, bottom + 3, 17, bottom - 3);
    Send(*ctrl, l);
    ctrl->PBDRefresh();
}

// ---- Handrail

DlgStateView BanHandrailPlaces(const DlgBanHandrailRecord& r)
{
    DlgStateView v;
    // Mirroring moves each field to its reflected x. Example: BAN_HR_DHR moves from 168 to 204.
    const bool m = r.m_mirrored != 0;
    v.Place(BAN_HR_SIDE_LABEL, 20, 20, 80, 18).Place(BAN_HR_SECTION_PIC, 150, 50, 140, 290);
    v.Place(BAN_HR_DHR, m ? 204 : 168, 36, 62, 18).Place(BAN_HR_DHR_POST, m ? 142 : 230, 36, 62, 18);
    v.Place(BAN_HR_POST_HR_DZ, m ? 110 : 264, 92, 62, 18).Place(BAN_HR_NOTCH, m ? 93 : 319, 92, 17, 17);
    v.Place(BAN_HR_POST_FILL, m ? 156 : 220, 332, 62, 18).Place(BAN_HR_POST_FB, m ? 110 : 260, 300, 62, 18);
    v.Text(BAN_HR_SIDE_LABEL, r.m_inner_side ? u"Innen:" : u"Aussen:");
    return v;
}

DlgStateView BanHandrailFieldUpdate(DlgBanHandrailRecord& r)
{
    DlgStateView v;
    // All four fields start hidden, and only those whose bit is set in m_field_mask are shown
    // again.
    for (int id : {BAN_HR_DHR, BAN_HR_DHR_POST, BAN_HR_POST_HR_DZ, BAN_HR_POST_FILL})
        v.Hide(id);
    // The foot bracket field shows when m_fb_valid is nonzero but can be edited only when it is
    // not 1.
    v.Show(BAN_HR_POST_FB, r.m_fb_valid != 0).Enable(BAN_HR_POST_FB, r.m_fb_valid != 1);
    v.Text(BAN_HR_POST_FB, DlgLengthText(r.m_post_fb_offset));
    if (r.m_field_mask & BAN_HR_FIELD_DHR_POST)
        v.Show(BAN_HR_DHR_POST).Text(BAN_HR_DHR_POST, DlgLengthText(r.m_dhr_post));
    if (r.m_field_mask & BAN_HR_FIELD_POST_HR_DZ)
        v.Show(BAN_HR_POST_HR_DZ).Text(BAN_HR_POST_HR_DZ, DlgLengthText(r.m_post_hr_dz));
    if (r.m_field_mask & BAN_HR_FIELD_DHR)
        v.Show(BAN_HR_DHR).Text(BAN_HR_DHR, DlgLengthText(r.m_dhr));
    if (r.m_field_mask & BAN_HR_FIELD_POST_FILL) {
        v.Show(BAN_HR_POST_FILL).Enable(BAN_HR_POST_FILL);
        // These rules write m_post_fill_d in the record. Fill bit 2 without 0x80 hides the field
        // and zeroes the value. Fill bit 4 with one boom locks it to −m_dhr_post. Example:
        // m_dhr_post = 40 gives −40.
        if ((r.m_fill & 2) && !(r.m_fill & 0x80)) {
            v.Hide(BAN_HR_POST_FILL);
            r.m_post_fill_d = 0.0;
        }
        if ((r.m_fill & 4) && r.m_nbooms == 1) {
            v.Enable(BAN_HR_POST_FILL, false);
            r.m_post_fill_d = -r.m_dhr_post;
        }
        if (r.m_nbooms == 0 && (r.m_fill & 1) && !(r.m_fill & 0x100))
            v.Hide(BAN_HR_POST_FILL);
        // The text is written last so it shows the value the rules above may have changed.
        v.Text(BAN_HR_POST_FILL, DlgLengthText(r.m_post_fill_d));
    }
    return v;
}

// Keeps m_post_fill_d tied to m_dhr_post after the latter is edited. Returns true only when it
// wrote the value.
bool BanHandrailDhrPostStored(DlgBanHandrailRecord& r)
{
    if ((r.m_fill & 4) && r.m_nbooms == 1) {
        r.m_post_fill_d = -r.m_dhr_post;
        return true;
    }
    return false;
}

int BanHandrailFocusField(const DlgBanHandrailRecord& r)
{
    static constexpr int kIds[] = {0, BAN_HR_DHR, BAN_HR_DHR_POST, BAN_HR_POST_HR_DZ, BAN_HR_POST_FILL, BAN_HR_POST_FB};
    // Values 1 to 5 choose a field, and anything else gives 0.
    return r.m_focus_field >= 1 && r.m_focus_field <= 5 ? kIds[r.m_focus_field] : 0;
}

void DrawHandrailSection(CPlotbadge* ctrl, const DlgBanHandrailRecord& r)
{
    if (!ctrl)
        return;
    CPlotbadge& c = *ctrl;
    InitDetailSymbol(ctrl);
    auto object = [&](int index, int brush, auto draw) {
        PbdCommandList l;
        l.Pen(1).Brush(brush);
        draw(l);
        StoreObject(c, index, l);
    };
    object(1, 21, [](PbdCommandList& l) { l.Rectangle(0, 0, 300, 40); });
    object(2, 10, [](PbdCommandList& l) { l.Op(PbdOp::Circle, {0, 0, 35}); });
    object(3, 11, [](PbdCommandList& l) { l.Rectangle(-21, -700, 21, 100); });
    object(4, 12, [](PbdCommandList& l) { l.Op(PbdOp::Circle, {0, 0, 18}); });
    object(5, 12, [](PbdCommandList& l) { l.Op(PbdOp::Circle, {0, 0, 18}); });
    object(6, 14, [](PbdCommandList& l) { l.Rectangle(-5, -218, 5, 218); });
    object(7, 13, [](PbdCommandList& l) { l.Rectangle(-7, -243, 7, 243); });
    object(8, 13, [](PbdCommandList& l) {
        for (int y : {-150, -50, 50, 150})
            l.Op(PbdOp::Circle, {0, y, 18});
    });
    object(9, 13, [](PbdCommandList& l) { l.Rectangle(-6, -50, 6, 50); });
    // Objects 20 to 24 are first stored empty, since the first list below places all five. The
    // dimension calls take the same numbers, so a dimension that is not drawn leaves only an empty
    // object.
    PbdCommandList empty;
    empty.Pen(1);
    for (int i = 20; i <= 24; ++i)
        StoreObject(c, i, empty);

    // Fillings running along inside the post are drawn at x = 150 instead of 100.
    const bool along_in_post = (r.m_fill & 2) && !(r.m_fill & 0x80);
    const int fill_x = along_in_post ? 150 : 100;
    const bool any_fill = r.m_nbooms > 0 || !(r.m_fill & 1) || (r.m_fill & 0x100);
    // The filling dimension is drawn only when some filling is drawn.
    if ((r.m_field_mask & 8) && any_fill)
        DrawSymbolDimLineHorz(ctrl, 23, fill_x, 1050, 150, 1050, 10, 23, 0, 4.0, 2);
    if (r.m_field_mask & 1)
        DrawSymbolDimLineHorz(ctrl, 20, 150, 100, 200, 100, -10, 20, 0, 4.0, -2);
    if (r.m_field_mask & 4)
        DrawSymbolDimLineHorz(ctrl, 22, 250, 100, 200, 100, -10, 22, 0, 4.0, -2);
    if (r.m_field_mask & 2)
        DrawSymbolDimLineVert(ctrl, 21, 129, 170, 129, 250, -10, 21, 0, 4.0, -2);
    if (r.m_fb_valid && r.m_field_mask)
        DrawSymbolDimLineHorz(ctrl, 24, 110, 950, 150, 950, 10, 24, 0, 4.0, 2);

    // with the stair to the left every placement is reflected about x = 250
    const bool mirror = r.m_mirrored == 0;
    auto scale = [&](PbdCommandList& l) {
        if (mirror)
            l.Op(PbdOp::ScaleX, {-1, 4}).Op(PbdOp::ScaleY, {1, 4});
        else
            l.Scale(1, 4);
    };
    // Together with the X scale of −1, this maps x to 500 − x. Example: 150 becomes −350 and is
    // drawn at 350. Note that the reflection applies when m_mirrored is 0.
    auto at = [&](int x) { return mirror ? x - 500 : x; };
    auto add = [&](const PbdCommandList& l) { Send(c, l); };
    PbdCommandList first;
    scale(first);
    // Each list sent later carries its own scale header, because every Send is a separate list.
    first.Object(1, at(250), 900).Object(2, at(200), 135).Object(3, at(150), 950);
    for (int i = 20; i <= 24; ++i)
        first.Object(i, at(0), 0);
    add(first);
    auto one = [&](int object, int x, int y) {
        PbdCommandList l;
        scale(l);
        l.Object(object, at(x), y);
        add(l);
    };
    // Later lists draw on top of earlier ones: the area filling first, then the booms, then fill
    // objects 7 and 8.
    if (r.m_fill & 0x100)
        one(6, fill_x, 550);
    if (r.m_nbooms == 2) {
        one(4, fill_x, 300);
        one(5, fill_x, 800);
    } else if (r.m_nbooms == 1) {
        one(5, fill_x, 800);
    }
    if (r.m_fill & 4)
        one(7, fill_x, 550);
    if (r.m_fill & 2)
        one(8, fill_x, 550);
    if (r.m_fb_valid)
        one(9, 110, 900);
    c.Refresh();
}
