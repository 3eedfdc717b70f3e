// "Parameter einlesen": the railing settings of another project taken over into the current
// railing, whatever the stair kinds of the two projects.

#include <memory>

#include "commands/KCEditFrame.h"
#include "document/KCProjectFile.h"
#include "document/KIFileBuf.h"
#include "foundation/core/KCFileDialog.h"
#include "foundation/core/KCNotifier.h"

namespace {

// The values of one side that go over: profiles, fill and boom settings of the railing, and
// those of the side's first side part.
struct SideParameters {
    // Side s picks the railing's per-side arrays for the eighteen fields from handrail to
    // fb_dpost; the last seven fields come from the side part. All start at zero, so a side that
    // is never taken over holds zeros.
    ProfileRecord handrail, post, bar, upper_boom, lower_boom, fb;
    int fill = 0, nbooms = 0, fb_valid = 0;
    double fill_d = 0, fill_delta = 0, fill_dlower = 0, fill_dupper = 0;
    double dbeamboom0 = 0, dbeamboom1 = 0, dboompost0 = 0, dboompost1 = 0, fb_dpost = 0;
    double dhr = 0, dhr_post = 0, post_hr_dz = 0, post_fill_d = 0, fill_dmax = 0;
    int post_ending = 0, fill_nbeams = 0;
};

// Both kinds of railing hold these values under the same names; `sp` is the side's first side
// part.
template <class Railing, class SidePart>
void TakeSide(const Railing& r, const SidePart& sp, int s, SideParameters& p)
{
    // Each railing array is read at index s, so s must be 0 or 1 as TakeAll passes it; nothing
    // else is read from the loaded railing.
    p.handrail = r.m_prof_handrail[s];
    p.post = r.m_prof_post[s];
    p.bar = r.m_prof_bar[s];
    p.upper_boom = r.m_prof_upper_boom[s];
    p.lower_boom = r.m_prof_lower_boom[s];
    p.fb = r.m_prof_fb[s];
    p.fill = r.m_fill[s];
    p.nbooms = r.m_nbooms[s];
    p.fb_valid = r.m_fb_valid[s];
    p.fill_d = r.m_fill_d[s];
    p.fill_delta = r.m_fill_delta[s];
    p.fill_dlower = r.m_fill_dlower[s];
    p.fill_dupper = r.m_fill_dupper[s];
    p.dbeamboom0 = r.m_dbeamboom0[s];
    p.dbeamboom1 = r.m_dbeamboom1[s];
    p.dboompost0 = r.m_dboompost0[s];
    p.dboompost1 = r.m_dboompost1[s];
    p.fb_dpost = r.m_fb_dpost[s];
    p.dhr = sp.m_dhr;
    p.dhr_post = sp.m_dhr_post;
    p.post_hr_dz = sp.m_post_hr_dz;
    p.post_ending = sp.m_post_ending;
    p.post_fill_d = sp.m_post_fill_d;
    p.fill_nbeams = sp.m_fill_nbeams;
    p.fill_dmax = sp.m_fill_dmax;
}

// Mirrors TakeSide field for field, so a value read under one name from a railing of either kind
// lands under the same name in the current railing.
template <class Railing, class SidePart>
void PutSide(const SideParameters& p, int s, Railing& r, SidePart& sp)
{
    r.m_prof_handrail[s] = p.handrail;
    r.m_prof_post[s] = p.post;
    r.m_prof_bar[s] = p.bar;
    r.m_prof_upper_boom[s] = p.upper_boom;
    r.m_prof_lower_boom[s] = p.lower_boom;
    r.m_prof_fb[s] = p.fb;
    r.m_fill[s] = p.fill;
    r.m_nbooms[s] = p.nbooms;
    r.m_fb_valid[s] = p.fb_valid;
    r.m_fill_d[s] = p.fill_d;
    r.m_fill_delta[s] = p.fill_delta;
    r.m_fill_dlower[s] = p.fill_dlower;
    r.m_fill_dupper[s] = p.fill_dupper;
    r.m_dbeamboom0[s] = p.dbeamboom0;
    r.m_dbeamboom1[s] = p.dbeamboom1;
    r.m_dboompost0[s] = p.dboompost0;
    r.m_dboompost1[s] = p.dboompost1;
    r.m_fb_dpost[s] = p.fb_dpost;
    sp.m_dhr = p.dhr;
    sp.m_dhr_post = p.dhr_post;
    sp.m_post_hr_dz = p.post_hr_dz;
    sp.m_post_ending = p.post_ending;
    sp.m_post_fill_d = p.post_fill_d;
    sp.m_fill_nbeams = p.fill_nbeams;
    sp.m_fill_dmax = p.fill_dmax;
}

// The first side part of a side: flight 1 of the inner (0) or the outer side (3).
ACBanisterSidePart& FirstPart(ACBanister& b, int s) { return b.m_side_parts[s == 0 ? 0 : 3]; }
// The spiral railing has one side part per side at m_sides[s]. The other railing maps side 1 to
// m_side_parts[3], its outer flight 1, and side 0 to index 0.
ACSpiralBanisterSP& FirstPart(ACSpiralBanister& b, int s) { return b.m_sides[s]; }

// The railing is taken by non-const reference only because FirstPart returns a non-const side
// part; TakeSide itself reads only.
template <class Railing>
void TakeAll(Railing& r, SideParameters (&p)[2])
{
    for (int s = 0; s < 2; ++s)
        TakeSide(r, FirstPart(r, s), s, p[s]);
}

template <class Railing>
void PutAll(const SideParameters (&p)[2], Railing& r)
{
    for (int s = 0; s < 2; ++s)
        PutSide(p[s], s, r, FirstPart(r, s));
}

// Always returns 0, so each refusal below can be the command's result in one return statement; the
// label is empty unless given.
int Refuse(KCProjectFileCase c, std::u16string_view label = {})
{
    KCProjectFileResult r;
    r.m_case = c;
    r.m_label = std::u16string(label);
    KCNotifyUser(KCProjectFileMessage(r));
    return 0;
}

}  // namespace

// Returns 1 once the settings are written and the views refreshed, or when no kind is active. It
// returns 0 when the dialog is cancelled, the file is refused or the railing rejects the settings.
int CKalvornDoc::ImportBanisterParameters()
{
    if (m_app)
        m_app->ActivateDesignViews();
    KCFileDialogRequest request;
    request.m_default_ext = u"kc6";
    request.m_filter = u"Kalvorn6 (*.kc6)|*.kc6|";
    request.m_flags = KC_OFN_FILE_MUST_EXIST | KC_OFN_READ_ONLY;
    std::u16string path;
    if (!KCRunFileDialog(request, path))
        return 0;

    // A file that reads without error but is empty is refused the same way as one that cannot be
    // read.
    BCTreeFile tree;
    if (tree.ReadFile(path.c_str()) != 0 || tree.GetSize() <= 0)
        return Refuse(KCProjectFileCase::CannotOpen);
    int major = 0, minor = 0;
    if (!KIFBCheckHeader(tree, major, minor))
        return Refuse(KCProjectFileCase::NotProject);
    // Major version 4 gets its own message; it must come before the general major check, which
    // would otherwise report it as not a project.
    if (major == 4)
        return Refuse(KCProjectFileCase::Version4);
    if (major != KIFB_FORMAT_MAJOR)
        return Refuse(KCProjectFileCase::NotProject);
    if (minor != KIFB_FORMAT_MINOR)
        return Refuse(KCProjectFileCase::WrongVersion);
    if (!KIFBCheckTree(tree))
        return Refuse(KCProjectFileCase::ReadFailed, u"TREE");

    SideParameters params[2];
    // The stair type is read once for the switch and again inside the case to pick the buffer
    // class.
    switch (KIFBReadStairType(tree)) {
    case KIFB_TYPE_STAIR:
    case KIFB_TYPE_RECT_STAIR: {
        // The loaded railing lives only inside this case; its values reach params before it is
        // freed.
        auto loaded = std::make_unique<ACBanister>();
        std::unique_ptr<KIFileBuf> buf;
        // The two stair kinds share ACBanister but are read through different buffer classes.
        if (KIFBReadStairType(tree) == KIFB_TYPE_STAIR)
            buf = std::make_unique<KIFileBufKC4>();
        else
            buf = std::make_unique<KIFileBufKC5>();
        if (!buf->ReadBanisterOnly(*loaded, tree))
            return Refuse(KCProjectFileCase::ReadFailed, buf->Label());
        TakeAll(*loaded, params);
        break;
    }
    case KIFB_TYPE_SPIRAL_STAIR: {
        auto loaded = std::make_unique<ACSpiralBanister>();
        KISpiralFileBuf buf;
        if (!buf.ReadBanisterOnly(*loaded, tree))
            return Refuse(KCProjectFileCase::ReadFailed, buf.Label());
        TakeAll(*loaded, params);
        break;
    }
    default:
        return Refuse(KCProjectFileCase::BadStairType);
    }

    // With no app the kind is 0. When no kind is active, nothing is written, yet the refresh runs
    // and 1 is returned.
    const int kind = m_app ? m_app->m_app_type : 0;
    if (IsActiveKind(kind)) {
        // The backup comes before PutAll, so RestoreAndReport can put back the railing as it was
        // if Recalc fails.
        TakeBackup();
        int code = 0;
        int open_joints = 0;
        if (kind == KC_KIND_STAIR || kind == KC_KIND_RECT_STAIR) {
            ACBanister& b = kind == KC_KIND_STAIR ? m_stair->m_banister : m_rect_stair->m_banister;
            PutAll(params, b);
            code = b.Recalc(-1, -1);
            // Only ACBanister counts open joints; the spiral railing skips the warning below.
            open_joints = b.m_open_joints;
        } else {
            ACSpiralBanister& b = m_spiral_stair->m_banister;
            PutAll(params, b);
            code = b.Recalc(0);
        }
        if (code != 0) {
            // The railing cannot take these settings: said so, and the railing as it was.
            RestoreAndReport(*this, KCFailPolicy::FixedText, code, KCFailOrder::MessageFirst);
            return 0;
        }
        if (kind != KC_KIND_SPIRAL_STAIR)
            WarnOpenConnections(open_joints);
    }
    RefreshModelChanged();
    return 1;
}
