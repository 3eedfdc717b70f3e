#pragma once
// The panes of the export tab: the export options in the properties pane (which groups the
// drawing holds, one file per group, exploded blocks) and the export task tree, in which the
// user picks the export kind and starts the export, the export by e-mail, the direct hand-over
// to an outside CAD program or the return to the calling one.

class CKalvornDoc;
class KCGridSink;
class KCPropertyRow;
class KCTreeSink;

// Item data of the tree's command items.
inline constexpr int KC_EXPORT_ITEM_EXPORT = 401;
inline constexpr int KC_EXPORT_ITEM_MAIL = 402;

// Tree images.
inline constexpr int KC_EXPORT_IMAGE_GROUP = 2;
inline constexpr int KC_EXPORT_IMAGE_DXF = 8;
inline constexpr int KC_EXPORT_IMAGE_DXF_CURRENT = 11;
inline constexpr int KC_EXPORT_IMAGE_LIST = 18;
inline constexpr int KC_EXPORT_IMAGE_LIST_CURRENT = 21;
inline constexpr int KC_EXPORT_IMAGE_3D = 17;
inline constexpr int KC_EXPORT_IMAGE_3D_CURRENT = 20;

// The two option groups; rows 4 and 5 (railing sides and parts) only for a stair with a
// railing. Nothing without a document.
void FillExportPropertyGrid(KCGridSink& grid, const CKalvornDoc* doc);
// One changed option: "Ja..." sets its flag bit, anything else clears it; the pane is then
// filled again, the group rows make the view fit the drawing at its next paint, and the views
// hear hint 5.
void ApplyExportPropertyChange(KCPropertyRow& row, CKalvornDoc& doc);

// The task tree; `cad_programs` is the availability mask of the outside CAD programs (bits 1
// MegaCAD, 2 TENADO, 8 AutoCAD, 16 AutoCAD LT), found anew for each build. Nothing without a
// document.
void FillExportTree(KCTreeSink& tree, const CKalvornDoc* doc, int cad_programs);
// A selected item: the export kinds become the document's (a heading, data 0, keeps it); the
// export, hand-over and return items run the document's commands after the stringer question.
void OnExportTreeSelect(int code, KCTreeSink& tree, CKalvornDoc& doc);

// Asked before every export, hand-over and return of a stair with winding steps whose stringers
// are not rounded: 1 go on, 0 cancelled.
int ConfirmStringerRounding(CKalvornDoc& doc);
