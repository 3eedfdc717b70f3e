#pragma once
// Hit codes of the design view: a drawer registers kind + 256 · first index + 65536 · second
// index with a hit region; -1 marks "no region". The view splits a code back into its three
// bytes (division truncating toward zero, so -1 gives kind 255 and indexes 0, which matches
// no kind).

struct KCHitCode {
    int kind = 255;
    int first = 0;
    int second = 0;
};

inline constexpr KCHitCode KCSplitHitCode(int code)
{
    return KCHitCode{code & 255, (code / 256) & 255, (code / 65536) & 255};
}

inline constexpr int KCMakeHitCode(int kind, int first, int second = 0)
{
    return kind + 256 * first + 65536 * second;
}

// Codes the view reacts to itself.
inline constexpr int KC_HIT_OPTION = 3;          // side views: option button; plan: the handrail band
inline constexpr int KC_HIT_BEAM = 4;            // a beam in the plan, first index its number
inline constexpr int KC_HIT_MEASURED_LINE = 10;  // the line of the measuring mode
inline constexpr int KC_HIT_POST_INNER = 17, KC_HIT_POST_OUTER = 33;
inline constexpr int KC_HIT_POINT_INNER = 18, KC_HIT_POINT_OUTER = 34;
inline constexpr int KC_HIT_NO_PICK = 255;       // a measure that only shows its tooltip

// Sub-items of the construction tree kept in the low 12 bits of the document's selection word.
inline constexpr int KC_SUB_POST_SET = 0x801, KC_SUB_POST_DELETE = 0x802, KC_SUB_POST_MOVE = 0x803,
                     KC_SUB_POST_SPREAD = 0x804, KC_SUB_POINT_SET = 0x805, KC_SUB_POINT_DELETE = 0x806,
                     KC_SUB_POINT_MOVE = 0x807, KC_SUB_POINT_EDIT = 0x808, KC_SUB_BEAMS_MOVE = 0x809,
                     KC_SUB_BEAM_JOINTS = 0x80A, KC_SUB_MEASURE_EDIT = 0x80B, KC_SUB_WINDERS_SET = 0x80C,
                     KC_SUB_ZONE_OPTIONS = 0x80D;
inline constexpr int KC_SEL_OUTER_SIDE = 0x2000;

// Display flags of the document's stair record.
inline constexpr int KC_SHOW_OUTER_DIMS = 0x1, KC_SHOW_RAILING = 0x2, KC_SHOW_CUBES = 0x4;

// Sides as the railing takes them (1 inner, 0 outer) and as the stringers take them (0 inner,
// 1 outer).
enum class KCRailingSide : int { Outer = 0, Inner = 1 };
enum class KCStringerSide : int { Inner = 0, Outer = 1 };

inline constexpr bool KCIsPlanItem(int item) { return (item & 0x100) != 0 && item < 0x200; }
inline constexpr bool KCIsRailingItem(int item) { return item == 512 || item == 513; }
inline constexpr bool KCIsStringerItem(int item) { return item == 1024 || item == 1025; }
