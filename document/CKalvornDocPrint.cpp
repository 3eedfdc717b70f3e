// Print and export delegation of the document: binding and recalculating the print data,
// building one print view, page steps, and the export, hand-over and return commands. The print
// dialogs (all pages, part-list options) are with the commands.

#include <memory>
#include <new>

#include "document/CKalvornDoc.h"
#include "foundation/core/KCOutput.h"

namespace {

// The builder of a print view (2..7) with the context's page area, scale and options; any other
// view builds nothing (0 pages).
template <class Data, class Context>
int BuildViewOf(Data& data, const Context& pc, int view)
{
    const double w = pc.m_page_width;
    const double h = pc.m_page_height;
    const int n = pc.m_scale;
    const PrintViewPages* pages = pc.Pages(view);
    if (!pages)
        return 0;
    switch (view) {
    case PRINT_VIEW_STEPS:
        return data.BuildStepsView(w, h, n, pc.m_steps_dims, pages->m_maximal, pc.m_centered);
    case PRINT_VIEW_STRINGERS:
        return data.BuildStringersView(w, h, n, pc.m_str_dims, pc.m_str_step_dims, pc.m_str_lying, pc.m_str_posnr,
                                       pc.m_str_post_positions, pages->m_maximal, pc.m_centered);
    case PRINT_VIEW_PARTSLIST:
        return data.BuildPartsListView(w, h, n, pages->m_packing, pc.m_list_switches[0], pc.m_list_switches[1]);
    case PRINT_VIEW_BANISTER_SIDES:
        return data.BuildBanisterSideView(w, h, pc.m_stair_access, n, pc.m_ban_dims, pc.m_ban_posnr,
                                          pc.m_ban_substructure, pages->m_maximal, pc.m_centered);
    case PRINT_VIEW_BANISTER_PARTS:
        return data.BuildBanisterPartsView(w, h, n, pc.m_parts_dims, pc.m_parts_posnr, pc.m_parts_booms,
                                           pc.m_parts_extra_fb, pc.m_parts_filling, pc.m_parts_handrail,
                                           pc.m_parts_posts, pc.m_parts_post_mounts, pc.m_parts_holes,
                                           pages->m_maximal, pc.m_centered);
    case PRINT_VIEW_PARTSLIST2:
        return data.BuildPartsListView2(w, h, n, pages->m_packing, pc.m_list2_switches[0], pc.m_list2_switches[1]);
    default:
        return 0;
    }
}

// Refreshes the context when it is not valid and checks its stair access; then the steps and the
// stringers view are built anew from the recalculated drawing data. 1, or 0 with the developer
// message of what failed.
template <class Data, class Context>
int RebuildPrintData(Data& data, Context& pc, KCPrintContextOps* ops, const char16_t* unbound,
                     const char16_t* failed)
{
    if (!pc.m_valid && ops)
        ops->Refresh(pc);
    if (!pc.m_access_valid || !pc.m_stair_access.Valid()) {
        OutputErrorMessage(unbound);
        return 0;
    }
    for (int view : {PRINT_VIEW_STEPS, PRINT_VIEW_STRINGERS}) {
        PrintViewPages& pages = pc.m_pages[view];
        pages.m_count = 0;
        pages.m_maximal = pages.m_packing == 1 ? 1 : 0;
    }
    if (data.Recalc(pc.m_stair_access) != 0) {
        OutputErrorMessage(failed);
        return 0;
    }
    for (int view : {PRINT_VIEW_STEPS, PRINT_VIEW_STRINGERS})
        pc.m_pages[view].m_count = BuildViewOf(data, pc, view);
    return 1;
}

}  // namespace

PrintContext& CKalvornDoc::CurrentPrintContext()
{
    if (m_app && m_app->m_app_type == KC_KIND_SPIRAL_STAIR)
        return m_spiral_print_context;
    return m_kc_print_context;
}

int CKalvornDoc::RecalcPrintData()
{
    if (!m_app)
        return 0;
    KCPrintContextOps* ops = m_services.m_print_contexts;
    switch (m_app->m_app_type) {
    case KC_KIND_STAIR:
    case KC_KIND_RECT_STAIR: {
        ACStair* stair = m_app->m_app_type == KC_KIND_STAIR ? m_stair.get() : nullptr;
        ACRectStair* rect = m_app->m_app_type == KC_KIND_RECT_STAIR ? m_rect_stair.get() : nullptr;
        if (!stair && !rect)
            return 0;
        PrintContextKCStair& pc = m_kc_print_context;
        // a binding to another model than the current one no longer holds
        if (pc.m_stair != stair || pc.m_rect_stair != rect)
            pc.ClearBinding();
        pc.m_stair = stair;
        pc.m_rect_stair = rect;
        pc.m_data = &m_stair_data;
        return RebuildPrintData(m_stair_data, pc, ops, u"!m_kc_print_context.m_stair_access.Valid()",
                                u"m_stair_data.Recalc(&m_kc_print_context) != 0");
    }
    case KC_KIND_SPIRAL_STAIR: {
        if (!m_spiral_stair)
            return 0;
        PrintContextKCSpiral& pc = m_spiral_print_context;
        if (pc.m_spiral_stair != m_spiral_stair.get())
            pc.ClearBinding();
        pc.m_spiral_stair = m_spiral_stair.get();
        pc.m_data = &m_spiral_stair_data;
        return RebuildPrintData(m_spiral_stair_data, pc, ops, u"!m_spiral_print_context.m_stair_access.Valid()",
                                u"m_spiral_stair_data.Recalc(&m_spiral_print_context) != 0");
    }
    default:
        return 0;
    }
}

IDStairData* CKalvornDoc::BuildPrintView(PrintContextKCStair& context)
{
    BuildViewOf(m_stair_data, context, context.m_view);
    return &m_stair_data;
}

IDSpiralStairData* CKalvornDoc::BuildSpiralPrintView(PrintContextKCSpiral& context)
{
    BuildViewOf(m_spiral_stair_data, context, context.m_view);
    return &m_spiral_stair_data;
}

void CKalvornDoc::MovePrintPage(int step)
{
    PrintContext& pc = CurrentPrintContext();
    if (step != 0 && pc.m_view >= PRINT_VIEW_FLOORPLAN && pc.m_view < PRINT_VIEW_COUNT && m_services.m_print_contexts)
        m_services.m_print_contexts->BuildView(pc, pc.m_view - 1, step);
    RefreshViews(KC_HINT_PRINT_PAGE);
}

// ---------------------------------------------------------------------------------------------
// Export, hand-over and return

int CKalvornDoc::BuildExportData(int flags)
{
    if (!RecalcPrintData())
        return 0;
    return BuildExportDrawing(flags);
}

int CKalvornDoc::BuildExportDrawing(int flags)
{
    if (!m_app)
        return 0;
    const bool spiral = m_app->m_app_type == KC_KIND_SPIRAL_STAIR;
    if (spiral ? !m_spiral_print_context.m_stair_access.Valid() : !m_kc_print_context.m_stair_access.Valid())
        return 0;
    IDStairDataGeneral& data = spiral ? static_cast<IDStairDataGeneral&>(m_spiral_stair_data) : m_stair_data;
    // without a group the builder leaves the drawing as it was: what the print view built last
    if (!(flags & 0x1F)) {
        data.InitDrawing(20);
        data.m_total_width = 0.0;
        data.m_total_height = 0.0;
    } else if (spiral)
        m_spiral_stair_data.BuildExportDrawing(m_spiral_print_context.m_stair_access, flags);
    else
        m_stair_data.BuildExportDrawing(m_kc_print_context.m_stair_access, flags);
    return 1;
}

namespace {

// Runs the writer of the kind in force (spiral or not) with an empty paths record for this one
// command; it goes on without one when the record's memory cannot be had. -1 without writers.
template <class StairWriter, class SpiralWriter>
int RunWriter(KCExportWriters* writers, bool spiral, StairWriter stair_writer, SpiralWriter spiral_writer)
{
    if (!writers)
        return -1;
    const std::unique_ptr<CadProgramPaths> paths(new (std::nothrow) CadProgramPaths);
    return spiral ? spiral_writer(*writers, paths.get()) : stair_writer(*writers, paths.get());
}

}  // namespace

int CKalvornDoc::ExportToFile(int mail)
{
    if (!m_services.m_export || !BuildExportData(m_export_flags))
        return -1;
    return RunWriter(
        m_services.m_export, m_app->m_app_type == KC_KIND_SPIRAL_STAIR,
        [&](KCExportWriters& w, CadProgramPaths* p) {
            return w.ExportToFile(m_stair_data, m_export_kind, m_export_flags, mail, p);
        },
        [&](KCExportWriters& w, CadProgramPaths* p) {
            return w.ExportSpiralToFile(m_spiral_stair_data, m_export_kind, m_export_flags, mail, p);
        });
}

int CKalvornDoc::HandOverToCadProgram(int item)
{
    if (!m_services.m_export || !BuildExportData(m_export_flags))
        return -1;
    return RunWriter(
        m_services.m_export, m_app->m_app_type == KC_KIND_SPIRAL_STAIR,
        [&](KCExportWriters& w, CadProgramPaths* p) { return w.HandOverToCadProgram(p, m_stair_data, item); },
        [&](KCExportWriters& w, CadProgramPaths* p) {
            return w.HandOverSpiralToCadProgram(p, m_spiral_stair_data, item);
        });
}

int CKalvornDoc::ReturnToCadProgram(int item)
{
    // the return hands back every group, whatever the export options
    if (!m_services.m_export || !BuildExportData(0x1F))
        return -1;
    const int result = RunWriter(
        m_services.m_export, m_app->m_app_type == KC_KIND_SPIRAL_STAIR,
        [&](KCExportWriters& w, CadProgramPaths* p) { return w.ReturnToCadProgram(p, m_stair_data, item); },
        [&](KCExportWriters& w, CadProgramPaths* p) {
            return w.ReturnSpiralToCadProgram(p, m_spiral_stair_data, item);
        });
    if (result == 0)
        m_app->CloseApplication();
    return result;
}
