#pragma once
// What the tests of the stair dialogs share besides the frame's fixture (tests/dialogs/
// DlgFrameFixture.h): clicks on automatic boxes, what a picture control holds, and the
// first-state screenshot.

#include "control/CPlotbadgeCtrl.h"
#include "dialogs/railing/DlgParamBase.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"
#include "platform/KCWindowless.h"
#include "platform/ui/KCControlHost.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "tests/common/TestData.h"
#include "tests/dialogs/DlgFrameFixture.h"
#include "tests/platform/ui/DialogTestSupport.h"

namespace stairdlg {

using StairDialogTest = dlgtest::DlgFrameFixture;
using dlgtest::ClickPicture;

// A click on an automatic check box or radio as the user gives it: the state changes, then the
// dialog hears of it. Plain ones are clicked with PressButton (the dialog sets their state).
inline void ClickAuto(KCDialog& d, int id)
{
    d.SetCheck(id, d.GetCheck(id) ? 0 : 1);
    d.PressButton(id);
}

// The graphic info control of a picture (the instance the registered library made; the test
// reads its tables and lists).
inline const CPlotbadgeCtrl* Control(KCDialog& d, int id)
{
    KCControlHost* host = d.GetPictureHost(id);
    return host && host->Control() ? static_cast<const CPlotbadgeCtrl*>(host->Control()) : nullptr;
}

inline std::vector<std::int16_t> DisplayList(KCDialog& d, int id)
{
    const CPlotbadgeCtrl* c = Control(d, id);
    return c ? std::vector<std::int16_t>(c->DisplayList(), c->DisplayList() + c->DisplayLength())
             : std::vector<std::int16_t>();
}

// The words of a stored object up to its last word that is not 0 (the control fills the rest
// of the slot with zeros; a list whose last operand is 0 reads one word short).
inline std::vector<std::int16_t> Object(KCDialog& d, int id, int object)
{
    std::vector<std::int16_t> w;
    if (const CPlotbadgeCtrl* c = Control(d, id)) {
        const PbdWord* o = c->Tables().objects[object];
        int n = PBD_OBJECT_WORDS;
        while (n > 0 && o[n - 1] == 0)
            --n;
        w.assign(o, o + n);
    }
    return w;
}

// Region `region` of a picture as (kind, x, y, width, height); kind 0 when there is none.
inline std::vector<int> Region(KCDialog& d, int id, int region)
{
    const CPlotbadgeCtrl* c = Control(d, id);
    if (!c)
        return {};
    const PBDRegion& r = c->Regions()[region];
    if (r.kind == 0)
        return {0};
    return {r.kind, r.x[0], r.y[0], r.x[1], r.y[1]};
}

inline std::string Utf8(std::u16string_view s)
{
    return KCToUtf8(s);
}

// Keeps a screenshot of the dialog as it stands (PNG, named) and checks that the texts of the
// given controls fit them (check boxes and radios with their indicator). Returns the picture.
inline wxImage ScreenshotAndFit(KCDialog& d, const std::string& name, std::initializer_list<int> ids,
                             std::initializer_list<int> indicator_ids = {})
{
    kctest::Settle(300);
    const wxImage shot = kctest::Screenshot(&d);
    const std::string dir = kctest::TempDir("stair-dialog-shots-" + name);
    const std::string path = dir + "/" + name + ".png";
    shot.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
    std::cout << "screenshot: " << path << std::endl;
    auto fits = [&](int id, int indicator) {
        wxWindow* w = d.GetItem(id);
        ASSERT_NE(w, nullptr) << id;
        if (!w->IsShown())
            return;
        // each line of the text must fit the control's width
        wxString label = w->GetLabel();
        for (const wxString& line : wxSplit(label, '\n')) {
            EXPECT_LE(w->GetTextExtent(line).x + indicator, w->GetSize().x) << id << ": " << line.utf8_string();
        }
        const int lines = static_cast<int>(wxSplit(label, '\n').size());
        EXPECT_LE(lines * w->GetCharHeight(), w->GetSize().y + 2) << id << ": " << label.utf8_string();
    };
    for (int id : ids)
        fits(id, 0);
    for (int id : indicator_ids)
        fits(id, 17);
    return shot;
}

}  // namespace stairdlg
