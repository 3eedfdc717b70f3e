#pragma once
// What the new-project dialog asks and answers: the kind of the new stair, its flights and the
// two options (a landing for stairs with rectangular steps, "nach Aufmaß" for stairs with
// winding steps). The document presets the record from the current stair and reads all four
// members after the dialog; an option only counts for the kind it belongs to.

#include "document/KCDocServices.h"
#include "document/KCDocShell.h"

struct DlgNewRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgNew"; }

    int m_stair_kind = KC_KIND_STAIR;  // 1000, 2000 or 3000
    int m_nflights = 1;                // 1..3 (1 for the spiral stair)
    int m_landing = 0;                 // "mit Podest" / "mit durchgehendem Podest" (kind 2000, one or three flights)
    int m_measured = 0;                // "nach Aufmaß" (kind 1000)
};
