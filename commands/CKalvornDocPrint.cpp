// The print commands of the print views that ask first: printing the page shown or all pages
// of the view, and the part-list options.

#include <string>
#include <vector>

#include "commands/DlgPartListParamsRecord.h"
#include "commands/DlgPrintRecord.h"
#include "document/CKalvornDoc.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCText.h"

namespace {

// The page printer takes job names of at most 200 characters.
constexpr std::size_t KC_PRINT_JOB_NAME_CAP = 200;

// The job name of a print view; views 2 and 3 of the stringers or beams by the construction of
// the stair (beams: types 0 and 1).
std::u16string PrintJobName(int view, bool beams)
{
    std::u16string name = u"Kalvorn6";
    switch (view) {
    case PRINT_VIEW_3D: name = u"3D-Ansicht"; break;
    case PRINT_VIEW_FLOORPLAN: name = u"Grundriss"; break;
    case PRINT_VIEW_STEPS: name = u"Stufen"; break;
    case PRINT_VIEW_STRINGERS: name = beams ? u"Holme" : u"Wangen"; break;
    case PRINT_VIEW_PARTSLIST: name = u"Stückliste"; break;
    case PRINT_VIEW_PARTSLIST2: name = u"Geländer-Stückliste"; break;
    case PRINT_VIEW_BANISTER_SIDES: name = u"Geländer-Seitenansicht"; break;
    case PRINT_VIEW_BANISTER_PARTS: name = u"Geländerteile"; break;
    default: break;
    }
    if (name.size() > KC_PRINT_JOB_NAME_CAP)
        name.resize(KC_PRINT_JOB_NAME_CAP);
    return name;
}

// Asks once before a run that holds pages whose drawing is larger than the paper, naming the
// view and those pages: true when the run is to go on (none, or "Ja").
bool PrintLargePages(const std::u16string& view, const std::vector<int>& pages)
{
    if (pages.empty())
        return true;
    std::u16string list;
    for (int page : pages) {
        if (!list.empty())
            list += u", ";
        list += KCFormatString(u"%d", page);
    }
    const std::u16string question =
        KCFormatString(u"%s, %s %s: %s\nTrotzdem drucken?", view, std::u16string(pages.size() > 1 ? u"Seiten" : u"Seite"),
                       list, std::u16string(KC_TEXT_DRAWING_TOO_LARGE));
    return KCNotifyUser(question, u"", KC_MB_YESNO) == KC_IDYES;
}

}  // namespace

void CKalvornDoc::PrintAllPages()
{
    if (!InPrintViews())
        return;
    KCPagePrinter* printer = m_services.m_page_printer;
    if (!printer)
        return;
    PrintContext& pc = CurrentPrintContext();
    bool beams = false;
    if (m_app->m_app_type == KC_KIND_STAIR && m_stair)
        beams = m_stair->m_constr.m_type <= 1;
    else if (m_app->m_app_type == KC_KIND_RECT_STAIR && m_rect_stair)
        beams = m_rect_stair->m_constr.m_type <= 1;
    const std::u16string job = PrintJobName(pc.m_view, beams);

    DlgPrintRecord record;
    record.m_print_all = 0;
    if (RunDialog(record) != KC_IDOK)
        return;
    // a printer that is gone is said before the pages are looked at (and nothing is asked)
    if (!printer->PrinterReady(*this))
        return;
    int current = 0;
    const int count = pc.GetPageCount(current);
    if (!record.m_print_all) {
        if (PrintLargePages(job, printer->PageTooLarge(*this) ? std::vector<int>{current + 1} : std::vector<int>{}))
            printer->PrintPage(job, *this, current + 1, count);
        return;
    }
    KCPrintContextOps* ops = m_services.m_print_contexts;
    const bool paged = pc.m_view >= PRINT_VIEW_FLOORPLAN && pc.m_view < PRINT_VIEW_COUNT;
    auto step = [&](int by) {
        if (paged && ops)
            ops->BuildView(pc, pc.m_view - 1, by);
    };
    auto back_to_page_shown = [&] {
        step(-1000);
        if (current != 0)
            step(current);
    };
    // the pages larger than the paper, asked for once before anything is printed
    std::vector<int> large;
    step(-1000);
    for (int page = 1; page <= count; ++page) {
        if (printer->PageTooLarge(*this))
            large.push_back(page);
        step(1);
    }
    if (!PrintLargePages(job, large)) {
        back_to_page_shown();
        return;
    }
    step(-1000);
    for (int page = 1; page <= count; ++page) {
        if (printer->PrintPage(job, *this, page, count) != 0)
            KCNotifyUser(KCFormatString(u"Seite %d konnte nicht gedruckt werden", page));
        step(1);
    }
    // back to the page shown before
    back_to_page_shown();
}

void CKalvornDoc::EditPartListParams()
{
    if (!InPrintViews())
        return;
    DlgPartListParamsRecord record = UnpackPartListParams(m_app->m_pl_params);
    if (RunDialog(record) != KC_IDOK)
        return;
    m_app->m_pl_params = PackPartListParams(record);
    KCPrintContextOps* ops = m_services.m_print_contexts;
    PrintContext* pc = nullptr;
    if (m_stair || m_rect_stair)
        pc = &m_kc_print_context;
    else if (m_spiral_stair)
        pc = &m_spiral_print_context;
    if (pc) {
        pc->m_pl_params = m_app->m_pl_params;
        if (ops)
            ops->UpdateView(*pc, PRINT_VIEW_PARTSLIST);
    }
    RefreshViews(KC_HINT_PRINT_PAGE);
}
