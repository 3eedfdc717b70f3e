#pragma once
// What the spiral stair dialogs' tests share: the dialog fixture with the correction factors at
// 1000 and millimetres, typing into a field and leaving it, the first state kept as a PNG, and
// the check that texts fit their controls.

#include "control/CPlotbadgeCtrl.h"
#include "dialogs/railing/DlgParamBase.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"
#include "platform/KCWindowless.h"
#include "platform/ui/KCControlHost.h"

#include <gtest/gtest.h>

#include <wx/window.h>

#include <initializer_list>
#include <iostream>
#include <string>

#include "tests/common/TestData.h"
#include "tests/platform/ui/DialogTestSupport.h"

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

// A click on a picture as the control reports it: moved onto (x, y), pressed and released.
inline void ClickPicture(KCDialog& d, int id, int x, int y, int button = KC_BUTTON_LEFT)
{
    KCControlHost* host = d.GetPictureHost(id);
    ASSERT_NE(host, nullptr);
    auto* c = static_cast<KCWindowlessControl*>(host->Control()->Query(KC_IID_WINDOWLESS_CONTROL));
    ASSERT_NE(c, nullptr);
    c->MouseMove(x, y, 0);
    c->ButtonDown(button, x, y, 0);
    c->ButtonUp(button, x, y, 0);
    c->MouseMove(-50, -50, 0);
}

inline std::vector<std::int16_t> PictureDisplay(const KCDialog& d, int id)
{
    const CPlotbadgeCtrl* c = ControlOf(d, id);
    return c ? std::vector<std::int16_t>(c->DisplayList(), c->DisplayList() + c->DisplayLength())
             : std::vector<std::int16_t>();
}

class Fixture : public kctest::DialogFixture {
protected:
    void SetUp() override
    {
        kctest::DialogFixture::SetUp();
        SetMeasuringUnit(0);
    }
    void TearDown() override
    {
        SetMeasuringUnit(0);
        kctest::DialogFixture::TearDown();
    }

    // Types into a field and leaves it; waits for the message when one is expected.
    void TypeAndLeave(KCDialog& d, int id, std::u16string_view text, bool expect_message)
    {
        const std::size_t before = notifier.m_messages.size();
        kctest::SendFocus(d.GetItem(id), wxEVT_SET_FOCUS);
        d.SetItemText(id, text);
        kctest::SendFocus(d.GetItem(id), wxEVT_KILL_FOCUS);
        if (expect_message)
            EXPECT_TRUE(kctest::WaitFor([&] { return notifier.m_messages.size() > before; }));
        else
            kctest::Settle(30);
    }

    std::u16string LastMessage() const
    {
        return notifier.m_messages.empty() ? std::u16string() : notifier.m_messages.back().text;
    }

    // Keeps the dialog as it is on the screen, and checks that the texts of the given controls
    // fit them (`indicator` pixels more for check boxes and radio buttons).
    void KeepShot(wxWindow& d, const std::string& name)
    {
        kctest::Settle(300);
        const wxImage shot = kctest::Screenshot(&d);
        const std::string dir = kctest::TempDir("spiral-dialog-shots");
        shot.SaveFile(wxString::FromUTF8(dir + "/" + name + ".png"), wxBITMAP_TYPE_PNG);
        std::cout << "screenshot: " << dir << "/" << name << ".png" << std::endl;
    }
    void ExpectTextsFit(KCDialog& d, std::initializer_list<int> ids, std::initializer_list<int> marked = {})
    {
        for (const int id : ids) {
            wxWindow* w = d.GetItem(id);
            ASSERT_NE(w, nullptr) << id;
            const bool has_mark = std::find(marked.begin(), marked.end(), id) != marked.end();
            const int extra = has_mark ? 17 : 0;
            EXPECT_LE(w->GetTextExtent(w->GetLabel()).x + extra, w->GetSize().x) << KCToUtf8(d.GetItemText(id));
        }
    }
};

}  // namespace spiraltest
