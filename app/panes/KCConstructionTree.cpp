/*
 * Builds the design-mode construction tree for the document's stair kind and turns a click on one
 * of its items into a view change, a stored sub-item code or a command. FillConstructionTree
 * empties the sink and hands the model to FillStairTree, FillRectStairTree or FillSpiralStairTree.
 * These add items through a TreeBuilder, which numbers the groups, makes the current view item's
 * groups bold and expands queued items only in Finish. OnConstructionTreeSelect splits a clicked
 * code into side, view and low bits, and Act maps the low action codes to KCDesignCommands calls.
 * The two words in g_expand outlive every rebuild: ToggleGroup and KCTreeGroupExpanded write them,
 * and RailingGroups reads them to re-open the "Pfosten" and "Kontrollpunkte" groups.
 */
#include "app/panes/KCConstructionTree.h"

#include "app/panes/KCDesignCommands.h"
#include "app/panes/KCPaneSinks.h"
#include "app/panes/KCWindingItems.h"
#include "commands/KCEditFrame.h"
#include "document/CKalvornDoc.h"
#include "foundation/core/KCText.h"

#include <vector>

namespace {

// One word per railing side (index 0 inner, 1 outer) holding the KC_TREE_EXPAND_* bits. It lives
// at file scope, so it survives each refill and is cleared only by KCResetTreeExpansion.
int g_expand[2] = {0, 0};

// Bits of an item code as OnConstructionTreeSelect tests them. The low 12 bits (code & 0xFFF)
// carry the command, view or sub-item number, and 0x800 and 0x100 lie inside those 12 bits.
constexpr int kModeBit = 0x10000;
constexpr int kStringerBit = 0x4000;
constexpr int kOuterBit = 0x2000;
constexpr int kInnerBit = 0x1000;
constexpr int kSubItemBit = 0x800;
constexpr int kActionBit = 0x100;

// Builds one tree: numbered groups, the current view item's groups bold and expanded.
class TreeBuilder {
public:
    // Holds a reference to the sink, so a builder lives only inside one Fill call. m_number starts
    // at 0 and each Group call pre-increments it.
    TreeBuilder(KCTreeSink& tree, int view_item) : m_tree(tree), m_view_item(view_item) {}

    int Item(int parent, std::u16string_view text, int image, int code)
    {
        // Only mode items get a separate selected image. Every other image is passed as its own
        // selected image.
        const int selected = image == KC_TREE_IMAGE_MODE ? KC_TREE_IMAGE_MODE_SELECTED : image;
        return m_tree.AddItem(parent, text, image, selected, code);
    }
    // A mode item of the design view (pointer image, red when selected).
    int Mode(int parent, std::u16string_view text, int code) { return Item(parent, text, KC_TREE_IMAGE_MODE, code); }
    // A heading shown bold and expanded.
    int Heading(std::u16string_view text, int code)
    {
        const int item = Item(0, text, KC_TREE_IMAGE_GROUP, code);
        m_tree.SetBold(item);
        // Expansion waits for Finish, because expanding before the children exist would leave them
        // hidden.
        m_expand_last.push_back(item);
        return item;
    }
    // A numbered group ("%d. Holme"); bold and expanded when one of `current` is the view item.
    int Group(int parent, const char16_t* format, int code, std::initializer_list<int> current)
    {
        // The number is incremented before formatting, so groups are numbered 1, 2, 3 in the order
        // they are added, across all parents. For example, after "1. Bauart und Maße" and "2.
        // Stufenaufteilung", the next group reads "3. Holme".
        const int item = Item(parent, KCFormatString(format, ++m_number), KC_TREE_IMAGE_GROUP, code);
        if (IsCurrent(current)) {
            m_tree.SetBold(item);
            m_expand_last.push_back(item);
        }
        return item;
    }
    // True when any listed view code equals the builder's view item. An empty list never matches.
    bool IsCurrent(std::initializer_list<int> current) const
    {
        for (const int c : current)
            if (c == m_view_item)
                return true;
        return false;
    }
    // Expanded once the whole tree stands (children added later would stay hidden otherwise).
    void ExpandLater(int item) { m_expand_last.push_back(item); }
    void Finish()
    {
        // Expands headings, current groups and remembered groups in the order they were queued,
        // once the last item is in the tree.
        for (const int item : m_expand_last)
            m_tree.Expand(item);
    }
    // Public so that FillSpiralStairTree can number its plan item by hand.
    int m_number = 0;

private:
    KCTreeSink& m_tree;
    int m_view_item;
    std::vector<int> m_expand_last;
};

// The four control-point modes of a railing or a stringer, `base` the code of "setzen".
void ControlPointItems(TreeBuilder& b, int parent, int base)
{
    // Codes base to base+3. For the inner controls below, base is 0x11805, giving sub-item codes
    // 0x805 to 0x808.
    b.Mode(parent, u"setzen", base);
    b.Mode(parent, u"löschen", base + 1);
    b.Mode(parent, u"verschieben", base + 2);
    b.Mode(parent, u"bearbeiten", base + 3);
}

// The state of a stair that shapes its railing groups.
struct RailingShape {
    int count = 0;          // railings
    int per_side = 0;       // railing type per side
    int controls = 0;       // control points present
    int flights = 1;
    bool side_in_use[2] = {false, false};
};

// controls becomes 1 when the banister's m_type is above 0. The banister's own m_nflights is used
// when it is positive, otherwise the stair's count: m_nflights 0 on a stair with 3 flights gives
// flights 3.
RailingShape ShapeOf(int nbanisters, const ACBanister& b, int flights)
{
    RailingShape r;
    r.count = nbanisters;
    r.per_side = b.m_io_different;
    r.controls = b.m_type > 0 ? 1 : 0;
    r.flights = b.m_nflights > 0 ? b.m_nflights : flights;
    r.side_in_use[0] = b.HasRailingElements(0);
    r.side_in_use[1] = b.HasRailingElements(1);
    return r;
}

// The railing's five dialogs of one side (`base` the code of "Geländertyp").
void RailingDialogs(TreeBuilder& b, int parent, int base)
{
    // Codes base to base+4. With base 335 these are 335 to 339, which Act maps to its five railing
    // dialog commands.
    b.Item(parent, u"Geländertyp", KC_TREE_IMAGE_DIALOG, base);
    b.Item(parent, u"Abstände 1", KC_TREE_IMAGE_DIALOG, base + 1);
    b.Item(parent, u"Abstände 2", KC_TREE_IMAGE_DIALOG, base + 2);
    b.Item(parent, u"Pfosten", KC_TREE_IMAGE_DIALOG, base + 3);
    b.Item(parent, u"opt. Fußleiste", KC_TREE_IMAGE_DIALOG, base + 4);
}

// "Geländer allgemein" and the two side groups of kinds 1000 and 2000; the control-point groups
// only where `with_controls`.
void RailingGroups(TreeBuilder& b, int root, const RailingShape& r, bool with_controls)
{
    // Without railings neither the general group nor any side group is added, and no group number
    // is used up.
    if (r.count <= 0)
        return;
    // The view list {262, 512, 513} makes the general group bold while either side's railing view
    // is shown as well.
    const int general = b.Group(root, u"%d. Geländer allgemein", 372, {262, 512, 513});
    b.Item(general, u"Grundeinstellungen", KC_TREE_IMAGE_DIALOG, 331);
    b.Item(general, u"Parameter einlesen", KC_TREE_IMAGE_DIALOG, 342);
    // With per_side 0 both sides share one set of dialogs under the general group; otherwise each
    // side group gets its own set.
    if (r.per_side == 0)
        RailingDialogs(b, general, 335);
    for (int side = 0; side < 2; ++side) {
        if (!r.side_in_use[side])
            continue;
        // The side bit is ORed with a low part that already holds the action bit 0x100. For
        // example, inner 0x1000 | 0x14F = 0x114F has low 12 bits 0x14F = 335, and the click
        // handler takes the side from 0x1000.
        const int bit = side == 0 ? kInnerBit : kOuterBit;
        const int group = side == 0 ? b.Group(root, u"%d. Geländer innen", 373, {512})
                                    : b.Group(root, u"%d. Geländer aussen", 374, {513});
        if (r.per_side != 0)
            RailingDialogs(b, group, bit | 0x14F);
        if (r.flights >= 2)
            b.Item(group, u"Geländerseiten", KC_TREE_IMAGE_COMMAND, bit | 0x14E);
        // "Treppenauge" appears only on the inner side, and only with three or more flights.
        if (r.flights >= 3 && side == 0)
            b.Item(group, u"Treppenauge", KC_TREE_IMAGE_COMMAND, bit | 0x14C);
        // Codes 386 and 388 carry the action bit, so a click on these groups reaches ToggleGroup
        // in Act.
        const int posts = b.Item(group, u"Pfosten", KC_TREE_IMAGE_GROUP, side == 0 ? 386 : 388);
        if (r.flights >= 2)
            b.Item(posts, u"Eckpfosten", KC_TREE_IMAGE_COMMAND, bit | 0x14D);
        // 0x11801 is mode bit 0x10000, inner bit 0x1000 and sub-item 0x801. The outer base 0x12801
        // differs only in the side bit, so the posts modes are 0x801 to 0x804 on both sides.
        const int post_base = side == 0 ? 0x11801 : 0x12801;
        b.Mode(posts, u"setzen", post_base);
        b.Mode(posts, u"löschen", post_base + 1);
        b.Mode(posts, u"verschieben", post_base + 2);
        b.Mode(posts, u"verteilen", post_base + 3);
        b.Item(posts, u"kopieren", KC_TREE_IMAGE_COMMAND, bit | 0x135);
        // Re-opens the posts group when the user left it open before the last rebuild.
        if (g_expand[side] & KC_TREE_EXPAND_POSTS)
            b.ExpandLater(posts);
        // Control-point groups are added only for the winding stair's tree (with_controls) and
        // only when the banister's type gives controls 1.
        if (with_controls && r.controls > 0) {
            const int controls = b.Item(group, u"Kontrollpunkte", KC_TREE_IMAGE_GROUP, side == 0 ? 387 : 389);
            ControlPointItems(b, controls, post_base + 4);
            b.Item(controls, u"initialisieren", KC_TREE_IMAGE_COMMAND, bit | 0x154);
            if (g_expand[side] & KC_TREE_EXPAND_CONTROLS)
                b.ExpandLater(controls);
        }
    }
}

// "Holme" or the three stringer groups of kinds 1000 and 2000.
void ConstructionGroups(TreeBuilder& b, int root, int type, int kind)
{
    // Types 0 and 1 produce "Holme" and types 2 and 3 produce "Wangen (allgemein)". Any other type
    // adds no construction group and uses no number.
    if (type == 0 || type == 1) {
        const int g = b.Group(root, u"%d. Holme", 371, {261});
        b.Item(g, u"Antritt", KC_TREE_IMAGE_DIALOG, 314);
        if (type == 1)
            b.Item(g, u"Bestecke", KC_TREE_IMAGE_DIALOG, 297);
        if (type == 0)
            b.Mode(g, u"Holme verschieben", 0x10809);
        b.Mode(g, u"Holmanschlüsse", 0x1080A);
        return;
    }
    if (type != 2 && type != 3)
        return;
    // The group is also bold while the inner or outer stringer view (1024/1025) is current.
    const int g = b.Group(root, u"%d. Wangen (allgemein)", 371, {261, 1024, 1025});
    b.Item(g, u"Antritt", KC_TREE_IMAGE_DIALOG, 314);
    b.Item(g, u"Bestecke", KC_TREE_IMAGE_DIALOG, 297);
    if (type == 2)
        b.Mode(g, u"Wangen verschieben", 0x10809);
    if (type == 3) {
        b.Item(g, u"Austritt", KC_TREE_IMAGE_DIALOG, 315);
        if (kind == KC_KIND_RECT_STAIR)
            b.Mode(g, u"Wangenanschlüsse", 0x1080A);
        b.Item(g, u"Stufenauflagen", KC_TREE_IMAGE_DIALOG, 318);
    }
    // Separate inner and outer stringer groups exist only for the winding stair. Their control
    // modes 0x15805 and 0x16805 carry the stringer bit 0x4000, which selects views 1024/1025 on a
    // click.
    if (kind == KC_KIND_STAIR) {
        b.Item(g, u"Wangen initialisieren", KC_TREE_IMAGE_COMMAND, 0x5158);
        for (int side = 0; side < 2; ++side) {
            const int view = 1024 + side;
            const int code = 375 + side;
            const int sg = b.Group(root, side == 0 ? u"%d. Innenwangen" : u"%d. Aussenwangen", code, {view});
            const int cp = b.Item(sg, u"Kontrollpunkte", KC_TREE_IMAGE_GROUP, code);
            ControlPointItems(b, cp, side == 0 ? 0x15805 : 0x16805);
            // The stringer control points open only while that side's stringer view is the current
            // one.
            if (b.IsCurrent({view}))
                b.ExpandLater(cp);
        }
    }
}

// "Allgemein" and "Normprüfungen".
void GeneralGroups(TreeBuilder& b, bool height_lines)
{
    // Headings carry code 0, so clicking them runs nothing.
    const int general = b.Heading(u"Allgemein", 0);
    b.Item(general, u"Projektdaten", KC_TREE_IMAGE_DIALOG, 311);
    // 0x2155 has the outer bit and low 12 bits 0x155 = 341. A click therefore sets side view 513
    // before Act runs the control-height command.
    if (height_lines)
        b.Item(general, u"Höhenlinien", KC_TREE_IMAGE_COMMAND, 0x2155);
    const int norms = b.Heading(u"Normprüfungen", 0);
    b.Item(norms, u"DIN18065 (Juni 2011)", KC_TREE_IMAGE_DIALOG, 347);
    b.Item(norms, u"EN ISO 14122-3 (Juni 2002)", KC_TREE_IMAGE_DIALOG, 349);
}

void FillStairTree(KCTreeSink& tree, const ACStair& s, int view_item)
{
    TreeBuilder b(tree, view_item);
    const int root = b.Heading(u"Entwurfsansichten", 366);
    const int g1 = b.Group(root, u"%d. Bauart und Maße", 367, {257});
    b.Item(g1, u"Bauart wählen", KC_TREE_IMAGE_DIALOG, 296);
    const int g2 = b.Group(root, u"%d. Stufenaufteilung", 368, {258});
    b.Item(g2, u"letzte Stufe", KC_TREE_IMAGE_DIALOG, 316);
    b.Item(g2, u"Lauflinie verschieben", KC_TREE_IMAGE_SLIDER, 322);
    // With m_calc_mode 1 the step append and delete items and the edit mode are left out, and the
    // "Verziehung" group can appear.
    const bool computed = s.m_info.m_calc_mode == 1;
    if (!computed) {
        b.Item(g2, u"Stufe anhängen", KC_TREE_IMAGE_DIALOG, 327);
        b.Item(g2, u"letzte Stufe löschen", KC_TREE_IMAGE_DIALOG, 328);
        b.Item(g2, u"alle Stufen löschen", KC_TREE_IMAGE_DIALOG, 329);
        b.Mode(g2, u"Maß bearbeiten", 0x1080B);
    }
    const int flags = s.m_wline.m_method_flags;
    // The "Verziehung" group needs both m_calc_mode 1 and non-zero method flags. Without it, later
    // groups take its number.
    if (computed && flags != 0) {
        const int g3 = b.Group(root, u"%d. Verziehung", 370, {260});
        b.Mode(g3, u"Bereichsoptionen", 0x1080D);
        b.Mode(g3, u"verzogene Stufen setzen", 0x1080C);
        if (flags & 0x20000)
            b.Item(g3, u"Antritt", KC_TREE_IMAGE_SLIDER, 0x1081A);
        // Adds one slider per zone item that KCWindingZoneItems returns for the layout, the flags
        // and the direction, each with its own code.
        for (const KCWindingItem& w : KCWindingZoneItems(KCWindingLayout(s), flags, s.m_info.m_direction))
            b.Item(g3, w.text, KC_TREE_IMAGE_SLIDER, w.code);
        if (flags & 0x200000)
            b.Item(g3, u"Austritt", KC_TREE_IMAGE_SLIDER, 0x81B);
        b.Mode(g3, u"Stufen bearbeiten", 0x1080B);
        b.Item(g3, u"in Aufmaßmodus schalten", KC_TREE_IMAGE_DIALOG, 326);
    }
    ConstructionGroups(b, root, s.m_constr.m_type, KC_KIND_STAIR);
    // Shape is computed once so that both the railing groups and the "Höhenlinien" condition read
    // the same values.
    const RailingShape r = ShapeOf(s.m_nbanisters, s.m_banister, s.m_info.m_nflights);
    RailingGroups(b, root, r, true);
    GeneralGroups(b, r.count > 0 && r.controls > 0);
    b.Finish();
}

void FillRectStairTree(KCTreeSink& tree, const ACRectStair& s, int view_item)
{
    TreeBuilder b(tree, view_item);
    const int root = b.Heading(u"Entwurfsansichten", 366);
    // A non-zero m_dim.m_mode turns on step mode. It picks the label of item 298, which Act sends
    // to the mode switch command.
    const bool step_mode = s.m_dim.m_mode != 0;
    const int g1 = b.Group(root, u"%d. Bauart und Maße", 367, {257});
    b.Item(g1, u"Bauart wählen", KC_TREE_IMAGE_DIALOG, 296);
    b.Item(g1, step_mode ? u"Stufenmodus ausschalten" : u"Stufenmodus einschalten", KC_TREE_IMAGE_DIALOG, 298);
    const int g2 = b.Group(root, u"%d. Stufenaufteilung", 368, {258});
    if (step_mode) {
        // One step-data dialog per walking line, up to three. Codes 323 to 325 reach Act as
        // walking-line index 0 to 2.
        const int wlines = s.m_info.m_nwlines;
        b.Item(g2, u"Stufendaten der 1. Lauflinie", KC_TREE_IMAGE_DIALOG, 323);
        if (wlines >= 2)
            b.Item(g2, u"Stufendaten der 2. Lauflinie", KC_TREE_IMAGE_DIALOG, 324);
        if (wlines >= 3)
            b.Item(g2, u"Stufendaten der 3. Lauflinie", KC_TREE_IMAGE_DIALOG, 325);
    }
    b.Item(g2, u"letzte Stufe", KC_TREE_IMAGE_DIALOG, 316);
    b.Mode(g2, u"Stufen bearbeiten", 0x1080B);
    // The landing-heights group has no children. Its code 369 only shows view 259.
    b.Group(root, u"%d. Podesthöhen", 369, {259});
    ConstructionGroups(b, root, s.m_constr.m_type, KC_KIND_RECT_STAIR);
    // The rectangular stair's railing groups get no control-point groups.
    RailingGroups(b, root, ShapeOf(s.m_nbanisters, s.m_banister, s.m_info.m_nflights), false);
    GeneralGroups(b, false);
    b.Finish();
}

void FillSpiralStairTree(KCTreeSink& tree, const ACSpiralStair& s, int view_item)
{
    TreeBuilder b(tree, view_item);
    // The spiral heading itself has code 0. The numbered plan item below carries 366, so clicking
    // it shows view 256.
    const int root = b.Heading(u"Entwurfsansichten", 0);
    // Numbered by hand instead of through Group, so the plan item is bold and expanded whatever
    // the view item is.
    const int plan = b.Item(root, KCFormatString(u"%d. %s", ++b.m_number, u"Grundriss"), KC_TREE_IMAGE_GROUP, 366);
    tree.SetBold(plan);
    b.ExpandLater(plan);
    b.Item(plan, u"Bauart", KC_TREE_IMAGE_DIALOG, 313);
    if (s.m_constr.m_type == 3)
        b.Item(plan, u"Antritt", KC_TREE_IMAGE_DIALOG, 314);
    b.Item(plan, u"Austritt", KC_TREE_IMAGE_DIALOG, 315);
    b.Item(plan, u"Treppenmaße", KC_TREE_IMAGE_DIALOG, 312);
    b.Item(plan, u"Auftritte/Steigungen", KC_TREE_IMAGE_DIALOG, 317);
    b.Item(plan, u"Podest im Austritt", KC_TREE_IMAGE_DIALOG, 320);
    const ACSpiralBanister& rail = s.m_banister;
    if (s.m_nbanisters > 0) {
        const int general = b.Group(root, u"%d. Geländer allgemein", 372, {262, 512, 513});
        b.Item(general, u"Grundeinstellungen", KC_TREE_IMAGE_DIALOG, 331);
        b.Item(general, u"Parameter einlesen", KC_TREE_IMAGE_DIALOG, 342);
        if (rail.m_io_different == 0)
            RailingDialogs(b, general, 335);
        for (int side = 0; side < 2; ++side) {
            // A side gets its railing group only when its valid mask is non-zero.
            if (rail.m_sides[side].m_valid_mask == 0)
                continue;
            const int bit = side == 0 ? kInnerBit : kOuterBit;
            const int group = side == 0 ? b.Group(root, u"%d. Geländer innen", 373, {512})
                                        : b.Group(root, u"%d. Geländer aussen", 374, {513});
            if (rail.m_io_different != 0)
                RailingDialogs(b, group, bit | 0x14F);
            const int posts = b.Item(group, u"Pfosten", KC_TREE_IMAGE_GROUP, side == 0 ? 386 : 388);
            const int base = side == 0 ? 0x11801 : 0x12801;
            b.Mode(posts, u"setzen", base);
            b.Mode(posts, u"löschen", base + 1);
            b.Mode(posts, u"verschieben", base + 2);
            b.Mode(posts, u"verteilen", base + 3);
            // The spiral stair's posts groups are expanded on every fill; g_expand is not
            // consulted here.
            b.ExpandLater(posts);
        }
    }
    GeneralGroups(b, false);
    b.Finish();
}

// Toggles a remembered group: collapsed when expanded (bit cleared), else expanded (bit set).
void ToggleGroup(KCTreeSink& tree, int item, int side, int bit)
{
    // An item of 0 or below is not expanded or collapsed, but the bit is still set, so the next
    // rebuild opens the group.
    if (item > 0 && tree.IsExpanded(item)) {
        tree.Collapse(item);
        g_expand[side] &= ~bit;
    } else {
        if (item > 0)
            tree.Expand(item);
        g_expand[side] |= bit;
    }
}

}  // namespace

int KCTreeExpansionWord(int side)
{
    // Any side other than 0 or 1 reads as 0.
    return side == 0 || side == 1 ? g_expand[side] : 0;
}

void KCResetTreeExpansion()
{
    g_expand[0] = g_expand[1] = 0;
}

void KCTreeGroupExpanded(int code, bool expanded)
{
    // Only codes 386 to 389 are remembered: 386 inner posts, 387 inner controls, 388 outer posts,
    // 389 outer controls.
    if (code < 386 || code > 389)
        return;
    const int side = code == 386 || code == 387 ? 0 : 1;
    const int bit = code == 386 || code == 388 ? KC_TREE_EXPAND_POSTS : KC_TREE_EXPAND_CONTROLS;
    if (expanded)
        g_expand[side] |= bit;
    else
        g_expand[side] &= ~bit;
}

void FillConstructionTree(KCTreeSink& tree, CKalvornDoc* doc)
{
    tree.SetBackground(KC_TREE_BACKGROUND);
    tree.Clear();
    // The tree is emptied and coloured before the document check, so without a document it stays
    // empty.
    if (!doc || !doc->App())
        return;
    const StairRef& ref = *doc->GetStairRef();
    // The builder is chosen by the application's stair kind. A null model of that kind leaves the
    // tree empty, even if another model is set.
    switch (doc->App()->m_app_type) {
    case KC_KIND_STAIR:
        if (ref.m_stair)
            FillStairTree(tree, *ref.m_stair, ref.m_view_item);
        break;
    case KC_KIND_RECT_STAIR:
        if (ref.m_rect_stair)
            FillRectStairTree(tree, *ref.m_rect_stair, ref.m_view_item);
        break;
    case KC_KIND_SPIRAL_STAIR:
        if (ref.m_spiral_stair)
            FillSpiralStairTree(tree, *ref.m_spiral_stair, ref.m_view_item);
        break;
    default:
        break;
    }
}

namespace {

// What a clicked code runs on a stair of `kind`.
struct Click {
    // side_view keeps 256 and side keeps 0 for codes without a side bit.
    int kind = 0;
    int low = 0;        // the low 12 bits
    int side = 0;       // 0 inner, 1 outer
    int side_view = 256;
    int item = 0;
};

// fit is passed as the call's second argument; the callers below use 1 to fit and 0 to leave the
// view as it is.
int View(KCDesignCommands& c, int view, int fit)
{
    return c.Run({KCCmd::SetViewItem, view, fit});
}

int Run(KCDesignCommands& c, KCCmd cmd, int arg = 0)
{
    return c.Run({cmd, arg});
}

void Act(const Click& k, KCTreeSink& tree, CKalvornDoc& doc, KCDesignCommands& c)
{
    const bool spiral = k.kind == KC_KIND_SPIRAL_STAIR;
    const bool winding = k.kind == KC_KIND_STAIR;
    const bool rect = k.kind == KC_KIND_RECT_STAIR;
    const bool stair = winding || rect;  // kinds 1000 and 2000
    // The tree shape depends on the model, so it is rebuilt only when the command reports
    // KC_CMD_DONE.
    const auto refill_on_success = [&tree](int r) {
        if (r == KC_CMD_DONE)
            tree.Refill();
    };
    // The spiral stair's railing dialogs show the side view first, without fitting.
    const auto spiral_side = [&](KCCmd cmd) {
        View(c, k.side_view, 0);
        Run(c, cmd, k.side);
    };
    switch (k.low) {
    case 296:
        if (stair)
            refill_on_success(Run(c, KCCmd::EditConstruction));
        break;
    case 297:
        if (stair)
            refill_on_success(Run(c, KCCmd::EditConstructionData));
        break;
    case 298:
        if (rect)
            refill_on_success(Run(c, KCCmd::SwitchRectStairDimensionMode));
        break;
    case 309:
        if (stair) {
            // Passes 1 for a click on the inner side and 0 for the outer side. It then shows the
            // other side's railing view fitted: an inner click shows 513.
            Run(c, KCCmd::CopyPostsToOtherSide, k.side == 0 ? 1 : 0);
            View(c, k.side == 0 ? 513 : 512, 1);
        }
        break;
    case 311:
        Run(c, KCCmd::EditProjectData);
        break;
    case 312:
        if (spiral) {
            View(c, 256, 0);
            Run(c, KCCmd::EditSpiralDimensions);
        }
        break;
    case 313:
        if (spiral) {
            View(c, 256, 0);
            refill_on_success(Run(c, KCCmd::EditSpiralConstruction));
        }
        break;
    case 314:
    case 315:
    case 317:
    case 320:
        if (spiral) {
            View(c, 256, 0);
            // Spiral codes 314, 315, 317 and 320 map to the bottom tread, top tread, rises and
            // landing dialogs after showing view 256.
            Run(c, k.low == 314   ? KCCmd::EditSpiralBottomTread
                   : k.low == 315 ? KCCmd::EditSpiralTopTread
                   : k.low == 317 ? KCCmd::EditSpiralRises
                                  : KCCmd::EditSpiralLanding);
        } else if (k.low == 314) {
            // On the other kinds only 314 and 315 run a command; 317 and 320 do nothing.
            Run(c, KCCmd::EditBottomTread, 0);
        } else if (k.low == 315) {
            Run(c, KCCmd::EditTopTread);
        }
        break;
    case 316:
        if (stair)
            Run(c, KCCmd::EditLastStep);
        break;
    case 318:
        if (stair)
            Run(c, KCCmd::EditStepMount);
        break;
    case 322:
        if (stair)
            Run(c, KCCmd::MoveWalkingLineBySlider);
        break;
    case 323:
    case 324:
    case 325:
        // 323 to 325 give walking-line index 0 to 2.
        if (rect)
            Run(c, KCCmd::EditStepsData, k.low - 323);
        break;
    case 326:
        // The step view 258 is shown only when the switch returns 1.
        if (winding && Run(c, KCCmd::SwitchToMeasuredMode) == 1)
            View(c, 258, 1);
        break;
    case 327:
    case 328:
    case 329:
        if (winding)
            Run(c, k.low == 327 ? KCCmd::AppendMeasuredStep : k.low == 328 ? KCCmd::DeleteLastStep : KCCmd::DeleteAllSteps);
        break;
    case 331:
        if (stair) {
            Run(c, KCCmd::EditBanisterSideParts);
            // The tree is refilled whatever the command returned.
            tree.Refill();
        } else {
            View(c, 256, 0);
            Run(c, KCCmd::EditSpiralBanisterDescr);
            tree.Refill();
        }
        break;
    case 332:
        if (stair)
            Run(c, KCCmd::EditBanisterInnerConnect);
        break;
    case 333:
        if (stair)
            Run(c, KCCmd::EditBanisterCornerPosts, k.side);
        break;
    case 334:
        if (stair)
            Run(c, KCCmd::EditBanisterSideParts2, k.side);
        break;
    case 335:
    case 336:
    case 337:
    case 338:
    case 339: {
        constexpr KCCmd plain[] = {KCCmd::EditBanisterConstr, KCCmd::EditBanisterHandrail, KCCmd::EditBanisterDist,
                                   KCCmd::EditBanisterPostFixing, KCCmd::EditBanisterFB};
        constexpr KCCmd round[] = {KCCmd::EditSpiralBanisterConstr, KCCmd::EditSpiralBanisterHandrail,
                                   KCCmd::EditSpiralBanisterDist, KCCmd::EditSpiralBanisterPostFixing,
                                   KCCmd::EditSpiralBanisterFB};
        // k.low - 335 picks the same position in both tables: 337 gives index 2, the distance
        // dialog.
        if (spiral)
            spiral_side(round[k.low - 335]);
        else
            Run(c, plain[k.low - 335], k.side);
        break;
    }
    case 340:
        if (stair) {
            View(c, k.side_view, 1);
            Run(c, KCCmd::EditBanisterControls, k.side == 0 ? 1 : 0);
        }
        break;
    case 341:
        // The side view is chosen only when the plan view 256 is current.
        if (doc.GetStairRef()->m_view_item == 256)
            View(c, k.side_view, 1);
        Run(c, KCCmd::EditBanisterControlHeights);
        break;
    case 342:
        if (spiral) {
            View(c, 256, 0);
            Run(c, KCCmd::ImportBanisterParameters);
        } else {
            // Only the non-spiral kinds refill the tree after importing.
            Run(c, KCCmd::ImportBanisterParameters);
            tree.Refill();
        }
        break;
    case 343:
        if (stair)
            Run(c, KCCmd::EditBanisterMount, k.side);
        break;
    case 344:
        if (stair) {
            View(c, k.side_view, 1);
            Run(c, KCCmd::ReinitStringers);
        }
        break;
    case 347:
        Run(c, spiral ? KCCmd::CheckSpiralNormDIN18065 : KCCmd::CheckNormDIN18065);
        break;
    case 349:
        Run(c, spiral ? KCCmd::CheckSpiralNormISO14122 : KCCmd::CheckNormISO14122);
        break;
    case 366:
        View(c, 256, 0);
        break;
    case 367:
    case 368:
    case 371:
        if (stair)
            View(c, 257 + (k.low == 367 ? 0 : k.low == 368 ? 1 : 4), 1);
        break;
    case 369:
        if (rect)
            View(c, 259, 1);
        break;
    case 370:
        if (winding)
            View(c, 260, 1);
        break;
    case 372:
        View(c, 262, 0);
        break;
    case 373:
    case 374:
        // 373 and 374 show railing views 512 and 513; 375 and 376 below show stringer views 1024
        // and 1025.
        View(c, 512 + (k.low - 373), 0);
        break;
    case 375:
    case 376:
        View(c, 1024 + (k.low - 375), 0);
        break;
    case 386:
    case 388:
        // Posts groups toggle for both stair kinds; control-point groups toggle only for the
        // winding stair.
        if (stair)
            ToggleGroup(tree, k.item, k.low == 386 ? 0 : 1, KC_TREE_EXPAND_POSTS);
        break;
    case 387:
    case 389:
        if (winding)
            ToggleGroup(tree, k.item, k.low == 387 ? 0 : 1, KC_TREE_EXPAND_CONTROLS);
        break;
    case 511:
        Run(c, KCCmd::BuildSampleStair);
        break;
    default:
        break;
    }
}

}  // namespace

void OnConstructionTreeSelect(int code, KCTreeSink& tree, int item, CKalvornDoc* doc, KCDesignCommands& commands)
{
    if (!doc || !doc->App() || code == 0)
        return;
    const StairRef& ref = *doc->GetStairRef();
    Click k;
    k.kind = doc->App()->m_app_type;
    const bool has_model = (k.kind == KC_KIND_STAIR && ref.m_stair) ||
                           (k.kind == KC_KIND_RECT_STAIR && ref.m_rect_stair) ||
                           (k.kind == KC_KIND_SPIRAL_STAIR && ref.m_spiral_stair);
    if (!has_model)
        return;
    // Cleared on each click, so only a sub-item click leaves a selection word in the document.
    doc->m_tree_command = 0;
    // Items without the mode bit drop the selection, so the next click on them is a new selection.
    if (!(code & kModeBit))
        tree.Unselect();
    // The inner bit is tested first. The stringer bit then picks 1024/1025 instead of 512/513.
    if (code & kInnerBit) {
        k.side_view = code & kStringerBit ? 1024 : 512;
        k.side = 0;
    } else if (code & kOuterBit) {
        k.side_view = code & kStringerBit ? 1025 : 513;
        k.side = 1;
    }
    // For example, 0x1080B gives low 0x80B.
    k.low = code & 0xFFF;
    k.item = item;
    // Winding sliders bypass Act. 0x1081A has the sub-item bit and low 0x81A, which lies within
    // 0x814 to 0x81C, so 0x81A goes straight to EditWindingBySlider.
    if (k.kind == KC_KIND_STAIR && (code & kSubItemBit) && k.low >= 0x814 && k.low <= 0x81C) {
        commands.Run({KCCmd::EditWindingBySlider, k.low});
        return;
    }
    // The action bit is tested before the sub-item bit, so codes holding both run Act.
    if (code & kActionBit) {
        Act(k, tree, *doc, commands);
        return;
    }
    // A sub-item code becomes the document's selection word, and every view is redrawn to pick it
    // up.
    if (code & kSubItemBit) {
        doc->m_tree_command = code;
        doc->App()->UpdateAllViews(0);
    }
}
