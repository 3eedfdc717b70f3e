// The railing parts view ("Geländerteile"): a workshop drawing per railing member record,
// labelled with its position and count, packed onto pages in member order.

#include <cstdio>

#include "drawdata/IDStairDataGeneral.h"
#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"

namespace {

// The outline and text layers are handed to every member drawer below, so dimensions and labels
// share one layer; kLayerPlaced is the layer the finished block is placed on.
constexpr std::int32_t kLayerOutline = 26;  // "banisterparts_contur"
constexpr std::int32_t kLayerTexts = 28;    // "banisterparts_posnr"
constexpr std::int32_t kLayerPlaced = 16;

// Block name pattern of a member kind and whether its switch is on; null for no block.
const char* BlockPattern(std::int32_t usage, int booms, int foot_brackets, int fillings, int handrails, int posts,
                         int post_fixings)
{
    // A switch argument of 0 hides that member kind entirely. All three filling kinds share the
    // FILLING_ prefix, and usages not listed here are never drawn.
    switch (usage) {
    case ID_USAGE_HANDRAIL: return handrails ? "HANDRAIL_%d" : nullptr;
    case ID_USAGE_UPPER_BOOM: return booms ? "UPPERBOOM_%d" : nullptr;
    case ID_USAGE_LOWER_BOOM: return booms ? "LOWERBOOM_%d" : nullptr;
    case ID_USAGE_FOOT_BRACKET: return foot_brackets ? "FOOTBRACKET_%d" : nullptr;
    case ID_USAGE_FILLING_BAR:
    case ID_USAGE_FILLING_BOOM:
    case ID_USAGE_FILLING_PANEL: return fillings ? "FILLING_%d" : nullptr;
    case ID_USAGE_POST: return posts ? "POST_%d" : nullptr;
    case ID_USAGE_BASE_PLATE: return post_fixings ? "BASEPLATE_%d" : nullptr;
    case ID_USAGE_BRIDGE: return post_fixings ? "BRIDGE_%d" : nullptr;
    default: return nullptr;
    }
}

}  // namespace

// The lambda captures by reference and runs inside BuildView, which owns the view setup around the
// block building.
int IDStairDataGeneral::BuildBanisterPartsView(double page_w, double page_h, int n, int dims, int labels, int booms,
                                               int foot_brackets, int fillings, int handrails, int posts,
                                               int post_fixings, int hole_mode, int packing, int centre)
{
    return BuildView(ID_VIEW_BANISTER_PARTS, page_w, page_h, n, centre, [&] {
        BuildBanisterPartBlocks(page_w, page_h, n, dims, labels, booms, foot_brackets, fillings, handrails, posts,
                                post_fixings, hole_mode, packing);
    });
}

int IDStairDataGeneral::BuildBanisterPartBlocks(double page_w, double page_h, int n, int dims, int labels, int booms,
                                                int foot_brackets, int fillings, int handrails, int posts,
                                                int post_fixings, int hole_mode, int packing)
{
    // n scales the drawings and text offsets, so it is kept at 1 or more.
    if (n < 1)
        n = 1;
    // The loop runs to the smaller of the stated member count and the stored records.
    const int members = std::min(m_parts.m_member_count, m_parts.m_members.GetCount());
    for (int i = 0; i < members; ++i) {
        const IDMember* m = m_parts.GetMember(i);
        if (!m)
            continue;
        const char* pattern = BlockPattern(m->m_usage, booms, foot_brackets, fillings, handrails, posts, post_fixings);
        if (!pattern)
            continue;
        char name[BC_DRAW_BLOCK_NAME_CAP];
        // The member index i makes each block name unique; for example, member 7 as a post gives
        // "POST_7". snprintf cuts longer names at the buffer size.
        std::snprintf(name, sizeof name, pattern, i);
        BCDrawBlock* b = m_registry.AddBlock(name);
        // A failed block stops the loop and returns 0, the same value as success; members placed
        // before it stay placed.
        if (!b) {
            OutputErrorMessage(u"IDStairDataGeneral::BuildBanisterPartBlocks: the registry holds no block \"%s\"",
                               name);
            return 0;
        }
        b->m_attribute = ID_LAYER_PAGE;
        // Posts and filling bars share one drawer; anything not listed here is drawn as a straight
        // member.
        switch (m->m_usage) {
        case ID_USAGE_POST:
        case ID_USAGE_FILLING_BAR:
            DrawPostMember(*m, b, kLayerOutline, kLayerTexts, 1, dims, hole_mode, n);
            break;
        case ID_USAGE_FILLING_PANEL: DrawPanelMember(*m, b, dims); break;
        case ID_USAGE_BASE_PLATE: DrawPlateMember(b, *m, kLayerOutline, kLayerTexts, 0, dims, n); break;
        default: DrawStraightMember(*m, kLayerOutline, b, kLayerTexts, 1, dims, 1, n); break;
        }
        CalcBlockExtents(b, n, -1, 0.0, 0.0, 0.0);
        if (labels) {
            // For example, position "P3" with count 4 reads "P3 (4x)"; a count of 0 or 1 gives
            // just "P3".
            const std::u16string label = m->m_count <= 1 ? KCFormatString(u"%s", m->m_position)
                                                         : KCFormatString(u"%s (%dx)", m->m_position, m->m_count);
            // From the drawing's right edge, hanging from its top (a block without a measurable
            // object: at its origin).
            const double x = b->m_d[0] <= b->m_d[2] ? b->m_d[2] : 0.0;
            // m_d holds min x, min y, max x, max y. A min above its max marks an empty extent.
            const double y = b->m_d[1] <= b->m_d[3] ? b->m_d[3] : 0.0;
            // The text hangs 3.5·n below the top; for example, with n = 2 and a top of 100, it
            // sits at y = 93.
            b->AddTextLeft(kLayerTexts, x, y - 3.5 * n, m_text_35, label.c_str());
        }
        // Each member's block is placed right after it is built, so pages fill in member order.
        PlaceAndInsert(b, n, packing, page_w, page_h, kLayerPlaced);
    }
    return 0;
}
