#pragma once
// The winding options dialog: how the winders of one winding zone of a stair with winding steps
// are distributed. What it offers follows from three words alone (the zone's kind K, the zone's
// allowed methods A and the walking line's state flags F); its OK writes the choice straight
// into the walking line, which the command then rebalances.

#include "document/KCDocServices.h"
#include "model/ACStair.h"
#include "model/ACWLine.h"

inline constexpr int DLG_BRNG_OPTIONS = 5;
// Zone kinds the dialog acts on (a turn, the bottom or the top end zone).
inline constexpr int DLG_BRNG_ZONE_BITS = 0x307;

struct DlgBrngRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgBrng"; }

    const ACWZone* m_zone = nullptr;  // the zone: its kind word and its word of allowed methods
    ACWLine* m_wline = nullptr;       // the walking line the choice is written into
    int m_method = 0;                 // the chosen option, 0 to 4
};

// What the dialog shows: the texts of its five options, which are shown and enabled, and the
// option ticked at the start.
struct DlgBrngLayout {
    const char16_t* text[DLG_BRNG_OPTIONS] = {};
    bool shown[DLG_BRNG_OPTIONS] = {};
    bool enabled[DLG_BRNG_OPTIONS] = {};
    int method = 0;
};

DlgBrngLayout DlgBrngLayoutOf(int kind, int allowed, int state);
// OK: option `method` of a zone of `kind` into the walking line's balance methods or end-zone
// switches.
void DlgBrngWrite(int kind, int method, ACWLine& wline);

// The opener: the zone of `step` on the stair's walking line; 1 when the dialog is to run (the
// zone's kind has one of the bits 0x307: the record then also holds the walking line), else 0
// (no zone, or one the dialog does not act on).
int FillDlgBrng(ACStair& stair, int step, DlgBrngRecord& rec);
