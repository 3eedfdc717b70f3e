#pragma once
// The railing sides dialog ("Grundeinstellungen"): railing on the inner side, on the outer side,
// and one railing type for both sides.

#include "commands/DlgBanRecalcMasks.h"
#include "document/KCDocServices.h"

class ACBanister;

struct DlgBanSidePartsRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgBanSideParts"; }

    int m_inner_railing = 1;  // in, out
    int m_outer_railing = 1;  // in, out
    int m_same_type = 1;      // in, out
};

void FillDlgBanSideParts(const ACBanister& ban, DlgBanSidePartsRecord& rec);
// Writes the sides' switches: a side switched off gets the mask 0 (and the sides differ from
// then on); a side switched on that had no railing gets every flight (with three flights the
// inner flight 2 gets all three elements again); a side that keeps its railing keeps its
// flights, and an inner flight held back for want of length stays held back (it is shown switched
// on, as chosen). Returns the masks for the recalculation.
DlgBanRecalcMasks ApplyDlgBanSideParts(const DlgBanSidePartsRecord& rec, ACBanister& ban);
