#pragma once
// The post mounting dialog ("Fußplatten/Stege wählen") as its openers see it: the base plate
// with its hole pattern, hole distances and hole diameter, and the webs of one railing side.
// The posts dialog opens it with its own two records; the command with the side's.

#include "document/KCDocServices.h"
#include "model/ProfileRecord.h"

class ACBanister;

struct DlgBanMountRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgBanMount"; }

    DlgBanMountRecord()
    {
        SetDefaultBanisterProfile(PROFILE_PART_WEBS, m_web_profile);
        SetDefaultBanisterProfile(PROFILE_PART_BASE_PLATE, m_plate_profile);
    }
    ProfileRecord m_web_profile;    // in, out
    ProfileRecord m_plate_profile;  // in, out: with m_hole_pattern, m_extra_a/b/c, m_hole_d
};

// Side index: 0 inner, 1 outer.
void FillDlgBanMount(const ACBanister& ban, int side, DlgBanMountRecord& rec);
void ApplyDlgBanMount(const DlgBanMountRecord& rec, ACBanister& ban, int side);
