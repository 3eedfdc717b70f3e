#pragma once
// Real computed stairs of every kind, built with the models' own operations, for every test and
// benchmark that needs a whole stair (part geometry, project files, parts model):
//   - Stair, RectStair, SpiralStair: the default stair of a kind as a new stair is made, with
//     flights, walking lines, run direction, construction type, walls and railing chosen, and
//     DefaultCases, a table of them over every kind, flight count, direction and type;
//   - StairCases, RectCases, SpiralCases: named stairs beyond the defaults (calculation modes,
//     landings, step entries, posts, railing and stringer control points), each built by
//     BuildStair, BuildRectStair or BuildSpiralStair (null when the stair does not compute).
// Add variants here rather than building stairs in a test of their own. The case lists are
// indexed by the project-file tests: append new cases at their ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "model/ACRectStair.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"
#include "model/ProfileRecord.h"

namespace realstairs {

// --- Default stairs ---

// A stair with winding steps as a new stair is made: flights, run direction, construction
// type (0 saddled beams, 1 lateral beams, 2 saddled, 3 lateral stringers), walls, with a
// railing when asked. inner_r > 0 rounds the inner corners afterwards; a type given after the
// first computation (retype) is set through the construction edit instead. The test fails when
// the stair does not compute.
inline std::unique_ptr<ACStair> Stair(int nflights, int dir, int type = 0, int railing = 0, int walls = 0,
                                      double inner_r = 0.0, bool retype = false)
{
    auto s = std::make_unique<ACStair>();
    if (!retype)
        s->m_constr.m_type = type;
    if (railing)
        s->m_nbanisters = 1;
    EXPECT_EQ(s->InitFromNewType(nflights, dir, 1, walls), 0);
    if (inner_r > 0.0) {
        ACStairDim d = s->m_dim;
        d.m_inner_r = inner_r;
        EXPECT_EQ(s->RecalcFromNewDimensions(d, 1, 1), 0);
    }
    if (retype && type != s->m_constr.m_type) {
        ACConstr c = s->m_constr;
        c.m_type = type;
        EXPECT_EQ(s->RecalcFromNewConstr(c), 0);
    }
    return s;
}

// A stair with rectangular steps as a new stair is made: flights, walking lines, run direction,
// construction type, walls, railing.
inline std::unique_ptr<ACRectStair> RectStair(int nflights, int nwlines, int dir, int type = 0, int railing = 0,
                                              int walls = 0)
{
    auto s = std::make_unique<ACRectStair>();
    s->m_constr.m_type = type;
    if (railing)
        s->m_nbanisters = 1;
    EXPECT_EQ(s->InitFromNewType(nflights, walls, nwlines, dir), 0);
    return s;
}

// A spiral stair as a new stair is made: run direction, construction type (3 stringers, 4
// spindle), railing.
inline std::unique_ptr<ACSpiralStair> SpiralStair(int dir, int type = 4, int railing = 0)
{
    auto s = std::make_unique<ACSpiralStair>();
    s->m_constr.m_type = type;
    s->m_is_spiral = 1;
    if (railing)
        s->m_nbanisters = 1;
    EXPECT_TRUE(s->SpiralSetDefaultValues());
    EXPECT_EQ(s->SpiralInitFromNewType(dir, 0), 0);
    return s;
}


// Posts and control points on the railing of a stair of kind 1000 or 2000: a post in the middle
// of each side part of flight 1 and, for the balanced railing of kind 1000, a control point.
inline void AddRailingPoints(ACBanister& b, bool controls)
{
    for (int side : {1, 0}) {
        const ACBanisterSidePart& sp = b.m_side_parts[side ? 0 : 3];
        const double mid = sp.m_line.m_length / 2.0;
        b.AddPostAt(side, 0, mid, 0);
        if (controls)
            b.AddPostAt(side, 1, mid + 150.0, 0);
    }
    b.Recalc(-1, -1);
}

// A control point on the upper and on the lower edge of both stringers, as the stringer edit
// adds them (the stair then hands its stringers to the railing again).
inline void AddStringerPoints(ACStrings (&strings)[2])
{
    for (ACStrings& s : strings) {
        if (s.m_nupper < 2)
            continue;
        const double mid = (s.m_upper[0].m_station + s.m_upper[s.m_nupper - 1].m_station) / 2.0;
        s.AddControlPoint(mid, 1e6);
        s.AddControlPoint(mid + 200.0, -1e6);
        s.Recalc();
    }
}

// The default stairs of every kind with a railing, as tests run over them: kinds 1000 and 2000
// with one to three flights, both run directions and every construction type; the spiral stair
// in both run directions with stringers and with a spindle.
struct DefaultCase {
    std::string name;
    int kind;      // 1000, 2000 or 3000
    int nflights;  // kinds 1000 and 2000
    int nwlines;   // kind 2000
    int dir;
    int type;
};

inline void PrintTo(const DefaultCase& c, std::ostream* os) { *os << c.name; }

inline std::vector<DefaultCase> DefaultCases()
{
    return {
        {"winding_1_right_saddled_beams", 1000, 1, 1, 1, 0},
        {"winding_1_left_lateral_beams", 1000, 1, 1, -1, 1},
        {"winding_2_right_saddled_stringers", 1000, 2, 1, 1, 2},
        {"winding_2_left_lateral_stringers", 1000, 2, 1, -1, 3},
        {"winding_3_right_lateral_beams", 1000, 3, 1, 1, 1},
        {"winding_3_left_saddled_beams", 1000, 3, 1, -1, 0},
        {"rect_1_right_saddled_beams", 2000, 1, 1, 1, 0},
        {"rect_1_landing_left_lateral_beams", 2000, 1, 2, -1, 1},
        {"rect_2_right_saddled_stringers", 2000, 2, 2, 1, 2},
        {"rect_2_left_channel_stringers", 2000, 2, 2, -1, 3},
        {"rect_3_right_channel_stringers", 2000, 3, 3, 1, 3},
        {"rect_3_left_saddled_beams", 2000, 3, 3, -1, 0},
        {"spiral_right_stringers", 3000, 0, 0, 1, 3},
        {"spiral_left_spindle", 3000, 0, 0, -1, 4},
    };
}

// --- Stairs with winding steps ---

struct StairCase {
    std::string name;
    int nflights;
    int direction;
    int mode;         // 1 solutions with winders, 0 measured values
    int constr_type;  // 0..3
    int walls;
    std::function<bool(ACStair&)> edit;  // further operations; false when one fails
};

inline void PrintTo(const StairCase& c, std::ostream* os) { *os << c.name; }

inline std::unique_ptr<ACStair> BuildStair(const StairCase& c)
{
    auto s = std::make_unique<ACStair>();
    s->m_constr.m_type = c.constr_type;
    s->m_nbanisters = 1;
    if (s->InitFromNewType(c.nflights, c.direction, c.mode, c.walls) != 0)
        return nullptr;
    s->SetName(u"Treppe " + std::u16string(c.name.begin(), c.name.end()));
    if (c.edit && !c.edit(*s))
        return nullptr;
    return s;
}

inline std::vector<StairCase> StairCases()
{
    return {
        {"one_flight_beams", 1, 1, 1, 0, 0, nullptr},
        {"two_flights_lateral_beams_left", 2, -1, 1, 1, 1,
         [](ACStair& s) {
             AddRailingPoints(s.m_banister, true);
             return true;
         }},
        {"three_flights_saddled_stringers_rises", 3, 1, 1, 2, 0,
         [](ACStair& s) {
             if (s.SetNRises(s.m_dim.m_nrises + 1) != 0)
                 return false;
             AddStringerPoints(s.m_strings);
             s.CalculateBanister(0);
             AddRailingPoints(s.m_banister, true);
             return true;
         }},
        {"three_flights_lateral_stringers_rotations", 3, -1, 1, 3, 0,
         [](ACStair& s) {
             const int i = s.m_wline.GetPointCount() / 2;
             double len = 0.0, pos = 0.0;
             if (s.GetNosingRotationRange(i, len, pos) != 1 || s.SetNosingRotation(i, len, pos + len / 4.0) != 1)
                 return false;
             AddStringerPoints(s.m_strings);
             s.CalculateBanister(0);
             return s.m_wline.m_rot_valid == 1;
         }},
        {"two_flights_measured", 2, 1, 0, 2, 0,
         [](ACStair& s) {
             for (int k = 0; k < 4; ++k)
                 if (s.MeasValAppendStep(0, 0, 250.0, 280.0) != 0)
                     return false;
             return true;
         }},
        {"two_flights_lateral_stringers_no_mounts", 2, 1, 1, 3, 0,
         [](ACStair& s) {
             ACConstr c = s.m_constr;
             c.m_use_step_mount = 0;
             return s.RecalcFromNewConstr(c) == 0;
         }},
    };
}

// --- Stairs with rectangular steps ---

struct RectCase {
    std::string name;
    int nflights;
    int nwlines;
    int direction;
    int constr_type;
    int walls;
    std::function<bool(ACRectStair&)> edit;
};

inline void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

inline std::unique_ptr<ACRectStair> BuildRectStair(const RectCase& c)
{
    auto s = std::make_unique<ACRectStair>();
    s->m_constr.m_type = c.constr_type;
    s->m_nbanisters = 1;
    if (s->InitFromNewType(c.nflights, c.walls, c.nwlines, c.direction) != 0)
        return nullptr;
    s->SetName(u"Podesttreppe " + std::u16string(c.name.begin(), c.name.end()));
    if (c.edit && !c.edit(*s))
        return nullptr;
    return s;
}

// The construction's profile becomes the default U channel of lateral stringers.
inline bool UseChannelProfile(ACRectStair& s)
{
    ACConstr c = s.m_constr;
    SetDefaultConstrProfile(3, c.m_profile, 1);
    return s.RecalcFromNewConstr(c) == 0;
}

// Every walking line gets the default grating step (in step mode).
inline bool UseGratingSteps(ACRectStair& s)
{
    s.m_dim.TakeLandingsFromStepData();
    s.m_dim.m_mode = 1;
    ProfileRecord g;
    SetDefaultGratingStep(g);
    return s.m_dim.SetStepData(1, g.m_b, g.m_h, 0, 1, g) == 0 && s.RecalcRectStair(1, 1) == 0;
}

inline std::vector<RectCase> RectCases()
{
    return {
        {"one_flight_beams", 1, 1, 1, 0, 0, nullptr},
        {"one_flight_landing_lateral_beams_left", 1, 2, -1, 1, 1,
         [](ACRectStair& s) {
             AddRailingPoints(s.m_banister, false);
             return true;
         }},
        {"two_flights_saddled_stringers", 2, 2, 1, 2, 0,
         [](ACRectStair& s) {
             AddStringerPoints(s.m_strings);
             s.CalculateBanister(0);
             AddRailingPoints(s.m_banister, false);
             return true;
         }},
        {"three_flights_two_landings_lateral_stringers", 3, 3, -1, 3, 0, nullptr},
        {"three_flights_one_landing", 3, 2, 1, 0, 0, nullptr},
        {"two_flights_step_mode", 2, 2, 1, 2, 0,
         [](ACRectStair& s) {
             s.m_dim.TakeLandingsFromStepData();
             s.m_dim.m_mode = 1;
             return s.m_dim.SetNStepsOfWLine(s.m_dim.m_nsteps[0] + 1, 0) == 0 && s.RecalcRectStair(1, 1) == 0;
         }},
        {"two_flights_channel_profile", 2, 2, 1, 3, 0, [](ACRectStair& s) { return UseChannelProfile(s); }},
        {"two_flights_channel_profile_left", 2, 2, -1, 3, 0, [](ACRectStair& s) { return UseChannelProfile(s); }},
        {"one_flight_grating_channel", 1, 1, 1, 3, 0,
         [](ACRectStair& s) { return UseGratingSteps(s) && UseChannelProfile(s); }},
        {"one_flight_grating_sheet", 1, 1, 1, 3, 0, [](ACRectStair& s) { return UseGratingSteps(s); }},
        {"one_flight_saddled_stringers_left", 1, 1, -1, 2, 0, nullptr},
    };
}

// --- Spiral stairs ---

struct SpiralCase {
    std::string name;
    int direction;
    int constr_type;  // 3 stringers, 4 spindle
    int is_spiral;
    std::function<bool(ACSpiralStair&)> edit;
};

inline void PrintTo(const SpiralCase& c, std::ostream* os) { *os << c.name; }

inline std::unique_ptr<ACSpiralStair> BuildSpiralStair(const SpiralCase& c)
{
    auto s = std::make_unique<ACSpiralStair>();
    s->m_constr.m_type = c.constr_type;
    s->m_is_spiral = c.is_spiral;
    s->m_nbanisters = 1;
    if (!s->SpiralSetDefaultValues() || s->SpiralInitFromNewType(c.direction, 0) != 0)
        return nullptr;
    s->SetName(u"Wendeltreppe " + std::u16string(c.name.begin(), c.name.end()));
    if (c.edit && !c.edit(*s))
        return nullptr;
    return s;
}

// Posts along both sides: n of them in place of the new railing's own.
inline void AddSpiralPosts(ACSpiralStair& s, int n)
{
    for (ACSpiralBanisterSP& sp : s.m_banister.m_sides) {
        sp.m_nposts = 0;
        std::fill(std::begin(sp.m_posts), std::end(sp.m_posts), PostRecord{});
        for (int k = 0; k < n; ++k)
            sp.AddPost(0, sp.m_post_line.m_length * (k + 0.5) / n);
    }
    s.m_banister.Recalc(1);
}

// The inner railing switched on as the railing dialog does it, with the posts of a new railing
// (a new spiral stair has none there: its newel is the hand hold).
inline void SwitchOnSpiralInnerRailing(ACSpiralStair& s)
{
    ACSpiralBanister& b = s.m_banister;
    b.m_sides[0].m_valid_mask = 7;
    EXPECT_EQ(b.Recalc(0), 0);
    EXPECT_GT(b.SetDefaultPosts(0), 1);
    EXPECT_EQ(b.Recalc(0), 0);
}

// The construction's subtype (1: one stringer beside the spindle).
inline bool SetSpiralSubtype(ACSpiralStair& s, int subtype)
{
    ACSpiralConstr c = s.m_constr;
    c.m_subtype = subtype;
    return s.SpiralRecalcFromNewConstr(c) == 0;
}

// Spindle (inner) diameter and storey height; a rotation above 0 (degrees) as well.
inline bool SetSpiralSpindle(ACSpiralStair& s, double d, double storey_h, double rotation = 0.0)
{
    ACSpiralStairDim dim = s.m_dim;
    dim.m_inner_d = d;
    dim.m_storey_h = storey_h;
    if (rotation > 0.0)
        dim.m_rotation = rotation;
    return s.SpiralRecalcFromNewDimensions(dim, s.m_steps, 0, s.m_is_spiral) == 0;
}

inline std::vector<SpiralCase> SpiralCases()
{
    return {
        {"stringers", 1, 3, 1, nullptr},
        {"spindle_left_posts", -1, 4, 1,
         [](ACSpiralStair& s) {
             AddSpiralPosts(s, 4);
             return true;
         }},
        {"own_step_angles_foot_brackets", 1, 3, 1,
         [](ACSpiralStair& s) {
             ACSpiralStairSteps steps(s.m_steps);
             steps.m_step_type[0] = SPIRAL_STEP_OWN;
             steps.m_step_alpha[0] = steps.CommonAngle() - 5.0;
             if (s.SpiralRecalcFromNewDimensions(s.m_dim, steps, 1, s.m_is_spiral) != 0)
                 return false;
             for (ACSpiralBanisterSP& sp : s.m_banister.m_sides) {
                 sp.m_r0fb = -3;
                 sp.m_r1fb = -2;
             }
             AddSpiralPosts(s, 3);
             return true;
         }},
        {"curved", 1, 3, 0, nullptr},
        {"stringer_and_spindle", 1, 3, 1, [](ACSpiralStair& s) { return SetSpiralSubtype(s, 1); }},
        {"spindle_with_flag", 1, 4, 1, [](ACSpiralStair& s) { return SetSpiralSubtype(s, 1); }},
        {"spindle_200_2750", 1, 4, 1, [](ACSpiralStair& s) { return SetSpiralSpindle(s, 200.0, 2750.0); }},
        {"spindle_storey_9000", -1, 4, 1, [](ACSpiralStair& s) { return SetSpiralSpindle(s, 200.0, 9000.0, 1260.0); }},
        {"inner_railing_switched_on", 1, 3, 1,
         [](ACSpiralStair& s) {
             SwitchOnSpiralInnerRailing(s);
             return true;
         }},
    };
}

}  // namespace realstairs
