#pragma once
// What the spiral stair dialogs' tests share: the dialog fixture with the correction factors at
// 1000 and millimetres, typing into a field and leaving it, the first state kept as a PNG, and
// the check that texts fit their controls.

#include "dialogs/railing/DlgParamBase.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"

#include <gtest/gtest.h>

#include <wx/window.h>

#include <initializer_list>
#include <iostream>
#include <string>

#include "tests/common/TestData.h"
#include "tests/platform/ui/DialogTestSupport.h"

namespace spiraltest {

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
