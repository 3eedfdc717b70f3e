#pragma once
// The print contexts the document holds, one for stairs of kinds 1000 and 2000 and one for the
// spiral stair: the page settings of the view shown, the drawable page area, the options and
// page counters of every print view, the stair access bound to the current model, and the
// model and drawing-data pointers the document binds before every use. The document clears the
// binding words whenever the model changed.
//
// The contexts are records here; their own operations (settings of a view, binding, rebuilding
// a view, page steps) belong to printing, which the document reaches through KCPrintContextOps
// (document/KCPrintServices.h).

#include "geometry/KISpiralStairAccess.h"
#include "geometry/KIStairAccess.h"

class ACRectStair;
class ACSpiralStair;
class ACStair;
class IDSpiralStairData;
class IDStairData;

// Print views (m_view).
inline constexpr int PRINT_VIEW_3D = 0;
inline constexpr int PRINT_VIEW_FLOORPLAN = 1;
inline constexpr int PRINT_VIEW_STEPS = 2;
inline constexpr int PRINT_VIEW_STRINGERS = 3;        // stringers or beams
inline constexpr int PRINT_VIEW_PARTSLIST = 4;        // the stair's parts list
inline constexpr int PRINT_VIEW_BANISTER_SIDES = 5;
inline constexpr int PRINT_VIEW_BANISTER_PARTS = 6;
inline constexpr int PRINT_VIEW_PARTSLIST2 = 7;       // the railing's parts list
inline constexpr int PRINT_VIEW_COUNT = 8;

// The page block of a paged view (2..7).
struct PrintViewPages {
    int m_packing = 1;   // 0 one item per page, 1 as many as fit; the lists: their sort key
    int m_count = 0;     // page count of the view built last
    int m_maximal = 1;   // packing flag handed to the builders (1 when m_packing is 1; 0 for the lists)
    int m_page = 0;      // current page, from 0
};

class PrintContext {
public:
    PrintContext();
    virtual ~PrintContext() = default;

    // The model changed: the print and export views bind their stair access again and rebuild
    // their drawing data before they draw.
    void ClearBinding()
    {
        m_valid = 0;
        m_access_valid = 0;
        DropAccess();
    }
    bool IsBound() const { return m_valid != 0 && m_access_valid != 0; }

    // Page count of the view shown, with its current page (from 0): the floor plan and the 3D
    // view have one page; a paged view its stored count and page; any other view 0 pages and
    // the page of the steps view.
    int GetPageCount(int& page) const;

    // The page block of view 2..7 (null for any other view).
    PrintViewPages* Pages(int view);
    const PrintViewPages* Pages(int view) const;

    int m_view = PRINT_VIEW_FLOORPLAN;  // print view shown, 0..7
    int m_printer_slot = 0;             // 0..2
    int m_scale = 20;                   // 1 : m_scale
    // Page flags, from bits 3, 4, 6 and 5 of the view's settings word.
    int m_color = 0;
    int m_title_block = 1;
    int m_centered = 1;
    int m_flag5 = 0;
    // Drawable area of one page in model millimetres (the paper area times the scale).
    double m_page_width = 0.0;
    double m_page_height = 0.0;
    // Binding words: the context is bound, and its stair access is (set by the context's
    // refresh when m_stair_access is valid).
    int m_valid = 0;
    int m_access_valid = 0;
    // Floor plan (view 1).
    int m_plan_mode = 0;        // 0 standard, 1 step-oriented, 2 assembly-oriented
    int m_plan_banister = 0;
    int m_plan_dims = 1;
    int m_plan_walk_dims = 0;
    int m_plan_beam_dims = 0;
    // Page blocks of views 2..7 (index: the view; 0 and 1 unused).
    PrintViewPages m_pages[PRINT_VIEW_COUNT];
    // Steps (view 2): 0 no dimensions, 1 lengths, 2 coordinates.
    int m_steps_dims = 1;
    // Stringers or beams (view 3).
    int m_str_dims = 1;
    int m_str_step_dims = 0;    // lateral stringers: 0 none, 1 top, 2 bottom, 3 holes
    int m_str_lying = 0;
    int m_str_posnr = 0;
    int m_str_post_positions = 0;
    // The two saw switches of the stair's parts list (view 4) and of the railing's (view 7):
    // length indication, cut angle.
    int m_list_switches[2] = {0, 0};
    int m_list2_switches[2] = {0, 0};
    // Railing side views (view 5).
    int m_ban_dims = 1;
    int m_ban_posnr = 1;
    int m_ban_substructure = 1;
    int m_ban_jig_values = 0;
    int m_ban_bent_segments = 0;
    // Railing parts (view 6).
    int m_parts_dims = 1;
    int m_parts_posnr = 1;
    int m_parts_handrail = 1;
    int m_parts_posts = 1;
    int m_parts_booms = 1;
    int m_parts_filling = 1;
    int m_parts_extra_fb = 1;
    int m_parts_post_mounts = 1;
    int m_parts_holes = 0;
    // Parts-list word of the application (bit 0 length indication, bit 1 cut angle).
    int m_pl_params = 0;

protected:
    // The stair access no longer stands for the model.
    virtual void DropAccess() {}
};

class PrintContextKCStair : public PrintContext {
public:
    KIStairAccess m_stair_access;
    ACStair* m_stair = nullptr;            // exactly one of the two model pointers is set
    ACRectStair* m_rect_stair = nullptr;
    IDStairData* m_data = nullptr;

protected:
    void DropAccess() override { m_stair_access.m_valid = 0; }
};

class PrintContextKCSpiral : public PrintContext {
public:
    KISpiralStairAccess m_stair_access;
    ACSpiralStair* m_spiral_stair = nullptr;
    IDSpiralStairData* m_data = nullptr;

protected:
    void DropAccess() override { m_stair_access.m_valid = 0; }
};
