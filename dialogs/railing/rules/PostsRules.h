#pragma once
// What the posts dialog shows and does, without its window. In the alignment mode the dialog
// is a small state machine over the fixing code, the measuring reference and the bit that fits
// the post bottoms to the stringer: every click changes the record, then the state is derived
// again (the fixing normalised, the automatic offsets written into the record, which radio
// buttons are checked and offered, which offset fields show, and the picture).
//
// Pictures are icon numbers: 517 to 602 the fixings by construction type, reference, base
// plate and lateral element; 603 to 606 the distances mode by construction type.

#include "commands/DlgBanPostsRecord.h"

// The radio groups of the alignment mode, as indexes of their buttons.
enum PostsPlate : int { POSTS_PLATE_NONE = 0, POSTS_PLATE_ABOVE = 1, POSTS_PLATE_SIDE = 2 };
enum PostsLateral : int { POSTS_LATERAL_MITRE = 0, POSTS_LATERAL_WEB = 1, POSTS_LATERAL_NONE = 2 };

// How the offsets follow the fixing.
enum class PostsOffsetState { Free, FromAbove, Mitred, FittedFromAbove, Fitted };

// The icon shown first, and where no table gives one.
inline constexpr int POSTS_ICON_DEFAULT = 517;
// The extension a post gets back when the automatic offsets are left.
inline constexpr double POSTS_FREE_EXTENSION = 100.0;

struct DlgBanPostsView {
    int measure_step = 1;  // "Messen an Stufe" checked (else "Messen an Holm / Wange")
    int plate = POSTS_PLATE_NONE;
    int lateral = POSTS_LATERAL_NONE;
    bool above_enabled = true;
    bool mitre_enabled = true, web_enabled = true, side_enabled = true;
    bool depth_shown = true, depth_enabled = true;          // field 1066
    bool extension_shown = true, extension_enabled = true;  // field 1067
    bool shift_shown = false;                               // field 1068
    bool boxes_shown = false;  // "Bemaßung lotrecht", "Pfosten unten an Wange anpassen"
    int vertical_checked = 0;
    int fit_checked = 0;
    int icon = POSTS_ICON_DEFAULT;
};

class DlgBanPostsRules {
public:
    // The automatic offsets are in the record (set when a state fills them).
    int m_auto_values = 0;
    // "Bemaßung lotrecht" and "Pfosten unten an Wange anpassen" take clicks (construction type
    // 3; off while the posts are measured at the step).
    bool m_boxes_enabled = true;

    // At opening (alignment mode): the boxes' state from the reference, then Refresh.
    DlgBanPostsView Open(DlgBanPostsRecord& r);
    // Derives the state again: normalises the fixing, applies the offsets of the state (into
    // the record) and tells what the controls show.
    DlgBanPostsView Refresh(DlgBanPostsRecord& r);

    // The clicks of the alignment mode (each followed by Refresh).
    void MeasureAtStep(DlgBanPostsRecord& r);  // "Messen an Stufe"
    void MeasureAtBeam(DlgBanPostsRecord& r);  // "Messen an Holm / Wange"
    void ToggleVertical(DlgBanPostsRecord& r);  // "Bemaßung lotrecht"
    void ToggleFit(DlgBanPostsRecord& r);       // "Pfosten unten an Wange anpassen"
    void ChoosePlate(DlgBanPostsRecord& r, int plate);
    void ChooseLateral(DlgBanPostsRecord& r, int lateral);
};

PostsOffsetState PostsOffsetStateOf(const DlgBanPostsRecord& r);
// The radio groups a fixing code checks.
int PostsPlateOf(int fixing);
int PostsLateralOf(int fixing);
// The icon of the alignment mode for the record's state.
int PostsIcon(const DlgBanPostsRecord& r);
// The icon of the distances mode.
int PostsDistancesIcon(int constr_type);
// The state an icon number stands for (for drawing it): false for numbers no state shows.
struct PostsIconState {
    int constr_type = 0;
    int reference = 0;  // 0 step, 1 beam or stringer, 2 stringer dimensioned vertically
    int plate = POSTS_PLATE_NONE;
    int lateral = POSTS_LATERAL_NONE;
    bool fitted = false;     // bottoms fitted to the stringer
    bool distances = false;  // the distances mode's picture
};
bool PostsIconStateOf(int icon, PostsIconState& state);
