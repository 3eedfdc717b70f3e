#pragma once
// Runs a dialog whose members are a record's (the dialog derives from the record type) on such
// a record: the record's values in, the modal run, and after KC_IDOK the edited values back.
// What the program's dialog runner does for each record type it knows.

#include "foundation/core/KCNotifier.h"

class wxWindow;

template <class Dlg, class Rec>
int DlgRunOnRecord(Rec& rec, wxWindow* parent = nullptr)
{
    Dlg d;
    static_cast<Rec&>(d) = rec;
    const int result = d.DoModal(parent);
    if (result == KC_IDOK)
        rec = static_cast<const Rec&>(d);
    return result;
}
