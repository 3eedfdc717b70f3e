#pragma once
// What the tests of the small parameter dialogs share besides the frame's fixture
// (tests/dialogs/DlgFrameFixture.h): the messages shown, the selection of a field, and the kept
// screenshot of a first state with the check that every text fits its control.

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
#include "tests/dialogs/DlgFrameFixture.h"
#include "tests/platform/ui/DialogTestSupport.h"

namespace plaintest {

// The frame's fixture (registered control, recorded messages and help, fake correction factors
// and profile browser, millimetres, typing into a field) with what these tests add.
class PlainDialogs : public dlgtest::DlgFrameFixture {
protected:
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

};

// The selected part of a field (from, to).
inline std::pair<long, long> Selection(KCDialog& d, int id)
{
    long from = -1, to = -1;
    static_cast<wxTextCtrl*>(d.GetItem(id))->GetSelection(&from, &to);
    return {from, to};
}

}  // namespace plaintest
