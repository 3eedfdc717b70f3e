// Builders of the long railing members that follow the stair: handrail, booms and foot
// brackets, cut at the points of their railing paths (parts/IDRailWalk.h), with position numbers
// "%d.%d.%d" (group, element, running number).
//
// The handrail builder of each stair kind runs first among the railing builders and numbers the
// railing side parts (m_railing_groups); every later railing builder reads those groups. Each
// builder binds one railing geometry object to the outer side (side pass 0) and then to the inner
// side (1). A side, path or piece without geometry is skipped; no message is shown. Each builder
// returns 0, or -1 when an append failed.

#include <memory>

#include "geometry/KIBanister.h"
#include "geometry/KISpiralBanister.h"
#include "geometry/KISpiralStairAccess.h"
#include "geometry/KIStairAccess.h"
#include "model/ACRectStair.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"
#include "model/railing/ACBanister.h"
#include "model/railing/ACSpiralBanister.h"
#include "parts/IDExportMetaData.h"
#include "parts/IDRailWalk.h"

using namespace idrail;

namespace {

// Bounds the reads of one iteration, whatever the geometry answers.
constexpr int kMaxIterationReads = 100000;

// Runs side(b, s) for the outer and the inner side of the stair's railing, each bound in turn.
template <class Side>
int ForEachSide(const KIStairAccess& access, Side side)
{
    const ACBanister* ban = RailingOf(access);
    if (!ban)
        return 0;
    auto b = std::make_unique<KIBanister>();
    for (int s = 0; s < 2; ++s) {
        if (!access.InitBanister(b.get(), s))
            continue;
        if (side(*b, *ban, s) < 0)
            return -1;
    }
    return 0;
}

// The spiral railing's geometry holds 2.6 MB of path tables, which cost more to make than the
// builders' own work: the spiral builders share one object, made at the first use and bound
// anew for every side (builds run on the one thread of the program), and bind it only for the
// sides `wanted` (the railing, side pass) names.
KISpiralBanister& SpiralGeometry()
{
    thread_local const std::unique_ptr<KISpiralBanister> geometry = std::make_unique<KISpiralBanister>();
    return *geometry;
}

template <class Wanted, class Side>
int ForEachSide(const KISpiralStairAccess& access, Wanted wanted, Side side)
{
    const ACSpiralBanister* ban = RailingOf(access);
    if (!ban)
        return 0;
    int result = 0;
    for (int s = 0; s < 2 && result == 0; ++s) {
        if (!wanted(*ban, s))
            continue;
        KISpiralBanister& b = SpiralGeometry();
        if (b.Init(s, *ban))
            result = side(b, s) < 0 ? -1 : 0;
        b.CloseIteration();
    }
    return result;
}

// The railing's own index of side pass s (0 outer, 1 inner): its pairs hold the inner side first.
int RailingIndex(int s) { return s == 0 ? 1 : 0; }

bool AnySide(const ACSpiralBanister&, int) { return true; }

// The first flight of a piece's flight mask, -1 for an empty mask.
int FirstFlight(int mask)
{
    for (int f = 0; f < 3; ++f)
        if (mask & (1 << f))
            return f;
    return -1;
}

// Booms and foot brackets meet the posts on the side the fill offset says.
int JointType(double fill_offset) { return fill_offset < 0.0 ? 2 : fill_offset > 0.0 ? 3 : 0; }

// The element of boom index b (-3 foot bracket, -2 upper, -1 lower boom, 0 and up fill booms);
// with fill_booms set the upper and lower boom are fill booms.
template <class Geometry>
RailElement BoomElement(const Geometry& b, int index, bool fill_booms)
{
    if (index == -3)
        return {ID_USAGE_FOOT_BRACKET, 6, b.m_prof_fb};
    if (index == -2 && !fill_booms)
        return {ID_USAGE_UPPER_BOOM, 3, b.m_prof_upper_boom};
    if (index == -1 && !fill_booms)
        return {ID_USAGE_LOWER_BOOM, 4, b.m_prof_lower_boom};
    return {ID_USAGE_FILLING_BOOM, 5, b.m_prof_bar};
}

// Whether boom index b is laid as a whole path: the foot bracket with foot-bracket mode 2, the
// upper boom with two booms and the lower boom with one or two, both on a continuous fill, and
// fill booms 0 .. n - 1.
template <class Geometry>
bool OnPath(const Geometry& b, int index)
{
    const bool continuous = (b.m_fill & 128) != 0;
    switch (index) {
    case -3:
        return b.m_fb_valid == 2;
    case -2:
        return b.m_nbooms == 2 && continuous;
    case -1:
        return (b.m_nbooms == 1 || b.m_nbooms == 2) && continuous;
    default:
        return true;
    }
}

// The number of fill booms laid as whole paths.
template <class Geometry>
int PathFillBooms(const Geometry& b)
{
    return (b.m_fill & 2) && (b.m_fill & 128) ? b.m_fill_nbeams : 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Stairs with winding or rectangular steps

int IDExportMetaData::AddHandrailMembers(const KIStairAccess& access)
{
    if (!RailingOf(access))
        return 0;
    // The side parts with any railing element, outer side first, flight by flight.
    for (std::int32_t& g : m_railing_groups)
        g = -1;
    int n = 0;
    ForEachSide(access, [&](KIBanister& b, const ACBanister&, int s) {
        for (int f = 0; f < b.m_nflights; ++f)
            if (b.m_sideparts[f].m_valid_mask != 0)
                m_railing_groups[3 * s + f] = n++;
        return 0;
    });

    RailCounters counters;
    return ForEachSide(access, [&](KIBanister& b, const ACBanister& ban, int s) {
        int masks[3] = {};
        const int pieces = ban.GetHandrailPieces(masks, s);
        if (pieces <= 0)
            return 0;
        RailElement el{ID_USAGE_HANDRAIL, 1};
        if (!FindOrAddProfile(*this, *b.m_prof_handrail, b.m_prof_handrail->m_rotated == 1, el))
            return -1;
        for (int i = 0; i < pieces && i < 3; ++i) {
            const int f = FirstFlight(masks[i]);
            if (f < 0 || b.CalcHandrailPath(f) < 0)
                continue;
            RailWalk w;
            w.kind = WalkKind::Handrail;
            w.element = el;
            w.side = s;
            w.nflights = b.m_nflights;
            w.group = m_railing_groups[3 * s + f];
            w.flight = f;
            w.piece = i;
            w.lateral = -b.m_sideparts[0].m_dhr_post;
            const auto faces = [&b](int k, BC3DLinePair& axes) {
                const KIBanPoint *first = nullptr, *second = nullptr;
                return b.GetPieceCutLines(k, axes, first, second);
            };
            if (WalkRailPath(*this, b.m_points.get(), b.m_npoints, w, counters, faces) < 0)
                return -1;
        }
        return 0;
    });
}

int IDExportMetaData::AddBoomPathMembers(const KIStairAccess& access)
{
    RailCounters counters;
    return ForEachSide(access, [&](KIBanister& b, const ACBanister& ban, int s) {
        if (!(b.m_fill & 128) && b.m_fb_valid != 2)
            return 0;
        const int n = PathFillBooms(b);
        for (int index = -3; index < n; ++index) {
            if (!OnPath(b, index))
                continue;
            const bool fb = index == -3;
            int masks[3] = {};
            const int pieces = fb ? ban.GetFBPieces(masks, s) : ban.GetFillPieces(masks, s);
            RailElement el = BoomElement(b, index, (b.m_fill & 2) != 0);
            int f = -1;
            for (int p = 0; p < pieces && p < 3; ++p) {
                // A mask without flights keeps the flight of the piece before.
                if (FirstFlight(masks[p]) >= 0)
                    f = FirstFlight(masks[p]);
                if (f < 0 || !(b.m_sideparts[f].m_valid_mask & (fb ? BAN_ELEM_FOOT_BRACKET : BAN_ELEM_FILL)))
                    continue;
                int start_flag = 0, end_flag = 0;
                if (b.CalcBoomPath(f, index, start_flag, end_flag) < 0)
                    continue;
                if (!FindOrAddProfile(*this, *el.profile, el.profile->m_rotated == 1, el))
                    return -1;
                RailWalk w;
                w.kind = WalkKind::BoomPath;
                w.element = el;
                w.side = s;
                w.nflights = b.m_nflights;
                w.group = m_railing_groups[3 * s + f];
                w.flight = f;
                w.piece = p;
                w.boom = index;
                w.lateral = b.m_sideparts[0].m_post_fill_d;
                w.joint_type = JointType(w.lateral);
                const auto faces = [&b, fb](int k, BC3DLinePair& axes) {
                    const KIBanPoint *first = nullptr, *second = nullptr;
                    return fb ? b.GetFBPathPieceCutLines(k, axes, first, second)
                              : b.GetBoomPathPieceCutLines(k, axes, first, second);
                };
                if (WalkRailPath(*this, b.m_points.get(), b.m_npoints, w, counters, faces) < 0)
                    return -1;
            }
        }
        return 0;
    });
}

namespace {

// The pieces of one flight's booms or foot brackets between the posts, each walked as a path of
// its own in the group of its end's flight.
template <class Open, class Read, class Faces>
int WalkFieldPieces(IDExportMetaData& m, const ACBanister& ban, KIBanister& b, int s, int f, bool fb, int selection,
                    RailCounters& counters, Open open, Read read, Faces faces)
{
    const int handle = open();
    if (handle < 0)
        return 0;
    int result = 0;
    int start_cut = 0, end_cut = 0, start_joint = 0, end_joint = 0;
    for (int number = 0; number < kMaxIterationReads; ++number) {
        const SidePartGeometry* g = read(handle, start_cut, end_cut, start_joint, end_joint);
        if (!g)
            break;
        const int index = g->m_item;
        RailElement el = fb ? BoomElement(b, -3, false) : BoomElement(b, index, selection == 0);
        if (!FindOrAddProfile(m, *el.profile, el.profile->m_rotated == 1, el)) {
            result = -1;
            break;
        }
        RailWalk w;
        w.kind = WalkKind::Field;
        w.element = el;
        w.side = s;
        w.nflights = b.m_nflights;
        w.group = m.m_railing_groups[3 * s + f];
        w.groups = m.m_railing_groups;
        w.flight = f;
        w.piece = RailingPiece(ban, s, f);
        w.boom = index;
        w.lateral = b.m_sideparts[0].m_post_fill_d;
        w.joint_type = JointType(w.lateral);
        const auto query = [&](int k, BC3DLinePair& axes) { return faces(k, axes, start_cut, end_cut); };
        if (WalkRailPath(m, b.m_points.get(), b.m_npoints, w, counters, query) < 0) {
            result = -1;
            break;
        }
    }
    b.CloseIteration();
    return result;
}

}  // namespace

int IDExportMetaData::AddFieldBoomMembers(const KIStairAccess& access)
{
    RailCounters counters;
    return ForEachSide(access, [&](KIBanister& b, const ACBanister& ban, int s) {
        if (b.m_fill & 128)
            return 0;
        for (int f = 0; f < b.m_nflights; ++f) {
            if (m_railing_groups[3 * s + f] < 0 || !(b.m_sideparts[f].m_valid_mask & BAN_ELEM_FILL) ||
                b.m_nbooms == 0)
                continue;
            const int selection = (b.m_fill & 2) ? 0 : b.m_nbooms;
            const int r = WalkFieldPieces(
                *this, ban, b, s, f, false, selection, counters, [&] { return b.OpenBooms(1, f, selection); },
                [&](int h, int& sc, int& ec, int& sj, int& ej) { return b.ReadNextBoom3DData(h, sc, ec, sj, ej); },
                [&](int k, BC3DLinePair& axes, int sc, int ec) {
                    const KIBanPoint *first = nullptr, *second = nullptr;
                    return b.GetBoomPieceCutLinesWithEnds(k, axes, first, second, sc, ec);
                });
            if (r < 0)
                return -1;
        }
        return 0;
    });
}

int IDExportMetaData::AddFieldFBMembers(const KIStairAccess& access)
{
    RailCounters counters;
    return ForEachSide(access, [&](KIBanister& b, const ACBanister& ban, int s) {
        if (b.m_fb_valid != 1)
            return 0;
        for (int f = 0; f < b.m_nflights; ++f) {
            if (m_railing_groups[3 * s + f] < 0 || !(b.m_sideparts[f].m_valid_mask & BAN_ELEM_FOOT_BRACKET))
                continue;
            const int r = WalkFieldPieces(
                *this, ban, b, s, f, true, 1, counters, [&] { return b.OpenFBs(1, f); },
                [&](int h, int& sc, int& ec, int& sj, int& ej) { return b.ReadNextFB3DData(h, sc, ec, sj, ej); },
                [&](int k, BC3DLinePair& axes, int sc, int ec) {
                    const KIBanPoint *first = nullptr, *second = nullptr;
                    return b.GetFBPieceCutLinesWithEnds(k, axes, first, second, sc, ec);
                });
            if (r < 0)
                return -1;
        }
        return 0;
    });
}

// ---------------------------------------------------------------------------------------------
// The spiral stair: one side part a side, its paths developed into the side view.

namespace {

// Spiral cross sections carry the profile's size b first and size h second.
constexpr bool kSpiralSizesBH = true;

RailWalk SpiralWalk(WalkKind kind, const RailElement& el, int s, int group)
{
    RailWalk w;
    w.kind = kind;
    w.element = el;
    w.side = s;
    w.group = group;
    return w;
}

}  // namespace

int IDExportMetaData::AddSpiralHandrailMembers(const KISpiralStairAccess& access)
{
    if (!RailingOf(access))
        return 0;
    for (std::int32_t& g : m_railing_groups)
        g = -1;
    int n = 0;
    ForEachSide(access, AnySide, [&](KISpiralBanister& b, int s) {
        if (b.m_sidepart->m_valid_mask != 0)
            m_railing_groups[3 * s] = n++;
        return 0;
    });

    RailCounters counters;
    return ForEachSide(access, AnySide, [&](KISpiralBanister& b, int s) {
        const int group = m_railing_groups[3 * s];
        if (group < 0)
            return 0;
        RailElement el{ID_USAGE_HANDRAIL, 1};
        if (!FindOrAddProfile(*this, *b.m_prof_handrail, kSpiralSizesBH, el))
            return -1;
        if (b.CalcHandrailPath(1) <= 0)
            return 0;
        RailWalk w = SpiralWalk(WalkKind::Handrail, el, s, group);
        w.lateral = -b.m_sidepart->m_dhr_post;
        const auto faces = [&b](int k, BC3DLinePair& axes) {
            const SpiralPathPoint *first = nullptr, *second = nullptr;
            return b.GetPieceCutLines(k, axes, first, second);
        };
        return WalkSpiralPath(*this, b.m_path_tables[0], b.m_npoints, w, counters, faces);
    });
}

int IDExportMetaData::AddSpiralBoomPathMembers(const KISpiralStairAccess& access)
{
    RailCounters counters;
    const auto wanted = [this](const ACSpiralBanister& ban, int s) {
        const int i = RailingIndex(s);
        return m_railing_groups[3 * s] >= 0 && ((ban.m_fill[i] & 128) || ban.m_fb_valid[i] == 2);
    };
    return ForEachSide(access, wanted, [&](KISpiralBanister& b, int s) {
        const int group = m_railing_groups[3 * s];
        if (group < 0 || (!(b.m_fill & 128) && b.m_fb_valid != 2))
            return 0;
        const int n = PathFillBooms(b);
        for (int index = -3; index < n; ++index) {
            const bool fb = index == -3;
            if (!OnPath(b, index) || !(b.m_sidepart->m_valid_mask & (fb ? BAN_ELEM_FOOT_BRACKET : BAN_ELEM_FILL)))
                continue;
            int start_flag = 0, end_flag = 0;
            if (b.CalcBoomPath(index, start_flag, end_flag, 1) <= 0)
                continue;
            RailElement el = BoomElement(b, index, (b.m_fill & 2) != 0);
            if (!FindOrAddProfile(*this, *el.profile, kSpiralSizesBH, el))
                return -1;
            RailWalk w = SpiralWalk(WalkKind::BoomPath, el, s, group);
            w.piece = 0;
            w.boom = index;
            w.lateral = b.m_sidepart->m_post_fill_d;
            w.joint_type = JointType(w.lateral);
            const auto faces = [&b, fb](int k, BC3DLinePair& axes) {
                const SpiralPathPoint *first = nullptr, *second = nullptr;
                return fb ? b.GetFBPathPieceCutLines(k, axes, first, second)
                          : b.GetBoomPathPieceCutLines(k, axes, first, second);
            };
            if (WalkSpiralPath(*this, b.m_path_tables[0], b.m_npoints, w, counters, faces) < 0)
                return -1;
        }
        return 0;
    });
}

namespace {

// The booms or foot-bracket pieces of a spiral side between its posts, each a path of its own.
template <class Read, class Faces>
int WalkSpiralFieldPieces(IDExportMetaData& m, KISpiralBanister& b, int s, int handle, bool fb, int selection,
                          RailCounters& counters, Read read, Faces faces)
{
    if (handle < 0)
        return 0;
    int result = 0;
    int start_flag = 0, end_flag = 0;
    for (int number = 0; number < kMaxIterationReads; ++number) {
        const SidePartGeometry* g = read(handle, start_flag, end_flag);
        if (!g)
            break;
        const int index = g->m_item;
        RailElement el = fb ? BoomElement(b, -3, false) : BoomElement(b, index, selection == 0);
        if (!FindOrAddProfile(m, *el.profile, kSpiralSizesBH, el)) {
            result = -1;
            break;
        }
        RailWalk w = SpiralWalk(WalkKind::Field, el, s, m.m_railing_groups[3 * s]);
        w.boom = index;
        w.lateral = b.m_sidepart->m_post_fill_d;
        w.joint_type = JointType(w.lateral);
        const auto query = [&](int k, BC3DLinePair& axes) { return faces(k, axes, start_flag, end_flag); };
        if (WalkSpiralPath(m, b.m_path_tables[0], b.m_npoints, w, counters, query) < 0) {
            result = -1;
            break;
        }
    }
    b.CloseIteration();
    return result;
}

}  // namespace

int IDExportMetaData::AddSpiralFieldBoomMembers(const KISpiralStairAccess& access)
{
    RailCounters counters;
    const auto wanted = [this](const ACSpiralBanister& ban, int s) {
        return m_railing_groups[3 * s] >= 0 && !(ban.m_fill[RailingIndex(s)] & 128);
    };
    return ForEachSide(access, wanted, [&](KISpiralBanister& b, int s) {
        if (m_railing_groups[3 * s] < 0 || (b.m_fill & 128) || !(b.m_sidepart->m_valid_mask & BAN_ELEM_FILL) ||
            b.m_nbooms == 0)
            return 0;
        const int selection = (b.m_fill & 2) ? 0 : b.m_nbooms;
        return WalkSpiralFieldPieces(
            *this, b, s, b.OpenBooms(1, selection), false, selection, counters,
            [&](int h, int& sf, int& ef) { return b.ReadNextBoom3DData(h, sf, ef, 1); },
            [&](int k, BC3DLinePair& axes, int sf, int ef) {
                const SpiralPathPoint *first = nullptr, *second = nullptr;
                return b.GetBoomPieceCutLinesWithEnds(k, axes, first, second, sf, ef);
            });
    });
}

int IDExportMetaData::AddSpiralFieldFBMembers(const KISpiralStairAccess& access)
{
    RailCounters counters;
    const auto wanted = [this](const ACSpiralBanister& ban, int s) {
        return m_railing_groups[3 * s] >= 0 && ban.m_fb_valid[RailingIndex(s)] == 1;
    };
    return ForEachSide(access, wanted, [&](KISpiralBanister& b, int s) {
        if (m_railing_groups[3 * s] < 0 || b.m_fb_valid != 1)
            return 0;
        return WalkSpiralFieldPieces(
            *this, b, s, b.OpenFBs(1), true, 1, counters,
            [&](int h, int& sf, int& ef) { return b.ReadNextFB3DData(h, sf, ef, 1); },
            [&](int k, BC3DLinePair& axes, int sf, int ef) {
                const SpiralPathPoint *first = nullptr, *second = nullptr;
                return b.GetFBPieceCutLinesWithEnds(k, axes, first, second, sf, ef);
            });
    });
}
