#pragma once
// What the spiral stair dialogs' tests add to the small dialogs' fixture and the stair dialogs'
// picture helpers: the text a picture control holds in a slot.

#include <string>

#include "tests/dialogs/stair/PlainDialogs.h"
#include "tests/dialogs/stair/StairDialogSupport.h"

namespace spiraltest {

using Fixture = plaintest::PlainDialogs;

inline std::string PictureText(KCDialog& d, int id, int slot)
{
    const CPlotbadgeCtrl* c = stairdlg::Control(d, id);
    return c ? c->Tables().texts[slot].text : std::string("(no control)");
}

}  // namespace spiraltest
