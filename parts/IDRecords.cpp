/*
 * Writes 8-bit texts into fixed buffers, resets an IDMember to its default values, and fills a
 * cross section from a catalogue profile.
 */
#include "parts/IDRecords.h"

#include <algorithm>
#include <cstring>

#include "model/ProfileRecord.h"
#include "parts/IDMemberGeometry.h"

void IDSetText8(char* field, std::size_t cap, std::string_view text)
{
    if (!field || cap == 0)
        return;
    // Keeps one byte for the terminator. With cap 3 and the bytes a, 0xC3, 0xA9, x, n starts at 2;
    // byte 2 is a continuation byte, so n drops to 1 and only "a" is kept.
    std::size_t n = std::min(text.size(), cap - 1);
    // Cut before a UTF-8 sequence that would be split: back to the byte that starts it.
    if (n < text.size())
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    if (n)
        std::memcpy(field, text.data(), n);
    // Also runs when n is 0, so an empty or fully cut text still leaves a terminated empty buffer.
    field[n] = 0;
}

IDMember::IDMember() { SetDefaults(); }

void IDMember::SetDefaults()
{
    m_usage = -1;
    m_cross_section = -1;
    m_material = -1;
    m_count = -1;
    m_length = -1.0;
    m_start_cut_angle = 90.0;
    m_start_cut_turn = 0.0;
    m_end_cut_angle = 90.0;
    m_end_cut_turn = 0.0;
    m_cuts_flipped = 0;
    // Empties the feature id lists; their capacity is kept.
    m_cutouts.clear();
    m_holes.clear();
    m_contours.clear();
    m_position[0] = 0;
    m_block_name[0] = 0;
    m_weight = -1.0;
    m_spare_value = -1.0;
    m_area = -1.0;
    m_step_entity = -1;
    m_text[0] = 0;
    m_start_extra = 0.0;
    m_end_extra = 0.0;
    m_length2 = -1.0;
    m_step_length = 0.0;
    m_remark[0] = 0;
    m_bend_angle1 = m_bend_angle2 = 0.0;
    m_bend_radius1 = m_bend_radius2 = 0.0;
    m_start_joint = IDMemberJoint();
    m_end_joint = IDMemberJoint();
    m_end_offset_a = m_end_offset_b = 0.0;
    m_size_choice = 0;
}

void IDCrossSection::SetFromProfile(const ProfileRecord& profile)
{
    m_kind = GetCrossSectionKind(profile.m_kind);
    // Each profile text is measured to at most 32 units, then IDSetText cuts it again to the
    // smaller ID_NAME_CAP buffer.
    IDSetText(m_designation, std::u16string_view(profile.m_designation, KCTextLength(profile.m_designation, 32)));
    IDSetText(m_standard, std::u16string_view(profile.m_standard, KCTextLength(profile.m_standard, 32)));
    IDSetText(m_size_text, std::u16string_view(profile.m_size, KCTextLength(profile.m_size, 32)));
    m_size_a = profile.m_h;
    m_size_b = profile.m_b;
}
