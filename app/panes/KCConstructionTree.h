#pragma once
// The construction tree of the design mode: the task list through which the user walks a
// stair's design. Every item carries an item code (0: runs nothing):
//   0x10000  mode item: it stays selected after the click (else the tree drops the selection);
//   0x1000 / 0x2000  inner / outer side (railing views 512/513, with 0x4000 stringer views
//            1024/1025);
//   0x800    the low 12 bits are a sub-item code 0x801..0x81C (an interactive mode of the design
//            view, which becomes the document's selection word; 0x814..0x81C the winding
//            parameters of a stair with winding steps, edited with the slider);
//   0x100    the low 12 bits (296..511) are a command or view code.
// The tree differs by stair kind and by the model's state; it is rebuilt from the model at every
// refresh, only the two remembered expansion words survive a rebuild.

class CKalvornDoc;
class KCDesignCommands;
class KCTreeSink;

inline constexpr int KC_TREE_BACKGROUND = 0xFEF1E7;

// Tree images by what they show.
inline constexpr int KC_TREE_IMAGE_GROUP = 2;
inline constexpr int KC_TREE_IMAGE_DIALOG = 3;
inline constexpr int KC_TREE_IMAGE_SLIDER = 5;
inline constexpr int KC_TREE_IMAGE_MODE = 6;
inline constexpr int KC_TREE_IMAGE_MODE_SELECTED = 7;
inline constexpr int KC_TREE_IMAGE_COMMAND = 10;

// The remembered expansion of the railing sides' sub-groups, one word per side (0 inner,
// 1 outer), kept for the run: bit 0x08 the "Pfosten" group, bit 0x10 the "Kontrollpunkte" group.
inline constexpr int KC_TREE_EXPAND_POSTS = 0x08;
inline constexpr int KC_TREE_EXPAND_CONTROLS = 0x10;
int KCTreeExpansionWord(int side);
void KCResetTreeExpansion();
// The user opened or closed a group with its expander button: a remembered group (codes 386 to
// 389) keeps the state for the next rebuild, as a click on it does.
void KCTreeGroupExpanded(int code, bool expanded);

// Fills the tree (emptied first) for the document's current stair: nothing without a document
// or without the model of the application's stair kind.
void FillConstructionTree(KCTreeSink& tree, CKalvornDoc* doc);

// A mouse click on the item `item` (a handle of `tree`) with the code `code`: selects a view,
// stores a sub-item code as the selection word, or runs a command of `commands`. Nothing
// without a document, without the model of the application's kind, or for code 0.
void OnConstructionTreeSelect(int code, KCTreeSink& tree, int item, CKalvornDoc* doc, KCDesignCommands& commands);
