#pragma once
// What the spiral stair dialogs' tests add to the small dialogs' fixture: the last message, and
// what the graphic info controls of a dialog hold (read from the real control) and clicks on
// them.

#include "control/CPlotbadgeCtrl.h"
#include "dialogs/railing/DlgParamBase.h"
#include "platform/ui/KCControlHost.h"

#include <gtest/gtest.h>

#include <wx/window.h>

#include <string>
#include <vector>

#include "tests/dialogs/stair/PlainDialogs.h"

namespace spiraltest {

// The graphic info control behind a picture of a dialog, as the control's library made it: its
// tables, objects and display list are read (never changed) to see what the dialog sent.
inline const CPlotbadgeCtrl* ControlOf(const KCDialog& d, int id)
{
    const KCControlHost* host = d.GetPictureHost(id);
    return host && host->Control() ? static_cast<const CPlotbadgeCtrl*>(host->Control()) : nullptr;
}

inline std::string PictureText(const KCDialog& d, int id, int slot)
{
    const CPlotbadgeCtrl* c = ControlOf(d, id);
    return c ? c->Tables().texts[slot].text : std::string("(no control)");
}

// The words of a stored object up to its end.
inline std::vector<std::int16_t> PictureObject(const KCDialog& d, int id, int index)
{
    std::vector<std::int16_t> w;
    if (const CPlotbadgeCtrl* c = ControlOf(d, id))
        for (int k = 0; k < PBD_OBJECT_WORDS && c->Tables().objects[index][k] != 0; ++k)
            w.push_back(c->Tables().objects[index][k]);
    return w;
}

inline std::vector<std::int16_t> PictureDisplay(const KCDialog& d, int id)
{
    const CPlotbadgeCtrl* c = ControlOf(d, id);
    return c ? std::vector<std::int16_t>(c->DisplayList(), c->DisplayList() + c->DisplayLength())
             : std::vector<std::int16_t>();
}

class Fixture : public plaintest::PlainDialogs {
protected:
    std::u16string LastMessage() const
    {
        return notifier.m_messages.empty() ? std::u16string() : notifier.m_messages.back().text;
    }
};

}  // namespace spiraltest
