#pragma once
// What a railing command hands to ACBanister::Recalc after a write-back: the flight masks of
// the inner and the outer side (bit f: flight f + 1 carries a railing), -1 where a side's
// flights stay as they are.

struct DlgBanRecalcMasks {
    int inner = -1;
    int outer = -1;
};
