/*
 * Builds the rows of the 3D property grid and the items of the 3D tree from fixed tables, and
 * applies changes made in them. kYesNo ties each yes/no row to one bit of the document's render
 * mode or display mask. Build3DGridRows reads those bits and Apply3DTextChange sets or clears them
 * through the document's setters. The fill thickness row goes through SetFillThickness, which is
 * called with -1.0 wherever only the current value is read. KC_3D_TREE lists the items with parent
 * indices; Fill3DTree adds them in table order, and On3DTreeSelect turns an item's data word into
 * a mouse mode, a display bit or a command.
 */
#include "views/view3d/OGL3DOptions.h"

#include <array>

#include "app/core/KCAppState.h"
#include "app/panes/KCPaneSinks.h"
#include "document/CKalvornDoc.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"

namespace {

enum Word { kRender, kDisplay };

struct YesNoRow {
    int group;
    int id;
    Word word;
    unsigned bit;
    bool railing;  // shown only with the railing bit 0x40
    const char16_t* label;
    const char16_t* description;
};

// Group 0 rows are emitted in table order. Group 1 rows follow in table order (ids 17, 15, 13,
// 14), so ids need not ascend. The railing rows, ids 8 to 11, are skipped while display bit 0x40
// is off.
constexpr std::array<YesNoRow, 15> kYesNo = {{
    {0, 1, kRender, 0x1, false, u"Drahtmodell", u"Schaltet die Anzeige des Drahtmodelles ein oder aus."},
    {0, 2, kRender, 0x2, false, u"Rendering", u"Schaltet die Anzeige des Renderings ein oder aus."},
    {0, 3, kDisplay, 0x2, false, u"Wände",
     u"Schaltet die Anzeige der Wände ein oder aus, sofern Wände verwendet werden."},
    {0, 4, kDisplay, 0x4, false, u"Stufen", u"Schaltet die Anzeige der Stufen ein oder aus."},
    {0, 5, kDisplay, 0x8, false, u"Stufenauflagen", u"Schaltet die Anzeige der Stufenauflagen ein oder aus."},
    {0, 6, kDisplay, 0x10, false, u"Holme/Wangen", u"Schaltet die Anzeige der Holme/Wangen ein oder aus."},
    {0, 7, kDisplay, 0x40, false, u"Geländer", u"Schaltet die Anzeige des Geländers ein oder aus."},
    {0, 8, kDisplay, 0x80, true, u"Handlauf", u"Schaltet die Anzeige des Handlaufes ein oder aus."},
    {0, 9, kDisplay, 0x100, true, u"Pfosten", u"Schaltet die Anzeige der Pfosten ein oder aus."},
    {0, 10, kDisplay, 0x200, true, u"Pfostenbefestigungen",
     u"Schaltet die Anzeige der Pfostenbefestigungen ein oder aus."},
    {0, 11, kDisplay, 0x400, true, u"Geländerfüllung", u"Schaltet die Anzeige de Geländerfüllung ein oder aus."},
    {1, 17, kDisplay, 0x4000, false, u"Drehpunktmarkierung", u"Schaltet die Drehpunktmarkierung ein oder aus."},
    {1, 15, kDisplay, 0x2000, false, u"Farbe", u"Schaltet die Darstellung in Farbe ein oder aus."},
    {1, 13, kDisplay, 0x800, false, u"Spotlicht 1", u"Schaltet Spotlicht 1 ein oder aus."},
    {1, 14, kDisplay, 0x1000, false, u"Spotlicht 2", u"Schaltet Spotlicht 2 ein oder aus."},
}};

// A linear search; an unknown id gives null, which the caller treats as a refused row.
const YesNoRow* FindYesNo(int id)
{
    for (const YesNoRow& r : kYesNo)
        if (r.id == id)
            return &r;
    return nullptr;
}

KC3DGridRow YesNo(const YesNoRow& r, const KC3DOptionWords& w)
{
    KC3DGridRow row;
    row.group = r.group;
    row.id = r.id;
    row.label = r.label;
    row.description = r.description;
    // Example: row 7 with a display mask of 0x46 tests 0x46 & 0x40, which is nonzero, so the row
    // shows yes.
    row.yes = ((r.word == kRender ? w.m_3d_render_mode : w.m_3d_display_mask) & r.bit) != 0;
    return row;
}

std::u16string ThicknessText(double mm)
{
    return FormatLength(mm);
}

}  // namespace

std::vector<KC3DGridRow> Build3DGridRows(CKalvornDoc& doc, const KCAppState& app)
{
    std::vector<KC3DGridRow> rows;
    KC3DGridRow bg;
    bg.group = 0;
    bg.id = KC_3D_PROP_BACKGROUND;
    bg.kind = KC3DRowKind::Colour;
    bg.label = u"Hintergrundfarbe";
    bg.description = u"Auswahl der Farbe für den Hintergrund.";
    bg.colour = app.m_bg_color_3d;
    rows.push_back(bg);
    const KC3DOptionWords& w = doc.m_3d;
    const bool railing = (w.m_3d_display_mask & 0x40) != 0;
    for (const YesNoRow& r : kYesNo) {
        if (r.group != 0 || (r.railing && !railing))
            continue;
        rows.push_back(YesNo(r, w));
        // The thickness row is placed after the fill row (id 11), so it is hidden along with the
        // railing rows; its group stays at the default 0.
        if (r.id == 11) {
            KC3DGridRow t;
            t.id = KC_3D_PROP_FILL_THICKNESS;
            t.kind = KC3DRowKind::Length;
            t.label = u"Geländerfüllungsstärke";
            t.description = u"Ändern Sie hier die Geländerfüllungsstärke.";
            t.text = ThicknessText(doc.SetFillThickness(-1.0));
            rows.push_back(t);
        }
    }
    // The second pass appends the group 1 rows after the whole of group 0.
    for (const YesNoRow& r : kYesNo)
        if (r.group == 1)
            rows.push_back(YesNo(r, w));
    return rows;
}

int Apply3DTextChange(CKalvornDoc& doc, KCAppState& app, int id, std::u16string& text)
{
    if (id == KC_3D_PROP_FILL_THICKNESS) {
        double value = doc.SetFillThickness(-1.0);  // shown again when the text is refused
        // A refused text returns 0 and leaves the document's thickness untouched.
        if (!KCCheckLengthText(text, 0.1, 300.0, value))
            return 0;
        // The setter's result is written back into text, so the grid shows the thickness the
        // document actually holds.
        const double in_force = doc.SetFillThickness(value);
        text = ThicknessText(in_force);
        // Views are updated only while a model exists; in print view mode the document is also
        // marked modified.
        if (doc.HasModel()) {
            if (app.m_view_mode == KC_VIEW_MODE_PRINT)
                doc.SetModifiedFlag();
            app.UpdateAllViews(0);
        }
        return 1;
    }
    const YesNoRow* r = FindYesNo(id);
    if (!r)
        return 0;
    // Any text not starting with "Ja", empty text included, clears the bit.
    const bool yes = text.size() >= 2 && text.compare(0, 2, u"Ja") == 0;
    if (r->word == kRender) {
        const unsigned w = doc.m_3d.m_3d_render_mode;
        doc.Set3DRenderMode(yes ? (w | r->bit) : (w & ~r->bit));
    } else {
        const unsigned w = doc.m_3d.m_3d_display_mask;
        doc.Set3DDisplayFlags(yes ? (w | r->bit) : (w & ~r->bit));
    }
    return 1;
}

void Apply3DBackground(KCAppState& app, int colour)
{
    app.m_bg_color_3d = colour;
    app.UpdateAllViews(0);
}

// ---------------------------------------------------------------------------------------------
// Tree

const KC3DTreeItem KC_3D_TREE[KC_3D_TREE_ITEM_COUNT] = {
    {u"3D-Ansicht", -1, 2, 2, 1, true},
    {u"%d. Ansicht", 0, 2, 2, 1, true},
    {u"Drehen", 1, 6, 7, 1, false},
    {u"Standardansicht wählen", 1, 6, 7, 32, false},
    {u"%d. Beleuchtung", 0, 2, 2, 1, true},
    {u"Spot 1 verschieben", 4, 6, 7, 256, false},
    {u"Spot 2 verschieben", 4, 6, 7, 257, false},
    {u"Helligkeit 1", 4, 5, 5, 0x1200, false},
    {u"Helligkeit 2", 4, 5, 5, 0x1201, false},
    {u"%d. Farben und Muster", 0, 2, 2, 1, true},
    {u"Stufen", 9, 3, 3, 0x11003, false},
    {u"Stufenauflagen", 9, 3, 3, 0x11015, false},
    {u"Holme", 9, 3, 3, 0x11004, false},
    {u"Wangen", 9, 3, 3, 0x11005, false},
    {u"Handlauf", 9, 3, 3, 0x11006, false},
    {u"Gurte", 9, 3, 3, 0x11009, false},
    {u"Stäbe", 9, 3, 3, 0x11008, false},
    {u"Fußleiste", 9, 3, 3, 0x11010, false},
    {u"Geländerfüllung", 9, 3, 3, 0x11007, false},
    {u"Pfosten", 9, 3, 3, 0x11011, false},
    {u"Fußplatten", 9, 3, 3, 0x11012, false},
    {u"Stege", 9, 3, 3, 0x11013, false},
    {u"Schrauben", 9, 3, 3, 0x11014, false},
    {u"Wände", 9, 3, 3, 0x11002, false},
    {u"%d. Speichern", 0, 2, 2, 1, true},
    {u"in Datei speichern", 24, 19, 19, 0x11021, false},
};

std::u16string KC3DTreeText(int index)
{
    if (index < 0 || index >= KC_3D_TREE_ITEM_COUNT)
        return {};
    const KC3DTreeItem& item = KC_3D_TREE[index];
    if (item.parent != 0 || !item.bold)
        return item.text;
    // Example: "%d. Farben und Muster" at index 9 counts the bold root children at 1, 4 and 9, so
    // it becomes "3. Farben und Muster".
    int number = 0;  // the groups under the root are numbered from 1
    for (int i = 0; i <= index; ++i)
        number += KC_3D_TREE[i].parent == 0 && KC_3D_TREE[i].bold;
    char16_t text[64];
    FormatText(text, 64, item.text, number);
    return text;
}

void Fill3DTree(KCTreeSink& tree, CKalvornDoc* doc)
{
    if (!doc)
        return;
    tree.SetBackground(KC_3D_PANE_BACKGROUND);
    tree.Clear();
    int handles[KC_3D_TREE_ITEM_COUNT] = {};
    for (int i = 0; i < KC_3D_TREE_ITEM_COUNT; ++i) {
        const KC3DTreeItem& item = KC_3D_TREE[i];
        // Every parent comes before its children in the table, so its handle is already set. The
        // root (-1) is added under handle 0.
        const int parent = item.parent < 0 ? 0 : handles[item.parent];
        handles[i] = tree.AddItem(parent, KC3DTreeText(i), item.image, item.selected_image,
                                  static_cast<int>(item.data));
        if (item.bold)
            tree.SetBold(handles[i]);
    }
    // Groups are expanded only after all items exist, and the root last.
    for (int i = 1; i < KC_3D_TREE_ITEM_COUNT; ++i)
        if (KC_3D_TREE[i].parent == 0)
            tree.Expand(handles[i]);
    tree.Expand(handles[0]);
}

KC3DTreeAction On3DTreeSelect(unsigned data, CKalvornDoc& doc, KCAppState& app)
{
    KC3DTreeAction a;
    // Bit 0x1000 marks a one-shot item, for example the brightness items 0x1200 and 0x1201.
    a.unselect = (data & 0x1000) != 0;
    if (data & 0x10000) {
        // Bit 0x1000 is stripped before matching. Example: "Stufen" has 0x11003, which becomes
        // 0x10003 and gives RenderMaterial with slot 4.
        const unsigned code = data & ~0x1000u;
        struct Slot {
            unsigned code;
            int slot;
        };
        static constexpr Slot kSlots[] = {{0x10002, 8},  {0x10003, 4},  {0x10004, 5},  {0x10005, 6},
                                          {0x10006, 11}, {0x10007, 12}, {0x10008, 13}, {0x10009, 14},
                                          {0x10010, 15}, {0x10011, 10}, {0x10012, 16}, {0x10013, 17},
                                          {0x10014, 18}, {0x10015, 19}};
        for (const Slot& s : kSlots)
            if (s.code == code) {
                a.command = KC3DCommand::RenderMaterial;
                a.arg = s.slot;
                return a;
            }
        // "in Datei speichern" (0x11021) reduces to 0x10021 and asks to save the view image. A
        // code matching nothing returns Nothing.
        if (code == 0x10020)
            a.command = KC3DCommand::TakeViewTo3DPrint;
        else if (code == 0x10021)
            a.command = KC3DCommand::SaveViewImage;
        return a;
    }
    const unsigned mask = doc.m_3d.m_3d_display_mask;
    // Example: 0x1201 keeps 0x201 = 513, which gives LightBrightness with arg 1.
    switch (data & 0xFFF) {
    case 2:
        app.m_3d_mouse_mode = 1;
        break;
    case 16:
        app.m_3d_mouse_mode = 2;
        break;
    case 32:
        app.m_3d_mouse_mode = 3;
        doc.Set3DDisplayFlags(mask | 0x8000);
        break;
    case 256:
        app.m_3d_mouse_mode = 20;
        break;
    case 257:
        app.m_3d_mouse_mode = 21;
        break;
    case 512:
    case 513:
        a.command = KC3DCommand::LightBrightness;
        a.arg = static_cast<int>(data & 0xFFF) - 512;
        break;
    case 514:
    case 515:
        a.command = KC3DCommand::TextureScale;
        break;
    // Group items (data 1) and "Drehen" land here, which resets the mouse mode and clears the
    // chooser bit that item 32 sets.
    default:
        app.m_3d_mouse_mode = 0;
        doc.Set3DDisplayFlags(mask & ~0x8000u);
        break;
    }
    return a;
}
