/*
 * Turns a print context's stored view settings into a page area and rebuilds the drawing of the
 * view shown. Select drives each view or slot change. It copies the parts-list word, then binds
 * and recomputes the stair model through Update. Next, SetView applies the view's flag word and
 * scale and refreshes the slot's printer for the page area. Last, it rebuilds the view once more
 * without recomputing. Update dispatches on the context's dynamic type (stair or spiral stair),
 * binds its stair access and, for the drawn views, calls BuildView. BuildView runs one of six
 * builders and clamps the page number to the page count. The option setters write only arguments
 * other than -1 and rebuild the view they affect.
 */
#include "output/print/KCPrintOperations.h"

#include <algorithm>

#include "document/PrintContext.h"
#include "drawdata/IDSpiralStairData.h"
#include "drawdata/IDStairData.h"
#include "model/ACRectStair.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"
#include "output/print/PrintDevice.h"

namespace {

// Slot numbers as stored: above 2 is slot 2, below 0 slot 0.
int ClampSlot(int slot) { return std::clamp(slot, 0, KC_PRINT_SLOTS - 1); }

// The builder of kind `kind` (1..6) on the context's drawing data: the page count.
template <class Context>
int RunBuilder(Context& pc, int kind)
{
    // Without drawing data there are no pages; BuildView then clamps the page to 0.
    if (!pc.m_data)
        return 0;
    // The page area SetView computed, already multiplied by the scale.
    const double w = pc.m_page_width;
    const double h = pc.m_page_height;
    const int n = pc.m_scale;
    auto& data = *pc.m_data;
    // Kinds are one below their views, e.g. kind 3 the parts list (view 4), kind 4 the railing
    // sides (view 5), kind 6 the second parts list (view 7).
    switch (kind) {
    case 1: {
        const PrintViewPages& p = pc.m_pages[PRINT_VIEW_STEPS];
        // m_maximal was set from the view's packing by BuildView just before this call.
        return data.BuildStepsView(w, h, n, pc.m_steps_dims, p.m_maximal, pc.m_centered);
    }
    case 2: {
        const PrintViewPages& p = pc.m_pages[PRINT_VIEW_STRINGERS];
        return data.BuildStringersView(w, h, n, pc.m_str_dims, pc.m_str_step_dims, pc.m_str_lying, pc.m_str_posnr,
                                       pc.m_str_post_positions, p.m_maximal, pc.m_centered);
    }
    case 3:
        // The parts lists pass their packing as the sort key, with the two switch bits Update took
        // from m_pl_params.
        return data.BuildPartsListView(w, h, n, pc.m_pages[PRINT_VIEW_PARTSLIST].m_packing, pc.m_list_switches[0],
                                       pc.m_list_switches[1]);
    case 4: {
        const PrintViewPages& p = pc.m_pages[PRINT_VIEW_BANISTER_SIDES];
        return data.BuildBanisterSideView(w, h, pc.m_stair_access, n, pc.m_ban_dims, pc.m_ban_posnr,
                                          pc.m_ban_substructure, p.m_maximal, pc.m_centered);
    }
    case 5: {
        const PrintViewPages& p = pc.m_pages[PRINT_VIEW_BANISTER_PARTS];
        return data.BuildBanisterPartsView(w, h, n, pc.m_parts_dims, pc.m_parts_posnr, pc.m_parts_booms,
                                           pc.m_parts_extra_fb, pc.m_parts_filling, pc.m_parts_handrail,
                                           pc.m_parts_posts, pc.m_parts_post_mounts, pc.m_parts_holes, p.m_maximal,
                                           pc.m_centered);
    }
    case 6:
        return data.BuildPartsListView2(w, h, n, pc.m_pages[PRINT_VIEW_PARTSLIST2].m_packing, pc.m_list2_switches[0],
                                        pc.m_list2_switches[1]);
    default:
        return 0;
    }
}

// After the stair access was bound (`created` 0) or not: recomputes the parts model (unless
// `recalc` is false and the context is bound already): 0, or -1 with the binding words cleared.
template <class Context>
int FinishBinding(Context& pc, int created, bool recalc)
{
    auto& a = pc.m_stair_access;
    // created 0 means either no Create was needed or it succeeded; with recalc false and the
    // context already bound, the parts model is kept as it is.
    if (created == 0 && a.Valid() && pc.m_data && !recalc && pc.m_access_valid)
        return 0;
    // Any failure (Create nonzero, invalid access, no data or a negative Recalc) clears the
    // binding words; m_access_valid 0 then forces a recompute on the next call even with recalc
    // false.
    if (created != 0 || !a.Valid() || !pc.m_data || pc.m_data->Recalc(a) < 0) {
        a.m_valid = 0;
        a.m_has_railing = 0;
        pc.m_valid = 0;
        pc.m_access_valid = 0;
        return -1;
    }
    // Marks the context bound, so a later call with recalc false may skip Recalc.
    pc.m_access_valid = 1;
    return 0;
}

// Binds the stair access when it holds another stair or is not valid, then FinishBinding.
int Bind(PrintContextKCStair& pc, bool recalc)
{
    KIStairAccess& a = pc.m_stair_access;
    int created = 0;
    // m_stair is preferred when both stair pointers are set; Create runs only for a new stair or
    // an invalid access.
    if (pc.m_stair) {
        if (a.m_stair != pc.m_stair || !a.Valid())
            created = a.Create(pc.m_stair);
    } else if (pc.m_rect_stair) {
        if (a.m_rect_stair != pc.m_rect_stair || !a.Valid())
            created = a.CreateRect(pc.m_rect_stair);
    } else {
        // With no stair the binding words are left untouched, unlike a failure in FinishBinding.
        return -1;
    }
    return FinishBinding(pc, created, recalc);
}

int Bind(PrintContextKCSpiral& pc, bool recalc)
{
    KISpiralStairAccess& a = pc.m_stair_access;
    if (!pc.m_spiral_stair)
        return -1;
    int created = 0;
    if (a.m_stair != pc.m_spiral_stair || !a.Valid())
        created = a.Create(pc.m_spiral_stair);
    return FinishBinding(pc, created, recalc);
}

// 0 without a stair, which is neither 2 nor 3, so the floor-plan options stay as stored.
int ConstructionType(const PrintContextKCStair& pc)
{
    if (pc.m_stair)
        return pc.m_stair->m_constr.m_type;
    if (pc.m_rect_stair)
        return pc.m_rect_stair->m_constr.m_type;
    return 0;
}

}  // namespace

void KCPrintOperations::SetView(PrintContext& pc, int slot, int view, int colour, int title_block, int scale,
                                int centred)
{
    if (view < 0)
        view = pc.m_view;
    // A view beyond the scale and flag arrays changes nothing, not even pc.
    if (view >= KC_PRINT_SETTING_VIEWS)
        return;
    int dummy_flags = PRINT_FLAGS_DEFAULT;
    int dummy_scale = 20;
    // Without the application's arrays, local defaults (flags 0x18, scale 20) are used, so pc is
    // still filled but nothing is stored.
    int& flags = m_settings.m_pr_view_flags ? m_settings.m_pr_view_flags[view] : dummy_flags;
    int& stored_scale = m_settings.m_pr_view_scale ? m_settings.m_pr_view_scale[view] : dummy_scale;
    // The slot sits in the low three bits: flags 0x18 with slot 2 become 0x1A; a slot outside 0..2
    // keeps the stored one.
    if (slot >= 0 && slot < KC_PRINT_SLOTS)
        flags = (flags & ~PRINT_FLAG_SLOT) | slot;
    pc.m_view = view;
    // The mask admits 0..7, so a stored word can name a slot that does not exist until the clamp
    // below.
    pc.m_printer_slot = flags & PRINT_FLAG_SLOT;
    // Any value of 1 or more sets the bit, 0 clears it, and a negative value keeps it.
    auto apply = [&flags](int value, int bit) {
        if (value >= 1)
            flags |= bit;
        else if (value == 0)
            flags &= ~bit;
    };
    apply(colour, PRINT_FLAG_COLOR);
    apply(title_block, PRINT_FLAG_FRAME);
    apply(centred, PRINT_FLAG_CENTER);
    pc.m_color = (flags & PRINT_FLAG_COLOR) ? 1 : 0;
    pc.m_title_block = (flags & PRINT_FLAG_FRAME) ? 1 : 0;
    pc.m_flag5 = (flags & PRINT_FLAG_5) ? 1 : 0;
    pc.m_centered = (flags & PRINT_FLAG_CENTER) ? 1 : 0;
    // The parts lists always store scale 1, whatever the argument.
    if (view == PRINT_VIEW_PARTSLIST || view == PRINT_VIEW_PARTSLIST2)
        stored_scale = 1;
    else if (scale > 0)
        stored_scale = scale;
    // A stored scale below 1 (a damaged setting) would give an empty page area.
    if (stored_scale < 1)
        stored_scale = 20;
    pc.m_scale = stored_scale;
    pc.m_printer_slot = ClampSlot(pc.m_printer_slot);

    PageMetrics metrics = KCDefaultPageMetrics();
    // 10 mm on each side without slots, the same as the slots' default of 1000 in 1/100 mm.
    double left = 10.0, right = 10.0, top = 10.0, bottom = 10.0;
    if (m_settings.m_printer) {
        PrintDevice& dev = m_settings.m_printer[pc.m_printer_slot];
        // A printer that is gone is reported once; the page area then is the slot's last one.
        dev.Refresh(m_settings.m_current_printer);
        metrics = dev.m_metrics;
        // Margins are stored in 1/100 mm: 1000 becomes 10.0 mm.
        left = dev.m_margin_left / 100.0;
        right = dev.m_margin_right / 100.0;
        top = dev.m_margin_top / 100.0;
        bottom = dev.m_margin_bottom / 100.0;
    }
    // With the default A4 metrics and 10 mm margins at scale 20: (209.97333 - 20) × 20 = 3799.47.
    pc.m_page_width = (metrics.m_paper_width - left - right) * pc.m_scale;
    // The title block takes 20 mm off the height: (296.926 - 20 - 20) × 20 = 5138.52 with a block
    // at scale 20.
    pc.m_page_height = (metrics.m_paper_height - top - bottom - (pc.m_title_block ? 20.0 : 0.0)) * pc.m_scale;
}

void KCPrintOperations::Refresh(PrintContext& pc) { Select(pc, -1, -1); }

int KCPrintOperations::SelectView(PrintContext& pc, int view) { return Select(pc, view, -1); }

int KCPrintOperations::SetPrinterSlot(PrintContext& pc, int slot) { return Select(pc, -1, slot); }

int KCPrintOperations::Select(PrintContext& pc, int view, int slot)
{
    if (view < 0)
        view = pc.m_view;
    // Copied before the first Update, so the parts-list switches it sets follow the current word.
    if (m_settings.m_pl_params)
        pc.m_pl_params = *m_settings.m_pl_params;
    Update(pc, view, true);
    // Applied after the model is recomputed; the new page area is why the view is built again
    // below.
    SetView(pc, slot, view, -1, -1, -1, -1);
    // The model is the one just recomputed: only the view is built again for its new page area.
    return Update(pc, view, false);
}

int KCPrintOperations::UpdateView(PrintContext& context, int view) { return Update(context, view, true); }

int KCPrintOperations::Update(PrintContext& context, int view, bool recalc)
{
    // A stair context is tried first; the spiral cast runs only when that fails, and any other
    // context type gives -1.
    auto* kc = dynamic_cast<PrintContextKCStair*>(&context);
    auto* spiral = kc ? nullptr : dynamic_cast<PrintContextKCSpiral*>(&context);
    if (kc) {
        if (Bind(*kc, recalc) != 0)
            return -1;
    } else if (spiral) {
        if (Bind(*spiral, recalc) != 0)
            return -1;
    } else {
        return -1;
    }
    switch (view) {
    case PRINT_VIEW_FLOORPLAN:
        if (kc) {
            const int type = ConstructionType(*kc);
            if (type == 2 || type == 3) {
                if (context.m_plan_mode == 2)
                    context.m_plan_mode = 0;
                context.m_plan_beam_dims = 0;
            }
            // Railing drawing in the plan is switched off when the bound stair has no railing,
            // whatever was stored.
            if (!kc->m_stair_access.m_has_railing)
                context.m_plan_banister = 0;
        } else if (!spiral->m_stair_access.m_has_railing) {
            context.m_plan_banister = 0;
        }
        break;
    case PRINT_VIEW_STEPS:
    case PRINT_VIEW_STRINGERS:
    case PRINT_VIEW_BANISTER_SIDES:
    case PRINT_VIEW_BANISTER_PARTS:
        // The builder kind is the view number minus one.
        BuildView(context, view - 1, 0);
        break;
    case PRINT_VIEW_PARTSLIST:
    case PRINT_VIEW_PARTSLIST2:
        // Both parts lists get bits 0 and 1 of m_pl_params: 3 gives 1 and 1, 2 gives 0 and 1.
        for (int* pair : {context.m_list_switches, context.m_list2_switches}) {
            pair[0] = context.m_pl_params & 1;
            pair[1] = (context.m_pl_params >> 1) & 1;
        }
        BuildView(context, view - 1, 0);
        break;
    default:
        break;
    }
    return 0;
}

int KCPrintOperations::BuildView(PrintContext& context, int kind, int step)
{
    // Other kinds return 0 and leave every view's page and count untouched.
    if (kind < 1 || kind > 6)
        return 0;
    PrintViewPages& pages = context.m_pages[kind + 1];
    // Only the drawn views switch to the maximal layout, and only when their packing is 1.
    if (kind == 1 || kind == 2 || kind == 4 || kind == 5)
        pages.m_maximal = pages.m_packing == 1 ? 1 : 0;
    int count = 0;
    if (auto* kc = dynamic_cast<PrintContextKCStair*>(&context))
        count = RunBuilder(*kc, kind);
    else if (auto* spiral = dynamic_cast<PrintContextKCSpiral*>(&context))
        count = RunBuilder(*spiral, kind);
    // Page 2, step 1, count 3 gives 3, clamped to 2; count 0 gives -1, then 0.
    int page = pages.m_page + step;
    if (page >= count)
        page = count - 1;
    if (page < 0)
        page = 0;
    pages.m_page = page;
    pages.m_count = count;
    return count;
}

int KCPrintOperations::SetBanisterSideOptions(PrintContext& pc, int packing, int page, int dims, int posnr,
                                              int substructure, int jig_values, int bent_segments)
{
    PrintViewPages& p = pc.m_pages[PRINT_VIEW_BANISTER_SIDES];
    // -1 keeps a field; any other value, negative ones included, is stored.
    auto set = [](int& field, int value) {
        if (value != -1)
            field = value;
    };
    set(p.m_packing, packing);
    set(p.m_page, page);
    set(pc.m_ban_dims, dims);
    set(pc.m_ban_posnr, posnr);
    set(pc.m_ban_substructure, substructure);
    set(pc.m_ban_jig_values, jig_values);
    set(pc.m_ban_bent_segments, bent_segments);
    return UpdateView(pc, PRINT_VIEW_BANISTER_SIDES);
}

int KCPrintOperations::SetPartsListOptions(PrintContext& pc, int page, int sort)
{
    // Any view other than the second parts list is treated as the first parts list.
    const int view = pc.m_view == PRINT_VIEW_PARTSLIST2 ? PRINT_VIEW_PARTSLIST2 : PRINT_VIEW_PARTSLIST;
    PrintViewPages& p = pc.m_pages[view];
    if (page != -1)
        p.m_page = page;
    if (sort != -1)
        p.m_packing = sort;
    return UpdateView(pc, view);
}
