// What the document serves panes, views and commands: the current-stair record, the view item,
// the selection, the 3D words, the fill thickness, the stair centre, the refresh steps and the
// messages of recalculation errors.

#include <algorithm>
#include <vector>

#include "document/CKalvornDoc.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCText.h"

// Negative recalculation codes -1 to -7, -22 and -23 each get a message box with a single OK
// button, and the box's answer is returned; -4 and -6 share one text. Any other code, 0 or
// positive included, returns unchanged with no message, so -8 gives back -8.
int ShowRecalcError(int code)
{
    const char16_t* text = nullptr;
    switch (code) {
    case -1:
        text = u"Bei der Berechnung ist ein fataler Fehler aufgetreten.";
        break;
    case -2:
        text = u"Mit den gewählten Werten kann keine Treppe berechnet werden.\r\nDie Änderungen wurden rückgängig "
               u"gemacht. Bitte versuchen Sie es mit\r\nveränderten Werten erneut.";
        break;
    case -3:
        text = u"Bei den gewählten Treppenmaßen und der gewählten DIN ist\r\ndie Lauflinie zu kurz für eine "
               u"Unterteilung in Auftritte.\r\nBitte versuchen Sie es mit veränderten Werten erneut.";
        break;
    case -4:
    case -6:
        text = u"Bei der Berechnung der Stufen ist ein Fehler aufgetreten.\r\nBitte versuchen Sie es mit "
               u"veränderten Werten erneut.";
        break;
    case -5:
        text = u"Bei der Berechnung der Verziehung ist ein Fehler aufgetreten.\r\nBitte versuchen Sie es mit "
               u"veränderten Werten erneut.";
        break;
    case -7:
        text = u"Bei der Berechnung der Unterkonstruktion ist ein Fehler aufgetreten.\r\nBitte versuchen Sie es "
               u"mit veränderten Werten erneut.";
        break;
    case -22:
        text = u"Die Aufteilung der Stufen konnte mit den aktuellen Maßen und Einstellungen nicht berechnet "
               u"werden.";
        break;
    case -23:
        text = u"Unterkonstruktion bzw. Geländer konnten mit den aktuellen Maßen und Einstellungen nicht "
               u"berechnet werden.";
        break;
    default:
        return code;
    }
    return KCNotifyUser(text, u"", KC_MB_OK);
}

// ---------------------------------------------------------------------------------------------
// Current stair, view item, selection

void CKalvornDoc::RefreshStairRef()
{
    // All three pointers are cleared first, so at most one is set. The checks run winding stair
    // first, then spiral, then rectangular, so if two models exist the winding stair is the one
    // recorded.
    m_stair_ref.m_stair = nullptr;
    m_stair_ref.m_rect_stair = nullptr;
    m_stair_ref.m_spiral_stair = nullptr;
    if (m_stair)
        m_stair_ref.m_stair = m_stair.get();
    else if (m_spiral_stair)
        m_stair_ref.m_spiral_stair = m_spiral_stair.get();
    else if (m_rect_stair)
        m_stair_ref.m_rect_stair = m_rect_stair.get();
}

// The record is rebuilt on each call, so it never keeps pointing at a model that a swap or a new
// stair has replaced.
StairRef* CKalvornDoc::GetStairRef()
{
    RefreshStairRef();
    return &m_stair_ref;
}

StairRef* CKalvornDoc::SetViewItem(int code, int request)
{
    // The code is clamped to the item range, so a code above KC_VIEW_ITEM_MAX is stored as the
    // maximum. A nonzero request sets m_view_request but a zero request never clears it.
    m_stair_ref.m_view_item = std::clamp(code, KC_VIEW_ITEM_MIN, KC_VIEW_ITEM_MAX);
    RefreshStairRef();
    if (request)
        m_view_request = 1;
    RefreshView(KC_HINT_VIEW_ITEM);
    return &m_stair_ref;
}

StairRef* CKalvornDoc::SetViewSubItem(int code)
{
    // The sub item is also written to the application's plan flags, which are then kept equal to
    // it.
    m_stair_ref.m_view_sub_item = code;
    if (m_app)
        m_app->m_plan_flags = code;
    RefreshStairRef();
    RefreshView(KC_HINT_VIEW_ITEM);
    return &m_stair_ref;
}

namespace {

// Takes the selection off the railing's posts and control points and off the control points of
// every stringer.
template <class Stair>
void ClearRailingAndStringers(Stair& s)
{
    s.m_banister.DeselectAllPosts();
    s.m_banister.DeselectAllControlPoints();
    for (ACStrings& str : s.m_strings)
        str.DeselectAllControlPoints();
}

}  // namespace

void CKalvornDoc::ClearSelection()
{
    // Only the first model present is cleared, checked in the order winding, rectangular, spiral;
    // -1 fills each slot of the selected-steps array.
    if (m_stair) {
        std::fill(std::begin(m_stair->m_shapes.m_selected), std::end(m_stair->m_shapes.m_selected), -1);
        ClearRailingAndStringers(*m_stair);
    } else if (m_rect_stair) {
        // The rectangular stair keeps its selected steps in its layout record.
        std::fill(std::begin(m_rect_stair->m_info.m_selected), std::end(m_rect_stair->m_info.m_selected), -1);
        ClearRailingAndStringers(*m_rect_stair);
    } else if (m_spiral_stair) {
        // The spiral stair holds a single selected index, and its posts carry the selection as a
        // flag bit.
        m_spiral_stair->m_selected = -1;
        for (ACSpiralBanisterSP& side : m_spiral_stair->m_banister.m_sides)
            for (PostRecord& post : side.m_posts)
                post.m_flags &= ~POST_FLAG_SELECTED;
    }
}

// True only when the application's kind equals kind and that kind's model exists.
bool CKalvornDoc::IsActiveKind(int kind) const
{
    if (!m_app || m_app->m_app_type != kind)
        return false;
    switch (kind) {
    case KC_KIND_STAIR:
        return m_stair != nullptr;
    case KC_KIND_RECT_STAIR:
        return m_rect_stair != nullptr;
    case KC_KIND_SPIRAL_STAIR:
        return m_spiral_stair != nullptr;
    default:
        return false;
    }
}

// True when the model of the kind in force has at least one railing; false without an application
// or a model.
bool CKalvornDoc::HasBanister() const
{
    if (!m_app)
        return false;
    switch (m_app->m_app_type) {
    case KC_KIND_STAIR:
        return m_stair && m_stair->m_nbanisters > 0;
    case KC_KIND_RECT_STAIR:
        return m_rect_stair && m_rect_stair->m_nbanisters > 0;
    case KC_KIND_SPIRAL_STAIR:
        return m_spiral_stair && m_spiral_stair->m_nbanisters > 0;
    default:
        return false;
    }
}

namespace {

// kPlanItem is the item that any view the stair cannot show falls back to.
constexpr int kPlanItem = 256;
constexpr int kRailingPlanItem = 262;

// Exactly three items count as railing views.
bool IsRailingView(int item)
{
    return item == kRailingPlanItem || item == 512 || item == 513;
}

// A railing view of a stair with `count` railings whose side 0 (inner) or 1 (outer) has
// elements as `in_use` says.
template <class InUse>
bool HasRailingView(int item, int count, InUse in_use)
{
    // Without railings every railing view falls back. Item 262 needs no side; 512 asks about side
    // 0 and any other railing item about side 1, so 513 with one railing calls in_use(1).
    if (count <= 0)
        return false;
    return item == kRailingPlanItem || in_use(item == 512 ? 0 : 1);
}

// The view item of a stair with winding or rectangular steps: its stringer views while its
// construction has stringers, its railing views of the sides with railing elements.
template <class Stair>
int SteppedStairViewItem(const Stair& s, int item)
{
    // Items with bit 0x400 are kept only for construction types 2 and 3, otherwise replaced by
    // kPlanItem.
    if (item & 0x400)
        return s.m_constr.m_type == 2 || s.m_constr.m_type == 3 ? item : kPlanItem;
    if (IsRailingView(item))
        return HasRailingView(item, s.m_nbanisters, [&](int side) { return s.m_banister.HasRailingElements(side); })
                   ? item
                   : kPlanItem;
    return item;
}

}  // namespace

// The item comes back unchanged without an application, without the model of the kind, or for an
// unknown kind. Item 260 is kept only for the winding stair with calc mode 1 and nonzero method
// flags.
int CKalvornDoc::ViewItemOfStair(int item) const
{
    if (!m_app)
        return item;
    switch (m_app->m_app_type) {
    case KC_KIND_STAIR:
        if (!m_stair)
            return item;
        if (item == 260)
            return m_stair->m_info.m_calc_mode == 1 && m_stair->m_wline.m_method_flags != 0 ? item : kPlanItem;
        return SteppedStairViewItem(*m_stair, item);
    case KC_KIND_RECT_STAIR:
        return m_rect_stair ? SteppedStairViewItem(*m_rect_stair, item) : item;
    case KC_KIND_SPIRAL_STAIR:
        if (!m_spiral_stair)
            return item;
        // The spiral stair has its plan and its railing views only.
        if (IsRailingView(item))
            return HasRailingView(item, m_spiral_stair->m_nbanisters,
                                  [&](int side) { return m_spiral_stair->m_banister.m_sides[side].m_valid_mask != 0; })
                       ? item
                       : kPlanItem;
        // Every non-railing item of the spiral stair becomes the plan item.
        return kPlanItem;
    default:
        return item;
    }
}

// Writes back only a changed item, resetting the tree command and requesting a view. For example,
// item 260 on a spiral stair becomes 256.
void CKalvornDoc::KeepViewItemOfStair()
{
    const int item = ViewItemOfStair(m_stair_ref.m_view_item);
    if (item == m_stair_ref.m_view_item)
        return;
    m_stair_ref.m_view_item = item;
    m_tree_command = 0;
    m_view_request = 1;
}

// ---------------------------------------------------------------------------------------------
// 3D words, fill thickness, stair centre

KC3DOptionWords* CKalvornDoc::Set3DRenderMode(unsigned int word)
{
    // Stores the word, then refreshes the tree, panes and views with the view-item hint; the
    // returned pointer is the document's own record.
    m_3d.m_3d_render_mode = word;
    RefreshView(KC_HINT_VIEW_ITEM);
    return &m_3d;
}

KC3DOptionWords* CKalvornDoc::Set3DDisplayFlags(unsigned int word)
{
    // The display mask refreshes only the properties pane and the views, under the 3D-mask hint,
    // and leaves the tree as it is.
    m_3d.m_3d_display_mask = word;
    if (CanRefresh()) {
        m_app->RefreshPropertiesPane();
        m_app->UpdateAllViews(KC_HINT_3D_MASK);
    }
    return &m_3d;
}

KC3DOptionWords* CKalvornDoc::Set3DViewMode(unsigned int word)
{
    m_3d.m_3d_view_word = word;
    RefreshView(KC_HINT_VIEW_ITEM);
    return &m_3d;
}

// Leaves centre untouched without an application, a model or a known kind. x and y are the middle
// of the step shapes' bounding box, and z is halfway between z0 and the storey height, so storey
// 2800 with z0 100 gives 1450.
void CKalvornDoc::GetStairCenter3D(BC3DPoint& centre) const
{
    if (!m_app)
        return;
    double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
    double storey = 0.0, z0 = 0.0;
    switch (m_app->m_app_type) {
    case KC_KIND_STAIR:
        if (!m_stair)
            return;
        m_stair->m_shapes.GetBoundingBox(xmin, ymin, xmax, ymax);
        storey = m_stair->m_dim.m_storey_h;
        z0 = m_stair->m_z0;
        break;
    case KC_KIND_RECT_STAIR:
        if (!m_rect_stair)
            return;
        m_rect_stair->m_shapes.GetBoundingBox(xmin, ymin, xmax, ymax);
        storey = m_rect_stair->m_dim.m_storey_h;
        z0 = m_rect_stair->m_z0;
        break;
    case KC_KIND_SPIRAL_STAIR:
        if (!m_spiral_stair)
            return;
        // The spiral stair reads no bounding box, so its x and y stay 0.
        storey = m_spiral_stair->m_dim.m_storey_h;
        z0 = m_spiral_stair->m_z0;
        break;
    default:
        return;
    }
    centre.Set((xmin + xmax) * 0.5, (ymin + ymax) * 0.5, (storey + z0) * 0.5);
}

// Returns the fill thickness now in force, or 0.0 without a model.
double CKalvornDoc::SetFillThickness(double t)
{
    double* fill_d = nullptr;
    const int kind = m_app ? m_app->m_app_type : 0;
    if (kind == KC_KIND_STAIR && m_stair)
        fill_d = m_stair->m_banister.m_fill_d;
    else if (kind == KC_KIND_RECT_STAIR && m_rect_stair)
        fill_d = m_rect_stair->m_banister.m_fill_d;
    else if (kind == KC_KIND_SPIRAL_STAIR && m_spiral_stair)
        fill_d = m_spiral_stair->m_banister.m_fill_d;
    if (!fill_d)
        return 0.0;
    // Only t strictly between 0 and 500 is taken, set on both sides, and StairChanged runs only if
    // either side differed. A t of 600 is ignored and the old side-0 value is returned.
    if (t > 0.0 && t < 500.0 && (fill_d[0] != t || fill_d[1] != t)) {
        fill_d[0] = fill_d[1] = t;
        StairChanged();
    }
    return fill_d[0];
}

// ---------------------------------------------------------------------------------------------
// Refresh steps

void CKalvornDoc::ClearPrintBinding()
{
    // Both contexts lose their binding, so the next print recalculation binds them afresh to the
    // current model.
    m_kc_print_context.ClearBinding();
    m_spiral_print_context.ClearBinding();
}

namespace {

// The railing of the stair in force with winding or rectangular steps, or null.
ACBanister* RailingInForce(CKalvornDoc& d)
{
    // Only the winding and rectangular stairs are looked at; the spiral stair gives null.
    if (d.IsActiveKind(KC_KIND_STAIR) && d.m_stair)
        return &d.m_stair->m_banister;
    if (d.IsActiveKind(KC_KIND_RECT_STAIR) && d.m_rect_stair)
        return &d.m_rect_stair->m_banister;
    return nullptr;
}

// The inner flights of the railing in force that hold their elements back (bits 0-2).
int HeldInnerFlights(CKalvornDoc& d)
{
    // Bit f is set when side part f has no valid elements but a nonzero held mask. If only part 1
    // is held, the result is 2.
    const ACBanister* b = RailingInForce(d);
    int mask = 0;
    for (int f = 0; b && f < 3; ++f)
        if (b->m_side_parts[f].m_valid_mask == 0 && b->m_side_parts[f].m_held.mask != 0)
            mask |= 1 << f;
    return mask;
}

}  // namespace

// Builds the notice of inner railing flights that were held back; it is empty when no flight
// qualifies. A flight qualifies when its bit is set in m_held_back, it has no valid elements and
// its held mask is nonzero.
std::u16string HeldBackText(const ACBanister& b)
{
    std::vector<std::u16string> flights, lengths, no_post, post_lines;
    for (int f = 0; f < 3; ++f) {
        const ACBanisterSidePart& sp = b.m_side_parts[f];
        // Only side parts still held back when the edit is done.
        if (!(b.m_held_back & (1 << f)) || sp.m_valid_mask != 0 || sp.m_held.mask == 0)
            continue;
        // Flight numbers and handrail lengths, the lengths to one decimal in mm, are collected in
        // the same order, so both joined lists name the flights alike.
        flights.push_back(KCFormatString(u"%d.", f + 1));
        lengths.push_back(KCFormatString(u"%.1f mm", b.m_held_back_length[f]));
        if (b.m_held_back_no_post & (1 << f)) {
            no_post.push_back(KCFormatString(u"%d.", f + 1));
            post_lines.push_back(KCFormatString(u"%.1f mm", b.m_held_back_post_line[f]));
        }
    }
    if (flights.empty())
        return {};
    // "1.", "1. und 2.", "1., 2. und 3."
    auto join = [](const std::vector<std::u16string>& items) {
        std::u16string out;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0)
                out += i + 1 == items.size() ? u" und " : u", ";
            out += items[i];
        }
        return out;
    };
    // A handrail long enough but with no room for a post under it says where the posts would stand.
    std::u16string posts;
    // When every listed flight lacks room for a post, the flight phrase is left out of the post
    // clause; otherwise it names just those flights.
    if (!no_post.empty())
        posts = KCFormatString(u", und unter ihm bliebe%s mit Pfostenachsen %s neben der Stufenkante kein Platz für "
                               u"einen Pfosten",
                               no_post.size() == flights.size() ? std::u16string()
                                                                 : KCFormatString(u" im %s Lauf", join(no_post)),
                               join(post_lines));
    return KCFormatString(u"Das Geländer innen im %s Lauf wurde weggelassen: mit den gesetzten Abständen und Enden "
                          u"hätte der Handlauf dort eine Länge von %s%s. Es wird wieder gebaut, sobald der Lauf lang "
                          u"genug ist. Bitte prüfen Sie die Handlaufabstände, die Handlaufenden und die Maße der "
                          u"Treppe.",
                          join(flights), join(lengths), posts);
}

void CKalvornDoc::RefreshStairReplaced()
{
    // A new or opened stair is no edit that held a railing back.
    if (ACBanister* b = RailingInForce(*this))
        b->m_held_back = 0;
    // StairChanged and KeepViewItemOfStair run even when no refresh is possible; the tree, panes,
    // print binding and views follow only when it is.
    StairChanged();
    KeepViewItemOfStair();
    if (!CanRefresh())
        return;
    RefreshTree();
    m_app->RefreshPropertiesPane();
    ClearPrintBinding();
    m_app->UpdateAllViews(KC_HINT_STAIR_REPLACED);
}

void CKalvornDoc::RefreshModelChanged()
{
    // An edit that held back a railing side that carried a railing says so, once; the tree then
    // drops the railing groups it no longer has, and shows them again when an edit builds a
    // flight held back again.
    bool held_back = false;
    // m_held_back is cleared right after the text is built, so the same edit never shows the
    // notice twice; an empty text shows nothing and does not count as held back.
    if (ACBanister* b = RailingInForce(*this); b && b->m_held_back != 0) {
        const std::u16string text = HeldBackText(*b);
        b->m_held_back = 0;
        held_back = !text.empty();
        if (held_back)
            KCNotifyUser(text, u"", KC_MB_OK);
    }
    StairChanged();
    // True when a flight that the tree last recorded as held is no longer held, so its groups must
    // come back into the tree.
    const bool given_back = (m_held_in_tree & ~HeldInnerFlights(*this)) != 0;
    if ((held_back || given_back) && CanRefresh())
        RefreshTree();
    RefreshModelShown();
}

void CKalvornDoc::RefreshModelShown()
{
    // The put-back and the view-item check run before the refresh test, so they hold even without
    // a shell.
    StairPutBack();
    KeepViewItemOfStair();
    if (!CanRefresh())
        return;
    m_app->RefreshPropertiesPane();
    ClearPrintBinding();
    SetModifiedFlag(1);
    m_app->UpdateAllViews(KC_HINT_MODEL_CHANGED);
}

void CKalvornDoc::RefreshTree()
{
    // Records which flights are held when the tree is filled; RefreshModelChanged compares against
    // it.
    m_held_in_tree = HeldInnerFlights(*this);
    m_app->RefreshTreePane();
}

void CKalvornDoc::RefreshView(int hint)
{
    if (!CanRefresh())
        return;
    RefreshTree();
    m_app->RefreshPropertiesPane();
    // The modified flag is set here only while print views are shown.
    if (InPrintViews())
        SetModifiedFlag(1);
    m_app->UpdateAllViews(hint);
}

void CKalvornDoc::RefreshViews(int hint)
{
    // Without a refresh nothing runs, not even the StairChanged of the replaced and changed cases.
    // Those two cases and the view-item case do their own view updates and return; the others end
    // in one UpdateAllViews with the hint.
    if (!CanRefresh())
        return;
    switch (hint) {
    case KC_HINT_STAIR_REPLACED:
        RefreshStairReplaced();
        return;
    case KC_HINT_MODEL_CHANGED:
        RefreshModelChanged();
        return;
    case KC_HINT_PRINT_DATA:
        ClearPrintBinding();
        SetModifiedFlag(1);
        break;
    case KC_HINT_PRINT_PAGE:
    case KC_HINT_EXPORT_KIND:
        if (InPrintViews()) {
            m_app->RefreshPropertiesPane();
            SetModifiedFlag(1);
        }
        break;
    case KC_HINT_VIEW_ITEM:
        RefreshView(hint);
        return;
    case KC_HINT_3D_MASK:
        m_app->RefreshPropertiesPane();
        break;
    default:
        if (InPrintViews())
            SetModifiedFlag(1);
        break;
    }
    m_app->UpdateAllViews(hint);
}

// ---------------------------------------------------------------------------------------------
// Services beside the shell

int CKalvornDoc::RunDialog(KCDialogRecord& record)
{
    // Without a dialog runner every dialog counts as cancelled.
    return m_services.m_dialogs ? m_services.m_dialogs->RunModal(record) : KC_IDCANCEL;
}

int CKalvornDoc::ShowHelpTopic(int context_id)
{
    // Without a help service the answer is 0, the same as help that cannot be shown.
    return m_services.m_help ? m_services.m_help->ShowHelpTopic(context_id) : 0;
}
