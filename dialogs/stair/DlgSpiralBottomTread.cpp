#include "dialogs/stair/DlgSpiralBottomTread.h"

#include "dialogs/stair/DlgBottomTreadOptions.h"

namespace {
constexpr int kMitredShortOnRawFloor = 6;
}  // namespace

DlgSpiralBottomTread::DlgSpiralBottomTread(const DlgSpiralBottomTreadRecord& record)
{
    m_constr_type = record.m_constr_type;
    m_profile_kind = record.m_profile_kind;
    m_front_only = record.m_front_only;
    m_floor_buildup = record.m_floor_buildup;
    m_start_dim1 = record.m_start_dim1;
    m_start_dim2 = record.m_start_dim2;
    m_option_code = record.m_option_code;
    m_focus_buildup = 0;
    // The floor build-up cannot be negative here.
    Field(ID_FLOOR)->Limits(0.0, 10000.0);
}

DlgSpiralBottomTreadRecord DlgSpiralBottomTread::Record() const
{
    DlgSpiralBottomTreadRecord r;
    r.m_constr_type = m_constr_type;
    r.m_profile_kind = m_profile_kind;
    r.m_front_only = m_front_only;
    r.m_floor_buildup = m_floor_buildup;
    r.m_start_dim1 = m_start_dim1;
    r.m_start_dim2 = m_start_dim2;
    r.m_option_code = m_option_code;
    return r;
}

bool DlgSpiralBottomTread::OptionOffered(int option) const
{
    const int type = m_constr_type;
    if (option < 1 || option > DlgBottomTreadOptionCount(type))
        return false;  // beyond the type's options; a spindle stair lays out none
    // The options in front of the slab: 1 and 2, for saddled stringers 1 alone.
    const int front = type == 2 ? 1 : 2;
    if (m_front_only)
        return option <= front;
    if (option <= front)
        return false;
    return !(type == 3 && option == kMitredShortOnRawFloor && !DlgBottomTreadSecondField(type, m_profile_kind));
}

bool DlgSpiralBottomTread::OnInitDialog()
{
    DlgBottomTread::OnInitDialog();
    const int count = DlgBottomTreadOptionCount(m_constr_type);
    if (count == 0)
        for (const int id : {ID_BEFORE_SLAB, ID_FINISHED_FLOOR, ID_RAW_FLOOR})
            ShowItem(id, false);
    for (int k = 0; k < 9; ++k) {
        if (k >= count) {
            // nothing to offer: no empty picture to click
            ShowItem(PICTURES[k], false);
            continue;
        }
        const bool offered = OptionOffered(k + 1);
        EnableItem(PICTURES[k], offered);
        EnableItem(RADIOS[k], offered);
    }
    // the focus stays where the option selection put it (OK or the option's field)
    return false;
}
