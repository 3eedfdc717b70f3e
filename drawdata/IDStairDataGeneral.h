#pragma once
// The drawing data of a stair: the retained 2D drawing from which the print pages and the
// export drawing are rendered and the DXF files written. It holds a registry of named blocks
// with their objects and style records, the 25 pens and 14 text styles every builder draws
// with, the line type table, the page blocks of the view built last with the state of the page
// layout, and the parts model of the stair. Nothing of it is stored: every view is rebuilt from
// the stair whenever it is asked for.
//
// How a view is built (the entry sequence, BuildView):
//   InitDrawing (n)            the previous drawing is deleted; pens, text styles, line types
//                              and the page layout start afresh; no page exists
//   the view's worker          draws each of its parts into a block of its own (a registry
//                              block), then per block:
//                                CalcBlockExtents (block, n, -1, 0, 0, 0)
//                                PlaceBlock (block, n, mode, page width, page height, 5, x, y)
//                                GetPage (m_last_page)->AddInsertBlock (block, x, y, 0, 1)
//                              (PlaceAndInsert does the three); a block that finds no page (the
//                              100 pages are used) is not inserted
//   CentrePage (n, W, H)       only when the entry point's centre flag is set (never for the
//                              parts lists)
//   the view's built flag := 1; result: the page count m_last_page + 1
// The floor plans are built without this sequence: their callers run InitDrawing and the floor
// plan builder themselves and centre page 0 with CentrePage (n, W, H, "stairinfo").
//
// Coordinates are model millimetres (x to the right, y upward). Sizes meant for the paper
// (text heights, pen widths, gaps, dimension distances) are multiplied by the scale
// denominator n where they become model distances; a page size handed to a builder is the
// printable paper area times n.
//
// Limits: 100 pages, and 1024 blocks and 1024 style records in the registry. A block that
// would need page 101 or a registry block that cannot be made is dropped with a trace; a
// builder whose block or style cannot be made ends. Nothing is written past a limit.

#include <cstdint>
#include <functional>

#include "drawdata/IDLayers.h"
#include "foundation/file/BCDrawRegistry.h"
#include "parts/IDExportMetaData.h"
#include "parts/IDObject.h"

inline constexpr int ID_MAX_PAGES = 100;
inline constexpr int ID_LINE_TYPES = 10;
inline constexpr int ID_LINE_TYPE_CAP = 32;
inline constexpr int ID_VIEW_FLAGS = 6;
inline constexpr double ID_PAGE_GAP = 5.0;  // gap between blocks and from the page edge, paper mm
inline constexpr double ID_FRAME_AIR = 1.0;  // least room between a drawing and the page's frame, paper mm

// Line types of the pens (index into m_line_types).
inline constexpr std::int32_t ID_LT_CONTINUOUS = 0;
inline constexpr std::int32_t ID_LT_DASHED = 1;
inline constexpr std::int32_t ID_LT_DOT = 2;
inline constexpr std::int32_t ID_LT_DASHDOT = 3;
inline constexpr std::int32_t ID_LT_NONE = 5;
inline constexpr std::int32_t ID_LT_SOLID = 6;

// The views of the entry sequence, in the order of their built flags.
enum IDView : int {
    ID_VIEW_STEPS = 0,
    ID_VIEW_STRINGERS = 1,
    ID_VIEW_PARTS_LIST = 2,      // the stair's parts list: never centred
    ID_VIEW_BANISTER_SIDE = 3,
    ID_VIEW_BANISTER_PARTS = 4,
    ID_VIEW_PARTS_LIST2 = 5,     // the railing's parts list: never centred
};

// Modes of PlaceBlock.
inline constexpr int ID_PLACE_PAGE = 0;  // a page of its own
inline constexpr int ID_PLACE_ROWS = 1;  // packed into rows

class IDStairDataGeneral : public IDObject {
public:
    IDStairDataGeneral();
    IDStairDataGeneral(const IDStairDataGeneral&) = delete;
    IDStairDataGeneral& operator=(const IDStairDataGeneral&) = delete;
    ~IDStairDataGeneral() override;

    // Starts a new drawing at scale 1:n (n below 1 counts as 1): the registry is cleared (every
    // block, object and style pointer taken before becomes invalid), the page table emptied,
    // the line types written, the page layout reset (no page yet) and the pens and text styles
    // registered anew. A style that cannot be registered stays null. Export extents and the
    // view-built flags are not touched.
    void InitDrawing(int n);

    // --- Blocks and pages ---

    // Computes and stores the block's box (m_d: min x, min y, max x, max y). Filter -1 takes
    // every object, any other value only the objects of that layer (inserts always). Offset and
    // rotation (radians, clockwise) place the block; callers pass 0, 0, 0. Inserts of the block
    // "stairinfo" count nothing; a block without a measurable object keeps the empty box
    // (99999, 99999, -99999, -99999).
    void CalcBlockExtents(BCDrawBlock* block, int n, int filter, double ox, double oy, double rotation);
    // The box of what the page renderer draws of a block (every layer): its lines, paths,
    // circles, arcs and dimension lines as CalcBlockExtents boxes them and, with `texts` 1,
    // every text as it is written (dimension and angle texts included, the free texts by their
    // glyphs rather than by the rough width CalcBlockExtents gives them), so that a block placed
    // or centred by this box keeps its texts on the page; with `texts` 0 no text counts. Inserts
    // of the block "stairinfo" count nothing.
    void CalcDrawnExtents(BCDrawBlock* block, int n, int texts = 1);
    // Decides page and position (x, y) of a block whose box CalcBlockExtents computed: mode
    // ID_PLACE_ROWS packs it into rows from the lower left of the page (gap on paper, times n,
    // between the blocks and from the edges), any other mode gives it a page of its own. A new
    // page is the registry block "Seite_<number>" on layer 31. 0, or -1 (traced, nothing
    // changed) when a new page is needed and none can be made.
    int PlaceBlock(BCDrawBlock* block, int n, int mode, double page_w, double page_h, double gap, double& x,
                   double& y);
    // CalcBlockExtents, PlaceBlock with gap 5 and the insert on the page the block went to;
    // the block's layer is set first when layer is 0 or more. 1, or 0 when the block was not
    // inserted (no block, no page).
    int PlaceAndInsert(BCDrawBlock* block, int n, int mode, double page_w, double page_h, std::int32_t layer = -1);
    // Moves every insert of page 0 (but those of the block named `except`, if given) so that
    // the page's content lies in the middle of a page of W x H.
    void CentrePage(int n, double page_w, double page_h, const char* except = nullptr);
    // Takes the outermost dimensions of a block (its objects from `from` on) in towards what
    // they measure, a linear one's row or an angle's radius `step` paper mm at a time and not
    // nearer than `least`, where the nearer row is free (IDDimensionStandsClear, and clear of the
    // block's lines, paths and circles), until the block's drawn box (CalcDrawnExtents) fits
    // page_w x page_h. A block that fits already, or that would not fit after every such move,
    // keeps its dimensions where they were (0); else the number of rows moved.
    int TakeDimensionsIn(BCDrawBlock* block, int n, int from, double page_w, double page_h, float step, float least);
    // Gives every block inserted in the block, at any depth, the layer of its inserting block.
    void PropagateLayer(BCDrawBlock* block);
    // Appends to the target a copy of every object of the source mirrored at the y axis;
    // inserted blocks are copied into new registry blocks of the same names.
    void CopyBlockMirrored(BCDrawBlock* source, BCDrawBlock* target);

    // --- Member drawings (IDMemberDrawings.cpp): a member of the parts model drawn into the
    // block at its origin, in its own frame (x along it); the caller chooses the layers and
    // places the block. A member without cross section draws nothing (result 0). ---
    // Bars and tubes along their axis. View mode 1: a second view turned about the axis below
    // the first; 2: the tilted form of the railing side views; others one view. Result: the
    // axis slope (radians).
    double DrawStraightMember(const IDMember& member, std::int32_t outline_layer, BCDrawBlock* block,
                              std::int32_t dim_layer, int view_mode, int dims, int centre_line, int n);
    // Posts and vertical filling bars lying along x, from their side outline; the second view
    // turned by 90 degrees below. Result pi/2.
    double DrawPostMember(const IDMember& member, BCDrawBlock* block, std::int32_t outline_layer,
                          std::int32_t dim_layer, int second_view, int dims, int hole_mode, int n);
    // Base plates: plan with hole circles (side view 0) or edge view (1). Result: the slope.
    double DrawPlateMember(BCDrawBlock* block, const IDMember& member, std::int32_t outline_layer,
                           std::int32_t dim_layer, int side_view, int dims, int n);
    // Filling panels: the outline (layer 26) with its edges and angles (layer 28). Result 0.
    double DrawPanelMember(const IDMember& member, BCDrawBlock* block, int dims);

    // --- Railing parts view (IDBanisterPartsView.cpp) ---
    // InitDrawing, BuildBanisterPartBlocks, page 0 centred when asked: the page count.
    int BuildBanisterPartsView(double page_w, double page_h, int n, int dims, int labels, int booms,
                               int foot_brackets, int fillings, int handrails, int posts, int post_fixings,
                               int hole_mode, int packing, int centre);
    // A block per enabled railing member record ("HANDRAIL_<index>" ...), drawn by its kind,
    // labelled with its position (and count), placed on the pages. Result 0.
    int BuildBanisterPartBlocks(double page_w, double page_h, int n, int dims, int labels, int booms,
                                int foot_brackets, int fillings, int handrails, int posts, int post_fixings,
                                int hole_mode, int packing);

    // --- Parts lists (IDPartsListPages.cpp) ---
    // The stair's parts list (selection 1) and the railing's (selection 0): InitDrawing, the
    // pages, never centred. Result: the page count.
    int BuildPartsListView(double page_w, double page_h, int n, int sort_mode, int length_option, int cut_option);
    int BuildPartsListView2(double page_w, double page_h, int n, int sort_mode, int length_option, int cut_option);
    // The ruled list pages of the selected members (1 stair: kinds 15 and more but steps; 0
    // railing: kinds up to 15), sorted by the sort mode (0 position, 1 length, 2 or 13 profile,
    // others member order). Rows run down the page from the header at its top. Result 0.
    int BuildPartsListPages(double page_w, double page_h, int n, int sort_mode, int length_option, int cut_option,
                            int selection);
    // The pictogram of a cut code at the block's origin (20-29, 32, 38; 50 arc; 60, 61 end
    // shapes); any other code draws nothing.
    void DrawCutSymbol(int code, BCDrawBlock* block);

    // --- Stringer and beam drawings ---

    // One stringer (location of kind 23 or 24 with this flight and side) as a workshop drawing:
    // outline on layer A, details on layer B. 1, or 0 when there is no such location (nothing
    // drawn, angle out untouched); the angle out takes the lay-flat turn in degrees.
    int DrawStringer(BCDrawBlock* block, std::int32_t layer_a, std::int32_t layer_b, int flight, int side, int n,
                     int dims, int step_mode, int lay_flat, int pos_numbers, int posts, double* angle_out, int full);
    // Every part of the beam of this flight and side, each in a block of its own inserted into
    // the beam block. The angle out takes the turn the view gives the beam (degrees; 0 unless
    // lay flat). 0, or -1 when a block could not be made (the builder ends).
    int DrawBeamParts(BCDrawBlock* beam, std::int32_t layer_a, std::int32_t layer_b, int flight, int side, int n,
                      int dims, int lay_flat, int pos_numbers, int posts, double* angle_out, int beam_number);
    // The channel-stringer piece with this part number; writes its side. 0.
    int DrawStringerPart(BCDrawBlock* block, int* side_out, std::int32_t layer_a, std::int32_t layer_b, int piece,
                         int n, int dims, int step_mode, int pos_numbers, int posts, int mirrored);
    void DrawChannelStringerPart(const IDMember& member, BCDrawBlock* block, std::int32_t layer_a,
                                 std::int32_t layer_b, int dims, int step_mode, int posts, int n, int mirrored);
    // The step mounts of the parts model, each a block "STEPMOUNT_%i" placed on layer 16.
    // 0, or -1 when a block could not be made.
    int AddStepMountDrawings(double page_w, double page_h, int n, int dims, int pos_numbers, int pack);
    // Extents, PlaceBlock and the insert on the current page with the layer. A block without a
    // measurable object is not placed (0); 1 placed.
    int PlaceFinished(BCDrawBlock* block, int n, int mode, double page_w, double page_h, std::int32_t layer,
                      double rotation = 0.0);
    // A new registry block named by the format and up to three numbers, on layer 31 while it is
    // filled; null (traced) when the registry is full.
    BCDrawBlock* NewViewBlock(const char* format, int a, int b = 0, int c = 0);
    // A new registry block of the same name holding the block mirrored at the y axis (the
    // source stays registered but is no longer used); null when the registry is full.
    BCDrawBlock* MirroredBlock(BCDrawBlock* block);
    // The clockwise turn (radians, 0 ... 1.570 in steps of 0.001) about the path's start that
    // gives it the lowest bounding box; the first of equal heights wins.
    static double LayFlatTurn(const BCArcLine& outline);
    // What the railing side view takes from the stair family: the railing pieces (0 to pieces - 1),
    // the run direction, the binding of a side's railing geometry (parts-model side: 0 outer),
    // the substructure under a piece (result 1 when it drew the treads), the side-part line
    // (its first and last station and its end height) and the unrolling factor of a part.
    struct RailingSideSetup {
        // Railing pieces of one side, one a flight: block p holds flight p % n of the outer side
        // (p < n) or of the inner side.
        int pieces_per_side = 3;
        int dir = 1;
        bool swap_turned = false;  // bridges of turned members drawn a x b
        bool turn_panels = false;  // filling panels inserted turned by their slope
        bool tilt_mirrored = false;  // straight parts of a mirrored side drawn in their tilted form
        // The base plate's view of a side: 0 its face (mounted at the side), 1 its edge.
        std::function<int(int side)> plate_view = [](int) { return 1; };
        std::function<bool(int side)> bind;
        std::function<int(BCDrawBlock* block, int flight, int side, bool mirror)> substructure;
        std::function<bool(int side, int flight, double& s0, double& s1, double& z)> side_lines;
        std::function<double(int kind, int side, int treads)> factor;
        // The distance of the upper boom below the handrail on a side.
        std::function<double(int side)> upper_boom_gap;
    };
    // One block "Banister_%i" per railing piece with every part of it, placed on the pages
    // (pack 0: a page per piece). 0.
    int AddRailingPieces(const RailingSideSetup& setup, double page_w, double page_h, int n, int dims,
                         int pos_numbers, int substructure, int pack);
    // The groups of the export drawing (bits 1, 2, 4, 8, 16), each a column on page 0 at 1:20;
    // worker (bit) builds one group. Flags 0 leave the drawing untouched.
    void BuildExportColumns(int flags, const std::function<void(int bit)>& worker);
    // The railing parts group of the export drawing: every railing part block at 1:20.
    void AddRailingPartBlocks();

    // Page i of the view built last; null beyond the last page made.
    BCDrawBlock* GetPage(int i) const;
    int GetPageCount() const { return m_last_page + 1; }
    // 1 when every pen and text style is registered (InitDrawing ran and the registry had room).
    int StylesReady() const;
    // The view-built flag of a view (ID_VIEW_*).
    std::int32_t& ViewBuilt(IDView view);
    void ClearViewsBuilt();

    // --- Pens (line styles) ---
    BCDrawStyle* m_pen_layer_w005 = nullptr;
    BCDrawStyle* m_pen_layer_w018 = nullptr;
    BCDrawStyle* m_pen_layer_w025 = nullptr;
    BCDrawStyle* m_pen_layer_w035 = nullptr;
    BCDrawStyle* m_pen_layer_dashed = nullptr;
    BCDrawStyle* m_pen_c7_w005 = nullptr;
    BCDrawStyle* m_pen_c7_w018 = nullptr;
    BCDrawStyle* m_pen_c7_w025 = nullptr;
    BCDrawStyle* m_pen_c7_w035 = nullptr;
    BCDrawStyle* m_pen_c7_dashed = nullptr;
    BCDrawStyle* m_pen_c7_dashdot = nullptr;
    BCDrawStyle* m_pen_c5_w005 = nullptr;
    BCDrawStyle* m_pen_c5_w018 = nullptr;
    BCDrawStyle* m_pen_c5_w025 = nullptr;
    BCDrawStyle* m_pen_c5_w035 = nullptr;
    BCDrawStyle* m_pen_c5_dashed = nullptr;
    BCDrawStyle* m_pen_c255 = nullptr;
    BCDrawStyle* m_pen_c1 = nullptr;
    BCDrawStyle* m_pen_c9 = nullptr;
    BCDrawStyle* m_pen_c9_dashed = nullptr;
    BCDrawStyle* m_pen_c3_w018 = nullptr;
    BCDrawStyle* m_pen_c3_w035 = nullptr;
    BCDrawStyle* m_pen_c6_dashed = nullptr;
    BCDrawStyle* m_pen_c9_filled = nullptr;
    BCDrawStyle* m_pen_c1_filled = nullptr;
    // --- Text styles (size: text height on paper, mm) ---
    BCDrawStyle* m_text_18 = nullptr;
    BCDrawStyle* m_text_25 = nullptr;
    BCDrawStyle* m_text_35 = nullptr;
    BCDrawStyle* m_text_50 = nullptr;
    BCDrawStyle* m_text_70 = nullptr;
    BCDrawStyle* m_text_scaled_70 = nullptr;  // 70 model mm at every scale
    BCDrawStyle* m_text_scaled_70_c254 = nullptr;
    BCDrawStyle* m_text_scaled_100 = nullptr;
    BCDrawStyle* m_text_scaled_100_c254 = nullptr;
    BCDrawStyle* m_text_scaled_140 = nullptr;
    BCDrawStyle* m_text_scaled_140_c254 = nullptr;
    BCDrawStyle* m_text_scaled_18_c1 = nullptr;  // 18 model mm
    BCDrawStyle* m_text_18_extra = nullptr;
    BCDrawStyle* m_text_25_extra = nullptr;

    BCDrawRegistry m_registry;
    BCDrawBlock* m_pages[ID_MAX_PAGES] = {};
    IDExportMetaData m_parts;
    char m_line_types[ID_LINE_TYPES][ID_LINE_TYPE_CAP] = {};
    std::int32_t m_last_page = -1;
    // Page layout (model mm).
    double m_row_x = 999999.0;      // right end of the last block of the row, from m_row_start_x
    double m_row_y = 999999.0;      // base of the current row
    double m_used_width = 0.0;      // right end of the widest row of the page
    double m_row_top = 999999.0;    // top of the highest block of the page
    double m_row_start_x = 0.0;     // where every row starts
    // Extents of the export drawing.
    double m_total_width = 0.0;
    double m_total_height = 0.0;
    // View-built flags, in the order of IDView.
    std::int32_t m_steps_built = 0;
    std::int32_t m_stringers_built = 0;
    std::int32_t m_parts_list_built = 0;
    std::int32_t m_banister_side_built = 0;
    std::int32_t m_banister_parts_built = 0;
    std::int32_t m_parts_list2_built = 0;

protected:
    // The entry sequence of a view: InitDrawing (n), the worker, CentrePage when centre is set
    // (never for the parts lists), the view's flag := 1. Result: the page count.
    int BuildView(IDView view, double page_w, double page_h, int n, int centre, const std::function<void()>& worker);

private:
    // A new page: 1, or 0 (traced) when 100 pages exist or the registry is full.
    int NewPage();
    // Set while CalcDrawnExtents measures: CalcBlockExtents then leaves the free texts out.
    bool m_extents_without_texts = false;
};
