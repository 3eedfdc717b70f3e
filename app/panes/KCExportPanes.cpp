/*
 * Builds the export tab's property grid and task tree from the document and applies the user's
 * edits and selections back to it. The option table ties each grid row's item id to one bit of
 * m_export_flags: filling reads the bit into "Ja"/"Nein", applying sets or clears it. The tree
 * lists the export kinds in three groups, marking the document's current kind with its "current"
 * image. Picking a kind stores it in m_export_kind and asks for a refill. The export, hand-over
 * and return items first pass ConfirmStringerRounding and then call the document's command.
 */
#include "app/panes/KCExportPanes.h"

#include <string>

#include "app/panes/KCDesignProperties.h"
#include "app/panes/KCPaneSinks.h"
#include "document/CKalvornDoc.h"
#include "model/ACStrings.h"
#include "foundation/core/KCNotifier.h"

namespace {

// The id must equal the option's position plus 1, because ApplyExportPropertyChange looks the bit
// up as kOptions[id - 1]. The bit is the option's flag in m_export_flags.
struct Option {
    int id;
    int bit;
    const char16_t* label;
    const char16_t* description;
};

// Entries 0 to 2 are always shown, 3 and 4 only with a railing, and 5 and 6 form the storage
// group.
constexpr Option kOptions[] = {
    {1, 1, u"Grundriss >", u"Schaltet den Export des Grundrisses ein oder aus."},
    {2, 2, u"Stufen >", u"Schaltet den Export der Stufen ein oder aus."},
    {3, 4, u"Holme / Wangen >", u"Schaltet den Export der Holme / Wangen ein oder aus."},
    {4, 8, u"Geländerseiten >", u"Schaltet den Export der Geländerseiten ein oder aus."},
    {5, 16, u"Geländerteile >", u"Schaltet den Export der Geländerteile ein oder aus."},
    {6, 0x40, u"als einzelne Dateien >", u"Schaltet das Speichern der Auswahl in einzelnen Dateien ein oder aus."},
    {7, 0x80, u"Blöcke auflösen >",
     u"Schaltet die Gruppierung zusammengehörender Bauteile als Blöcke ein oder aus."},
};

// The value follows the option's bit. For example, flags 0x41 give "Ja" for the first and sixth
// options and "Nein" for the rest.
KCGridRow YesNo(const Option& o, int flags)
{
    KCGridRow r;
    r.label = o.label;
    r.value = (flags & o.bit) ? u"Ja" : u"Nein";
    r.description = o.description;
    r.item_id = o.id;
    r.options = {u"Ja", u"Nein"};
    r.state = KCRowState::YesNo;
    return r;
}

// The kind is both the tree item's code and the value stored in m_export_kind. current_image is
// used for the item whose kind equals the document's current kind.
struct KindItem {
    const char16_t* text;
    int kind;
    int image;
    int current_image;
};

constexpr KindItem kDxfKinds[] = {
    {u"Standard (CAD, CNC, Laser)", 100, KC_EXPORT_IMAGE_DXF, KC_EXPORT_IMAGE_DXF_CURRENT},
    {u"für TENADO", 101, KC_EXPORT_IMAGE_DXF, KC_EXPORT_IMAGE_DXF_CURRENT},
    {u"für MegaCAD", 102, KC_EXPORT_IMAGE_DXF, KC_EXPORT_IMAGE_DXF_CURRENT},
};
constexpr KindItem kListKinds[] = {
    {u"für Komet", 202, KC_EXPORT_IMAGE_LIST, KC_EXPORT_IMAGE_LIST_CURRENT},
    {u"für NetSoft", 203, KC_EXPORT_IMAGE_LIST, KC_EXPORT_IMAGE_LIST_CURRENT},
};
constexpr KindItem k3DKinds[] = {
    {u"PSS nach DSTV", 301, KC_EXPORT_IMAGE_3D, KC_EXPORT_IMAGE_3D_CURRENT},
    {u"Graitec Advance Steel", 304, KC_EXPORT_IMAGE_3D, KC_EXPORT_IMAGE_3D_CURRENT},
};

// mask_bit is tested against the cad_programs mask. code is the item code that OnExportTreeSelect
// dispatches on.
struct HandOverItem {
    int mask_bit;
    const char16_t* text;
    int image;
    int code;
};

constexpr HandOverItem kHandOvers[] = {
    {1, u"Direktübergabe an MegaCAD (2D)", 12, 651},
    {2, u"Direktübergabe an TENADO (2D)", 13, 652},
    {8, u"Direktübergabe an AutoCAD (2D)", 15, 654},
    {16, u"Direktübergabe an AutoCAD LT (2D)", 16, 655},
};

int Add(KCTreeSink& tree, int parent, const char16_t* text, int image, int code, bool bold)
{
    const int item = tree.AddItem(parent, text, image, image, code);
    if (bold)
        tree.SetBold(item);
    return item;
}

// The heading gets code 0, so selecting it leaves the export kind unchanged. The group handle is
// returned so the caller can expand the group after the tree is built.
template <std::size_t N>
int AddKinds(KCTreeSink& tree, int root, const char16_t* heading, const KindItem (&kinds)[N], int current)
{
    const int group = Add(tree, root, heading, KC_EXPORT_IMAGE_GROUP, 0, true);
    for (const KindItem& k : kinds)
        Add(tree, group, k.text, k.kind == current ? k.current_image : k.image, k.kind, false);
    return group;
}

// Only the first two characters are checked, so any text beginning "Ja" counts as yes. Empty or
// one-character text counts as no.
bool StartsWithYes(const std::u16string& text)
{
    return text.size() >= 2 && text[0] == u'J' && text[1] == u'a';
}

}  // namespace

void FillExportPropertyGrid(KCGridSink& grid, const CKalvornDoc* doc)
{
    if (!doc)
        return;
    grid.SetColours(KC_GRID_BACKGROUND, KC_GRID_BACKGROUND);
    const int flags = doc->m_export_flags;
    const bool railing = doc->HasBanister();
    const int choice = grid.AddGroup(u"Auswahl");
    // Rows 3 and 4 are skipped without a railing, but their bits in m_export_flags are kept as
    // they were.
    for (int i = 0; i < 5; ++i)
        if (i < 3 || railing)
            grid.AddRow(choice, YesNo(kOptions[i], flags));
    const int storage = grid.AddGroup(u"Speicher-Optionen");
    for (int i = 5; i < 7; ++i)
        grid.AddRow(storage, YesNo(kOptions[i], flags));
}

void ApplyExportPropertyChange(KCPropertyRow& row, CKalvornDoc& doc)
{
    if (!row.IsText())
        return;
    const int id = row.ItemId();
    // Ids outside 1 to 7 are ignored, since they would index past the option table.
    if (id < 1 || id > 7)
        return;
    const int bit = kOptions[id - 1].bit;
    if (StartsWithYes(row.Text()))
        doc.m_export_flags |= bit;
    else
        doc.m_export_flags &= ~bit;
    if (doc.App())
        doc.App()->RefreshPropertiesPane();
    // Only the five "Auswahl" options request a view fit; the two storage options do not.
    if (id <= 5)
        doc.m_view_request = 1;
    if (doc.HasModel() && doc.App())
        doc.App()->UpdateAllViews(KC_HINT_EXPORT_KIND);
}

void FillExportTree(KCTreeSink& tree, const CKalvornDoc* doc, int cad_programs)
{
    if (!doc)
        return;
    tree.SetBackground(0xFEF1E7);
    // The tree is rebuilt from nothing, so item handles from an earlier build are invalid
    // afterwards.
    tree.Clear();
    const int current = doc->m_export_kind;
    const int root = Add(tree, 0, u"Exportansicht", KC_EXPORT_IMAGE_GROUP, 0, true);
    const int groups[3] = {AddKinds(tree, root, u"DXF-Exporte", kDxfKinds, current),
                           AddKinds(tree, root, u"Stücklisten-Exporte", kListKinds, current),
                           AddKinds(tree, root, u"3D-Exporte", k3DKinds, current)};
    Add(tree, root, u"Exportieren", 19, KC_EXPORT_ITEM_EXPORT, true);
    Add(tree, root, u"Exportieren + E-Mail", 14, KC_EXPORT_ITEM_MAIL, true);
    for (const HandOverItem& h : kHandOvers)
        if (cad_programs & h.mask_bit)
            Add(tree, root, h.text, h.image, h.code, false);
    // A return item is added only for client 1 or 3; any other value adds none.
    const int client = doc->m_old_project.m_client;
    if (client == 1)
        Add(tree, root, u"Zurück zu MegaCAD", 22, 702, true);
    else if (client == 3)
        Add(tree, root, u"Zurück zu TENADO", 22, 703, true);
    for (int g : groups)
        tree.Expand(g);
    tree.Expand(root);
}

// Returns 1 without asking unless the application is the stair kind and valid stringer data exist.
// Print data are recalculated first when the print context is not bound. The inner stringers are
// used, and the outer ones only when there are no inner ones. Option bit 2 set skips the question.
// Only a "No" answer returns 0.
int ConfirmStringerRounding(CKalvornDoc& doc)
{
    if (!doc.App() || doc.App()->m_app_type != KC_KIND_STAIR)
        return 1;
    PrintContextKCStair& pc = doc.m_kc_print_context;
    if (!pc.IsBound())
        doc.RecalcPrintData();
    const KIStairAccess& access = pc.m_stair_access;
    if (!pc.m_access_valid || !access.Valid() || !access.m_strings_valid)
        return 1;
    const ACStrings* strings = access.m_strings.m_inner ? access.m_strings.m_inner : access.m_strings.m_outer;
    if (!strings || (strings->m_options & 2))
        return 1;
    const int answer = KCNotifyUser(u"Die Wangen sind nicht ausgerundet, ist das beabsichtigt? \r\n\r\n"
                                    u"(Sie können das in der Entwurfsansicht ändern)",
                                    u"", KC_MB_YESNO);
    return answer == KC_IDNO ? 0 : 1;
}

void OnExportTreeSelect(int code, KCTreeSink& tree, CKalvornDoc& doc)
{
    switch (code) {
    // The command items clear the selection, run only after the stringer question and then return
    // without touching the export kind.
    case KC_EXPORT_ITEM_EXPORT:
    case KC_EXPORT_ITEM_MAIL:
        tree.Unselect();
        if (ConfirmStringerRounding(doc))
            doc.ExportToFile(code == KC_EXPORT_ITEM_MAIL ? 1 : 0);
        return;
    case 651:
    case 652:
    case 654:
    case 655:
        tree.Unselect();
        if (ConfirmStringerRounding(doc))
            doc.HandOverToCadProgram(code);
        return;
    case 702:
    case 703:
        tree.Unselect();
        if (ConfirmStringerRounding(doc))
            doc.ReturnToCadProgram(code);
        return;
    case 0:
        return;  // a heading: the chosen kind stays
    default:
        break;
    }
    // Every other nonzero code is taken as an export kind, such as 100 or 304. Refill rebuilds the
    // tree after the event, so the "current" image moves to the new kind.
    doc.m_export_kind = code;
    tree.Refill();
    if (doc.App())
        doc.App()->RefreshPropertiesPane();
    doc.m_view_request = 1;
    if (doc.HasModel() && doc.App())
        doc.App()->UpdateAllViews(KC_HINT_EXPORT_KIND);
}
