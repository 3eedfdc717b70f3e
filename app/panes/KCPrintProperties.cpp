/*
 * Builds the print properties pane for the print context's current view and writes the user's
 * edits back through KCPrintPaneCalls. Filler adds rows group by group, creating a group only when
 * its first row arrives, in three passes: printer, page settings, then the rows of the current
 * view. Apply handles the printer slot, scale, frame, centring and colour rows itself. It passes
 * every other row to WriteViewOption, which dispatches on the view and then on the item id. The
 * row texts are read back by their leading character (KCPrintChoice), their leading whole number
 * (KCPrintNumberChoice) or a "Ja" prefix.
 */
#include "app/panes/KCPrintProperties.h"

#include <initializer_list>
#include <vector>

#include "app/panes/KCDesignProperties.h"
#include "app/panes/KCPaneSinks.h"
#include "document/PrintContext.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"

namespace {

constexpr const char16_t* kYes = u"Ja";
constexpr const char16_t* kNo = u"Nein";
constexpr int kHintPrint = 4;

// Item ids of the rows.
enum : int {
    // The same id can mean a different field in different views (kDims, kDisplay, kPosNr, kPage).
    // WriteViewOption therefore switches on the view before the id.
    kSlot = 1, kScale = 2, kFrame = 3, kCentred = 4, kColour = 5, kDisplay = 6, kDims = 7, kStepDims = 8,
    kBeamDims = 9, kRailing = 10, kPage = 11, kLying = 12, kPosNr = 13, kPostPositions = 14, kSort = 15,
    kSubstructure = 16, kBentSegments = 17, kJigValues = 18, kHandrail = 19, kPosts = 20, kBooms = 21,
    kFilling = 22, kExtraFb = 23, kHoles = 24, kPostMounts = 25,
};

// Descriptions.
constexpr const char16_t* kDescDisplay = u"Wählen Sie hier die Darstellung für diese Druckansicht.";
constexpr const char16_t* kDescPage = u"Wählen Sie hier die Seite für diese Druckansicht.";
constexpr const char16_t* kDescPosNr = u"Schaltet die Anzeige der Positionsnummern ein oder aus.";
constexpr const char16_t* kDescDims = u"Schaltet die Anzeige der Maße ein oder aus.";
constexpr const char16_t* kDescSort = u"Wählen Sie hier die Sortierung der Stückliste.";
constexpr const char16_t* kDescWalkDims = u"Schaltet die Anzeige der Gehbereichsmaße ein oder aus.";

// Construction types 0 and 1 get the third floor-plan display and, in plan mode 0, the beam
// dimensions row.
bool IsBeamConstruction(int type)
{
    return type == 0 || type == 1;
}

// The rows of one fill, with their groups made when their first row comes.
class Filler {
public:
    Filler(KCGridSink& grid, KCPrintPaneCalls& calls, PrintContext& pc, bool spiral)
        : m_grid(grid), m_calls(calls), m_pc(pc), m_spiral(spiral)
    {
    }

    // Only the label is recorded and the handle reset. Add creates the grid group, so a group that
    // receives no rows never appears.
    void Group(const char16_t* label)
    {
        m_group_label = label;
        m_group = 0;
    }

    // For example, a spiral floor plan without a railing adds nothing under "Darstellung", so that
    // group is left out.
    void Add(KCGridRow row)
    {
        if (m_group == 0)
            m_group = m_grid.AddGroup(m_group_label);
        m_grid.AddRow(m_group, row);
    }

    void YesNo(int id, const char16_t* label, int value, const char16_t* description)
    {
        KCGridRow r;
        r.label = label;
        r.value = value ? kYes : kNo;
        r.description = description;
        r.item_id = id;
        r.options = {kYes, kNo};
        r.state = KCRowState::YesNo;
        Add(std::move(r));
    }

    // A choice among `options`; the value is the option of `index` (the last one when the index
    // lies beyond them, the first when negative).
    void Choice(int id, const char16_t* label, std::initializer_list<const char16_t*> options, int index,
                const char16_t* description)
    {
        KCGridRow r;
        r.label = label;
        r.description = description;
        r.item_id = id;
        for (const char16_t* o : options)
            r.options.emplace_back(o);
        ChoiceValue(r, index);
        Add(std::move(r));
    }

    // The index is clamped to the options. With three options, index 5 shows the third and index
    // -1 the first. With no options the value stays empty.
    static void ChoiceValue(KCGridRow& r, int index)
    {
        r.state = KCRowState::Choice;
        if (r.options.empty())
            return;
        const int last = static_cast<int>(r.options.size()) - 1;
        r.value = r.options[index < 0 ? 0 : index > last ? last : index];
    }

    // "Seite (von n) >" with the pages "1" to n of view `view`.
    void Page(int view)
    {
        // A view without page data gets no page row.
        const PrintViewPages* pages = m_pc.Pages(view);
        if (!pages)
            return;
        KCGridRow r;
        r.label = KCFormatString(u"Seite (von %d) >", pages->m_count);
        r.description = kDescPage;
        r.item_id = kPage;
        for (int i = 1; i <= pages->m_count; ++i)
            r.options.push_back(KCFormatString(u"%d", i));
        r.state = KCRowState::Choice;
        // m_page counts from 0 and is shown counting from 1. With m_count 3 and m_page 0, the
        // label reads "Seite (von 3) >" and the value "1".
        r.value = KCFormatString(u"%d", pages->m_page + 1);
        Add(std::move(r));
    }

    void Packing(int view, const char16_t* description)
    {
        const PrintViewPages* pages = m_pc.Pages(view);
        // Without page data the first display option is shown.
        Choice(kDisplay, u"Darstellung >", {u"1: einzeln", u"2: maximal"}, pages ? pages->m_packing : 0, description);
    }

    void PrinterRows();
    void PageSettings();
    void ViewRows();

private:
    KCGridSink& m_grid;
    KCPrintPaneCalls& m_calls;
    PrintContext& m_pc;
    bool m_spiral;
    const char16_t* m_group_label = u"";
    int m_group = 0;
};

void Filler::PrinterRows()
{
    Group(u"Drucker");
    // The slot is clamped to 0 to 2, and that value chooses both the shown option and the printer
    // whose paper and margins are read.
    const int slot = m_pc.m_printer_slot < 0 ? 0 : m_pc.m_printer_slot > 2 ? 2 : m_pc.m_printer_slot;
    KCGridRow r;
    r.label = u"Drucker wählen >";
    r.description = u"Wählen Sie hier den Drucker für diese Druckansicht.";
    r.item_id = kSlot;
    for (int i = 0; i < 3; ++i)
        r.options.push_back(KCFormatString(i == 0 ? u"1: %s" : i == 1 ? u"2: %s" : u"3: %s", m_calls.SlotName(i)));
    ChoiceValue(r, slot);
    Add(std::move(r));

    // Paper and margins: shown only; the spiral's rows are not greyed.
    const KCRowState shown = m_spiral ? KCRowState::ReadOnly : KCRowState::Display;
    // The paper row is shown only when the slot has a paper name.
    if (const std::u16string paper = m_calls.PaperName(slot); !paper.empty()) {
        KCGridRow p;
        p.label = u"Papierformat:";
        p.value = paper;
        p.description = u"Zeigt die aktuelle Einstellung für das Papierformat an.";
        p.state = shown;
        Add(std::move(p));
    }
    static constexpr const char16_t* labels[4] = {u"linker Rand:", u"rechter Rand:", u"oberer Rand:",
                                                  u"unterer Rand:"};
    static constexpr const char16_t* descriptions[4] = {
        u"Zeigt die Einstellung für den linken Rand an.", u"Zeigt die Einstellung für den rechten Rand an.",
        u"Zeigt die Einstellung für den oberen Rand an.", u"Zeigt die Einstellung für den unteren Rand an."};
    for (int side = 0; side < 4; ++side) {
        KCGridRow m;
        m.label = labels[side];
        // The margin is divided by 100 before KCLengthText, which takes millimetres, so a value of
        // 1250 shows as 12.5 mm. These rows keep item id 0 and are only shown.
        m.value = KCLengthText(m_calls.Margin(slot, side) / 100.0);
        m.description = descriptions[side];
        m.state = shown;
        Add(std::move(m));
    }
}

void Filler::PageSettings()
{
    Group(u"Seiteneinstellungen");
    const int view = m_pc.m_view;
    const bool list = view == PRINT_VIEW_PARTSLIST || view == PRINT_VIEW_PARTSLIST2;
    // The stair's 3D view and parts lists get no scale row; the spiral always gets one.
    if (m_spiral || !(view == PRINT_VIEW_3D || list)) {
        KCGridRow r;
        r.label = u"Maßstab >";
        r.value = KCFormatString(u"1 : %d", m_pc.m_scale);
        r.description = m_spiral ? u"Wählen Sie hier den Maßstab für diese Druckansicht."
                                 : u"Wählen Sie hier den Maßstab für diese Druckansicht, Sie können auch einen "
                                   u"Zwischenwert eingeben.";
        r.item_id = kScale;
        r.options = {u"1 : 1", u"1 : 2", u"1 : 5", u"1 : 10", u"1 : 20", u"1 : 50"};
        // The row is editable so that a scale not among the options can be typed; Apply reads the
        // number after the colon.
        r.state = KCRowState::Editable;
        Add(std::move(r));
    }
    YesNo(kFrame, u"Rahmen/Schriftfeld >", m_pc.m_title_block, u"Schaltet die Anzeige Rahmen/Schriftfeld ein oder aus.");
    // The centring and colour rows are left out for the stair's parts lists only.
    if (m_spiral || !list) {
        YesNo(kCentred, u"Zentriert anordnen >", m_pc.m_centered,
              u"Schaltet die zentrierte Anordnung beim Drucken ein oder aus.");
        YesNo(kColour, u"Farbe >", m_pc.m_color, u"Schaltet die Anzeige für Farbe ein oder aus.");
    }
}

void Filler::ViewRows()
{
    const PrintContext& p = m_pc;
    const int type = m_calls.ConstructionType();
    switch (p.m_view) {
    case PRINT_VIEW_FLOORPLAN:
        Group(u"Darstellung");
        if (!m_spiral) {
            if (IsBeamConstruction(type))
                Choice(kDisplay, u"Darstellung >", {u"1: Standard", u"2: Stufenorientiert", u"3: Montageorientiert"},
                       p.m_plan_mode, kDescDisplay);
            else
                Choice(kDisplay, u"Darstellung >", {u"1: Standard", u"2: Stufenorientiert"}, p.m_plan_mode,
                       kDescDisplay);
        }
        if (m_calls.HasRailing())
            YesNo(kRailing, u"Geländer anzeigen >", p.m_plan_banister, u"Schaltet die Anzeige des Geländers ein oder aus.");
        Group(u"Bemaßung");
        // Mode 0 shows plan and walking dimensions, and mode 1 only the step dimensions row. Both
        // walking rows use kStepDims and m_plan_walk_dims. Mode 2 shows neither.
        if (p.m_plan_mode == 0) {
            YesNo(kDims, u"Grundrissmaße anzeigen >", p.m_plan_dims, u"Schaltet die Anzeige der Grundrissmaße ein oder aus.");
            YesNo(kStepDims, u"Gehbereichsmaße anzeigen >", p.m_plan_walk_dims, kDescWalkDims);
        } else if (p.m_plan_mode == 1) {
            YesNo(kStepDims, u"Stufenmaße anzeigen >", p.m_plan_walk_dims, kDescWalkDims);
        }
        // Beam dimensions appear in mode 2, or in mode 0 for construction types 0 and 1.
        if ((p.m_plan_mode == 0 && IsBeamConstruction(type)) || p.m_plan_mode == 2)
            YesNo(kBeamDims, u"Holmmaße anzeigen >", p.m_plan_beam_dims, u"Schaltet die Anzeige der Holmmaße ein oder aus.");
        break;
    case PRINT_VIEW_STEPS:
        Group(u"Darstellung");
        Packing(PRINT_VIEW_STEPS, u"Wählen Sie hier die Anzahl der Stufen pro Seite für diese Druckansicht.");
        Page(PRINT_VIEW_STEPS);
        Group(u"Bemaßung");
        Choice(kDims, u"Bemaßung >", {u"1: ohne", u"2: Längen", u"3: Koordinaten"}, p.m_steps_dims,
               u"Wählen Sie hier die Art der Bemaßung für diese Druckansicht.");
        break;
    case PRINT_VIEW_STRINGERS:
        Group(u"Darstellung");
        Packing(PRINT_VIEW_STRINGERS, u"Wählen Sie hier die Anzahl der Stufen pro Seite für diese Druckansicht.");
        Page(PRINT_VIEW_STRINGERS);
        YesNo(kLying, u"Holme liegend >", p.m_str_lying, u"Schaltet die Darstellung der Holme zwischen liegend und aufrecht um.");
        YesNo(kPosNr, u"Positionsnummern anzeigen >", p.m_str_posnr, kDescPosNr);
        YesNo(kPostPositions, u"Pfostenpositionen anzeigen >", p.m_str_post_positions,
              u"Schaltet die Anzeige der Pfostenpositionen ein oder aus.");
        Group(u"Bemaßung");
        YesNo(kDims, u"Maße anzeigen >", p.m_str_dims, kDescDims);
        // The spiral gets three step-dimension choices and construction type 3 gets four. Any
        // other type gets no such row.
        if (m_spiral)
            Choice(kStepDims, u"Stufenmaße anzeigen >", {u"1: ohne", u"2: oben", u"3: unten"}, p.m_str_step_dims,
                   u"Wählen Sie hier die Art der Stufenbemassung.");
        else if (type == 3)
            Choice(kStepDims, u"Stufenmaße anzeigen >", {u"1: ohne", u"2: oben", u"3: unten", u"4: Bohrungen"},
                   p.m_str_step_dims, u"Wählen Sie hier die Art der Stufenbemassung.");
        break;
    case PRINT_VIEW_PARTSLIST:
        Group(u"Darstellung");
        // The sort order is kept in the parts-list view's m_packing, which is where
        // WriteViewOption writes it back.
        Choice(kSort, u"Sortierung >", {u"1: nach Position", u"2: nach Länge", u"3: nach Profil"},
               p.m_pages[PRINT_VIEW_PARTSLIST].m_packing, kDescSort);
        Page(PRINT_VIEW_PARTSLIST);
        break;
    case PRINT_VIEW_BANISTER_SIDES:
        Group(u"Darstellung");
        Packing(PRINT_VIEW_BANISTER_SIDES, u"Wählen Sie hier die Anzahl der Geländer pro Seite für diese Druckansicht.");
        Page(PRINT_VIEW_BANISTER_SIDES);
        YesNo(kSubstructure, u"Unterkonstruktion anzeigen >", p.m_ban_substructure,
              u"Schaltet die Darstellung der Unterkonstruktion ein oder aus.");
        YesNo(kPosNr, u"Positionsnummern anzeigen >", p.m_ban_posnr, kDescPosNr);
        YesNo(kBentSegments, u"Segmente als Biegeteile >", p.m_ban_bent_segments,
              u"Schaltet die Anzeige von segmentierten Elementen als Biegeteile ein oder aus.");
        Group(u"Bemaßung");
        YesNo(kDims, u"Maße anzeigen >", p.m_ban_dims, kDescDims);
        YesNo(kJigValues, u"Einstellwerte Jigmora >", p.m_ban_jig_values,
              u"Schaltet die Anzeige der Einstellwerte für die Geländerschweißlehre Jigmora ein oder aus.");
        break;
    case PRINT_VIEW_BANISTER_PARTS:
        Group(u"Darstellung");
        Packing(PRINT_VIEW_BANISTER_PARTS,
                u"Wählen Sie hier die Anzahl der Geländerteile pro Seite für diese Druckansicht.");
        Page(PRINT_VIEW_BANISTER_PARTS);
        YesNo(kHandrail, u"Handlauf anzeigen >", p.m_parts_handrail, u"Schaltet die Anzeige des Handlaufs ein oder aus.");
        YesNo(kPosts, u"Pfosten anzeigen >", p.m_parts_posts, u"Schaltet die Anzeige der Pfosten ein oder aus.");
        YesNo(kBooms, u"Ober-/Untergurt anzeigen >", p.m_parts_booms,
              u"Schaltet die Anzeige des Ober- / Untergurts ein oder aus.");
        YesNo(kFilling, u"Füllung anzeigen >", p.m_parts_filling, u"Schaltet die Anzeige der Füllung ein oder aus.");
        YesNo(kExtraFb, u"zus. Fußleiste/Gurt anzeigen >", p.m_parts_extra_fb,
              u"Schaltet die Anzeige der zusätzlichen Fußleiste / des zusätzlichen Gurtes ein oder aus.");
        YesNo(kPostMounts, u"Pfostenbefestigungen anzeigen >", p.m_parts_post_mounts,
              u"Schaltet die Anzeige der Pfostenbefestigungen ein oder aus.");
        Group(u"Bemaßung");
        YesNo(kDims, u"Maße anzeigen >", p.m_parts_dims, kDescDims);
        YesNo(kPosNr, u"Positionsnummern anzeigen >", p.m_parts_posnr, kDescPosNr);
        Choice(kHoles, u"Bohrungen >", {u"1: aussen einzeln", u"2: Mittellinie"}, p.m_parts_holes,
               u"Bemassung der Bohrungen einzeln an der Aussenseite oder an der Bauteil-Mittellinie");
        break;
    case PRINT_VIEW_PARTSLIST2:
        Group(u"Darstellung");
        Choice(kSort, u"Sortierung >", {u"1: nach Geländerseiten", u"2: nach Bauteilen", u"3: gruppiert"},
               p.m_pages[PRINT_VIEW_PARTSLIST2].m_packing, kDescSort);
        Page(PRINT_VIEW_PARTSLIST2);
        break;
    default:
        break;
    }
}

// Nothing is added without a print context. The three passes run in the order the rows should
// appear.
void Fill(KCGridSink& grid, KCPrintPaneCalls& calls, bool spiral)
{
    PrintContext* pc = calls.Context();
    if (!pc)
        return;
    grid.SetColours(KC_GRID_BACKGROUND, KC_GRID_BACKGROUND);
    Filler f(grid, calls, *pc, spiral);
    f.PrinterRows();
    f.PageSettings();
    f.ViewRows();
}

bool StartsWithYes(const std::u16string& text)
{
    // A prefix test: "Ja" and "Ja ..." give true, while "Nein" and empty text give false.
    return text.rfind(kYes, 0) == 0;
}

// The fill, the fit at the next paint and the refresh after a page setting.
void RefillAndRefresh(KCPrintPaneCalls& calls)
{
    // The grid is refilled, the view state set to 1 and the views refreshed with the print hint,
    // in that order.
    calls.RefillGrid();
    calls.SetViewState(1);
    calls.RefreshViews(kHintPrint);
}

// A switch or option of view `view` written into its field: false for an id the view does not
// have. `number` is the row's whole number less 1 (-1: none), written only where it is one.
bool WriteViewOption(PrintContext& p, int view, int id, const std::u16string& text, KCPrintPaneCalls& calls)
{
    // All three readings of the text are taken up front, and each case uses the one that fits its
    // row. For "3: unten", choice is 2, yes is 0 and number is 2.
    const int choice = KCPrintChoice(text);
    const int yes = StartsWithYes(text) ? 1 : 0;
    const int number = KCPrintNumberChoice(text);
    PrintViewPages* pages = p.Pages(view);
    auto page = [&] {
        // A page entry without a leading number (number -1) leaves the page unchanged.
        if (pages && number >= 0)
            pages->m_page = number;
    };
    switch (view) {
    case PRINT_VIEW_FLOORPLAN:
        switch (id) {
        case kDisplay:
            p.m_plan_mode = choice;
            break;
        case kRailing:
            p.m_plan_banister = yes;
            break;
        case kDims:
            p.m_plan_dims = yes;
            break;
        case kStepDims:
            p.m_plan_walk_dims = yes;
            break;
        case kBeamDims:
            p.m_plan_beam_dims = yes;
            break;
        default:
            return false;
        }
        break;
    case PRINT_VIEW_STEPS:
        switch (id) {
        case kDisplay:
            pages->m_packing = choice;
            break;
        case kPage:
            page();
            break;
        case kDims:
            // The row text is "1: ohne" to "3: Koordinaten", so number gives 0 to 2.
            if (number >= 0)
                p.m_steps_dims = number;
            break;
        default:
            return false;
        }
        break;
    case PRINT_VIEW_STRINGERS:
        switch (id) {
        case kDisplay:
            pages->m_packing = choice;
            break;
        case kPage:
            page();
            break;
        case kLying:
            p.m_str_lying = yes;
            break;
        case kPosNr:
            p.m_str_posnr = yes;
            break;
        case kPostPositions:
            p.m_str_post_positions = yes;
            break;
        case kDims:
            p.m_str_dims = yes;
            break;
        case kStepDims:
            if (number >= 0)
                p.m_str_step_dims = number;
            break;
        default:
            return false;
        }
        break;
    case PRINT_VIEW_PARTSLIST:
        if (id == kSort)
            pages->m_packing = choice;
        else if (id == kPage)
            page();
        else
            return false;
        break;
    case PRINT_VIEW_BANISTER_SIDES:
        switch (id) {
        case kDisplay:
            // The banister-side options are set through the calls, each with its value in its own
            // position and -1 in all the others. These cases return before UpdateView.
            calls.SetBanisterSideOptions(choice, -1, -1, -1, -1, -1, -1);
            return true;
        case kPage:
            if (number >= 0)
                calls.SetBanisterSideOptions(-1, number, -1, -1, -1, -1, -1);
            return true;
        case kDims:
            calls.SetBanisterSideOptions(-1, -1, yes, -1, -1, -1, -1);
            return true;
        case kPosNr:
            calls.SetBanisterSideOptions(-1, -1, -1, yes, -1, -1, -1);
            return true;
        case kSubstructure:
            calls.SetBanisterSideOptions(-1, -1, -1, -1, yes, -1, -1);
            return true;
        case kJigValues:
            calls.SetBanisterSideOptions(-1, -1, -1, -1, -1, yes, -1);
            return true;
        case kBentSegments:
            calls.SetBanisterSideOptions(-1, -1, -1, -1, -1, -1, yes);
            return true;
        default:
            return false;
        }
    case PRINT_VIEW_BANISTER_PARTS:
        switch (id) {
        case kDisplay:
            pages->m_packing = choice;
            break;
        case kPage:
            page();
            break;
        case kHandrail:
            p.m_parts_handrail = yes;
            break;
        case kPosts:
            p.m_parts_posts = yes;
            break;
        case kBooms:
            p.m_parts_booms = yes;
            break;
        case kFilling:
            p.m_parts_filling = yes;
            break;
        case kExtraFb:
            p.m_parts_extra_fb = yes;
            break;
        case kPostMounts:
            p.m_parts_post_mounts = yes;
            break;
        case kDims:
            p.m_parts_dims = yes;
            break;
        case kPosNr:
            p.m_parts_posnr = yes;
            break;
        case kHoles:
            p.m_parts_holes = choice;
            break;
        default:
            return false;
        }
        break;
    case PRINT_VIEW_PARTSLIST2:
        // Sort goes in the second position of SetPartsListOptions and the page in the first. A
        // page text without a number is accepted but changes nothing.
        if (id == kSort)
            calls.SetPartsListOptions(-1, choice);
        else if (id == kPage && number >= 0)
            calls.SetPartsListOptions(number, -1);
        else if (id != kPage)
            return false;
        return true;
    default:
        return false;
    }
    // Only the views whose fields were written directly get UpdateView here.
    calls.UpdateView(view);
    return true;
}

void Apply(KCPropertyRow& row, KCPrintPaneCalls& calls)
{
    PrintContext* pc = calls.Context();
    if (!pc || !row.IsText())
        return;
    PrintContext& p = *pc;
    const int id = row.ItemId();
    const std::u16string text = row.Text();
    const int view = p.m_view;
    switch (id) {
    case kSlot:
        // The slot comes from the leading digit, so "2: ..." selects slot 1.
        calls.SetPrinterSlot(KCPrintChoice(text));
        RefillAndRefresh(calls);
        return;
    case kScale: {
        const int n = ParseNumberAfterColon(text.c_str());
        // A text without a positive number after the colon changes nothing. The refill puts the
        // scale in force back into the row.
        if (n <= 0) {
            // The row shows the scale in force again.
            calls.RefillGrid();
            return;
        }
        // The current PlParams are copied into the context, and the view is updated before and
        // after SetView. The scale goes in SetView's fifth position.
        p.m_pl_params = calls.PlParams();
        calls.UpdateView(view);
        calls.SetView(-1, -1, -1, -1, n, -1);
        calls.UpdateView(view);
        RefillAndRefresh(calls);
        return;
    }
    case kFrame:
    case kCentred:
    case kColour: {
        const int yes = StartsWithYes(text) ? 1 : 0;
        p.m_pl_params = calls.PlParams();
        calls.UpdateView(view);
        // Colour goes in SetView's third position, frame in the fourth and centring in the sixth;
        // -1 fills the rest.
        calls.SetView(-1, -1, id == kColour ? yes : -1, id == kFrame ? yes : -1, -1, id == kCentred ? yes : -1);
        calls.UpdateView(view);
        // A colour change only refreshes the views, while frame and centring also refill the grid
        // and set the view state.
        if (id == kColour)
            calls.RefreshViews(kHintPrint);
        else
            RefillAndRefresh(calls);
        return;
    }
    default:
        break;
    }
    // This matches the fill, which gives kind 3000's floor plan no display row.
    if (view == PRINT_VIEW_FLOORPLAN && id == kDisplay && calls.Kind() == 3000)
        return;  // the spiral's floor plan has one display only
    if (!WriteViewOption(p, view, id, text, calls))
        return;
    // The views are refreshed only after WriteViewOption accepted the id.
    calls.RefreshViews(kHintPrint);
}

}  // namespace

int KCPrintChoice(const std::u16string& text)
{
    // "1..." gives 0, "2..." gives 1, and anything else, including empty text, gives 2. For
    // example, "3: Koordinaten" gives 2.
    if (!text.empty() && text[0] == u'1')
        return 0;
    if (!text.empty() && text[0] == u'2')
        return 1;
    return 2;
}

int KCPrintNumberChoice(const std::u16string& text)
{
    // Leading spaces are skipped and the digits read up to the first non-digit. "12" gives 11, "
    // 3: unten" gives 2, and "0" or no digits give -1.
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    int n = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        n = n * 10 + (text[i] - u'0');
        if (n > 100000)
            return -1;  // no page or option lies that far
    }
    return n > 0 ? n - 1 : -1;
}

void FillStairPrintPropertyGrid(KCGridSink& grid, KCPrintPaneCalls& calls)
{
    Fill(grid, calls, false);
}

void FillSpiralPrintPropertyGrid(KCGridSink& grid, KCPrintPaneCalls& calls)
{
    Fill(grid, calls, true);
}

void FillPrintPropertyGrid(KCGridSink& grid, KCPrintPaneCalls& calls)
{
    // Kind 3000 gets the spiral's rows; every other kind gets the stair's.
    if (calls.Kind() == 3000)
        FillSpiralPrintPropertyGrid(grid, calls);
    else
        FillStairPrintPropertyGrid(grid, calls);
}

void ApplyPrintPropertyChange(KCPropertyRow& row, KCPrintPaneCalls& calls)
{
    // The spiral entry point below runs the same Apply; only the kind check inside it tells the
    // spiral apart.
    Apply(row, calls);
}

void ApplySpiralPrintPropertyChange(KCPropertyRow& row, KCPrintPaneCalls& calls)
{
    Apply(row, calls);
}
