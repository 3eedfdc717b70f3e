#pragma once
// The 3D options of the properties pane and the tree pane while the 3D tab is active, without a
// window: the rows of the property grid with their option bits, the change of one row, the
// items of the tree and what a click on one of them does. The panes' windows (OGL3DPanes.cpp)
// build their controls from these.

#include <string>
#include <vector>

class CKalvornDoc;
class KCAppState;
class KCTreeSink;

// Property ids.
inline constexpr int KC_3D_PROP_FILL_THICKNESS = 12;
inline constexpr int KC_3D_PROP_BACKGROUND = 16;

enum class KC3DRowKind { Colour, YesNo, Length };

// One row of the grid.
struct KC3DGridRow {
    int group = 0;  // 0 "Ansicht", 1 "Farbe und Licht"
    int id = 0;
    KC3DRowKind kind = KC3DRowKind::YesNo;
    std::u16string label;
    std::u16string description;
    bool yes = false;       // YesNo
    int colour = 0;         // Colour: 0x00BBGGRR
    std::u16string text;    // Length: the fill thickness in the current unit
};

inline constexpr const char16_t* KC_3D_GROUPS[2] = {u"Ansicht", u"Farbe und Licht"};
inline constexpr int KC_3D_PANE_BACKGROUND = 0xFEF1E7;

// The rows in their order; the five railing rows only while the railing is shown.
std::vector<KC3DGridRow> Build3DGridRows(CKalvornDoc& doc, const KCAppState& app);
// A changed text row: the bit of a yes/no row ("Ja" when the first two characters are "Ja")
// set or cleared in its word through the document; the fill thickness checked (0.1 to 300 mm,
// the range message otherwise) and set, `text` becoming the thickness in force. 1 when the row
// was taken, 0 when refused or unknown.
int Apply3DTextChange(CKalvornDoc& doc, KCAppState& app, int id, std::u16string& text);
// A changed background colour: the application's colour, the views updated (hint 0).
void Apply3DBackground(KCAppState& app, int colour);

// One item of the tree; parent is the index of an earlier item, -1 the root.
struct KC3DTreeItem {
    const char16_t* text;
    int parent;
    int image;
    int selected_image;
    unsigned data;
    bool bold;
};
inline constexpr int KC_3D_TREE_ITEM_COUNT = 26;
extern const KC3DTreeItem KC_3D_TREE[KC_3D_TREE_ITEM_COUNT];
// The text of an item ("%d. Ansicht" and the like numbered).
std::u16string KC3DTreeText(int index);

// The tree: background, the items in their order, each group expanded after its children, the
// root last. Nothing without a document.
void Fill3DTree(KCTreeSink& tree, CKalvornDoc* doc);

// What a click on a tree item asks of the application.
enum class KC3DCommand { Nothing, RenderMaterial, TakeViewTo3DPrint, SaveViewImage, LightBrightness, TextureScale };
struct KC3DTreeAction {
    bool unselect = false;  // a one-shot item: the selection is removed, so it can be chosen again
    KC3DCommand command = KC3DCommand::Nothing;
    int arg = 0;  // the slot of RenderMaterial, the light of LightBrightness
};
// Sets the application's 3D mouse mode and the chooser bit 0x8000 of the display mask for the
// item data, or names the command to run.
KC3DTreeAction On3DTreeSelect(unsigned data, CKalvornDoc& doc, KCAppState& app);
