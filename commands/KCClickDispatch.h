#pragma once
// What a click in the design view of a stair with winding or rectangular steps runs: the
// command and its arguments, read from the clicked item's hit code (kind in bits 0-7, part in
// bits 8-15, index in bits 16-23), the view shown and the pick mode (low 12 bits of the
// selection word). The document's dispatchers run the call; tests read it.

class CKalvornDoc;

enum class KCClickCmd {
    None,
    StairMeasure,         // (code, index)
    RectStairMeasure,     // (code, index)
    FlightLimits,         // (inner)
    WalkingLineDistance,
    LastStep,
    CycleStringerEnd,     // (n)
    MoveStringer,         // (n)
    RotateNosing,         // (step)
    ZoneOptions,          // (step)
    ZoneBoundary,         // (step)
    StepMeasure,          // (step, entry, side 0 inner)
    StepGoing,            // (step)
    StringerPoint,        // (point, first list, stringer)
    BottomTread,          // (source)
    BanisterControlPoint, // (point, flight, inner)
    HandrailConnection,   // (inner, joint)
    BoomConnection,       // (inner, joint)
    FBConnection,         // (joint, inner)
    HandrailEndings,      // (flight, inner, end)
    BoomsAndBeams,        // (flight, inner, upper boom, end)
    FBEnds,               // (flight, inner, end)
    PostDistance,         // (inner, flight, post, measure)
    Handrail,             // (side 0 inner, focus)
};

struct KCClickCall {
    KCClickCmd cmd = KCClickCmd::None;
    int a[4] = {0, 0, 0, 0};
    bool clear_selection = false;  // the selection is cleared before (also with no command)
};

// The call of a click; `kind1000` false for a stair with rectangular steps. A negative hit code
// (nothing hit) runs nothing.
KCClickCall KCClickCallOf(bool kind1000, int view_item, int pick_mode, int hit);
// Runs the call on the document (the selection cleared first where the call says so).
void KCRunClickCall(CKalvornDoc& doc, const KCClickCall& call);
