#pragma once
// What the tests of the small parameter dialogs share: the fixture (registered control,
// recorded messages and help, the application's correction factors, millimetres), typing into a
// field and leaving it, the selection of a field, and the kept screenshot of a first state with
// the check that every text fits its control.

#include "dialogs/railing/DlgServices.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"
#include "platform/ui/KCDialog.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <initializer_list>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/common/TestData.h"
#include "tests/platform/ui/DialogTestSupport.h"

namespace plaintest {

class FakeShell : public DlgAppServices {
public:
    DlgFactors Factors() const override { return factors; }
    DlgFactors factors;
};

class PlainDialogs : public kctest::DialogFixture {
protected:
    void SetUp() override
    {
        kctest::DialogFixture::SetUp();
        DlgSetAppServices(&shell);
        SetMeasuringUnit(0);
    }
    void TearDown() override
    {
        SetMeasuringUnit(0);
        DlgSetAppServices(nullptr);
        kctest::DialogFixture::TearDown();
    }

    // Types into a field (as the user would, the field having the focus) and leaves it; waits
    // for the message when one is expected.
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

    // The texts of the messages shown so far, as UTF-8.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const auto& m : notifier.m_messages)
            texts.push_back(KCToUtf8(m.text));
        return texts;
    }

    // Keeps a PNG of the dialog as it is on the screen, and checks that the texts of `ids` fit
    // their controls (check boxes and radio buttons with their indicator).
    void KeepShot(KCDialog& d, const std::string& name, std::initializer_list<int> ids)
    {
        kctest::Settle(300);
        const wxImage shot = kctest::Screenshot(&d);
        const std::string path = kctest::TempDir("dialog-shots-" + name) + "/" + name + ".png";
        shot.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
        std::cout << "screenshot: " << path << std::endl;
        for (int id : ids) {
            wxWindow* w = d.GetItem(id);
            ASSERT_NE(w, nullptr) << id;
            // a check box or radio button needs its indicator beside the text, as the theme draws it
            const bool indicator = dynamic_cast<wxCheckBox*>(w) || dynamic_cast<wxRadioButton*>(w);
            const int needed = indicator ? w->GetBestSize().x : w->GetTextExtent(w->GetLabel()).x;
            EXPECT_LE(needed, w->GetSize().x) << KCToUtf8(d.GetItemText(id));
        }
    }

    FakeShell shell;
};

// The selected part of a field (from, to).
inline std::pair<long, long> Selection(KCDialog& d, int id)
{
    long from = -1, to = -1;
    static_cast<wxTextCtrl*>(d.GetItem(id))->GetSelection(&from, &to);
    return {from, to};
}

}  // namespace plaintest
