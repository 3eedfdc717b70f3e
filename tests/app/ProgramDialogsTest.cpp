// The stair dialogs in the running program: a click on the construction tree reaches the dialog
// the program registered for the command's record (no scripted runner), the test answers it
// through its real widgets, and OK writes the dialog's values back into the stair; a dialog that
// opens another from its picture runs that one modally over itself. The DIN check's dialog opens
// on the choice made last.

#include <functional>
#include <set>

#include <wx/timer.h>

#include "dialogs/railing/DlgBanOptions.h"
#include "dialogs/stair/DlgConstr1.h"
#include "dialogs/stair/DlgConstruction.h"
#include "dialogs/stair/DlgConstructionData.h"
#include "dialogs/stair/DlgSlider.h"
#include "dialogs/stair/DlgSpiralTopTread.h"
#include "document/CKalvornDoc.h"
#include "normcheck/ui/DlgNormCheck1.h"
#include "normcheck/ui/DlgRichEdit.h"
#include "tests/app/TreeFixture.h"
#include "tests/common/TestData.h"
#include "tests/dialogs/stair/StairDialogSupport.h"
#include "tests/platform/ui/DialogTestSupport.h"

namespace {

struct ProgramDialogCase {
    const char* name;
    const char* project;  // opened on the command line: no new-project dialog
    const char* group;    // the tree group expanded first
    const char* item;     // the item clicked
    int dialogs;          // how many dialogs the user answers
    // Answers one shown dialog as the user does; false for a dialog of another kind.
    std::function<bool(KCDialog& dialog, wxWindow* frame)> answer;
    std::function<void(CKalvornDoc& doc)> check;
};

void TypeAndLeave(KCDialog& d, int id, std::u16string_view text)
{
    kctest::SendFocus(d.GetItem(id), wxEVT_SET_FOCUS);
    d.SetItemText(id, text);
    kctest::SendFocus(d.GetItem(id), wxEVT_KILL_FOCUS);
    kctest::Settle(30);
}

// The value the slider case moved to.
double g_slid = 0.0;

const ProgramDialogCase kCases[] = {
    {"ConstructionKindOnBeamsToSaddledStringers", "1000_one_flight_beams.kc6", "1. Bauart und Maße",
     "Bauart wählen", 1,
     [](KCDialog& dialog, wxWindow* frame) {
         auto* d = dynamic_cast<DlgConstruction*>(&dialog);
         if (!d)
             return false;
         EXPECT_EQ(d->m_constr.m_type, 0);  // the record the command filled
         d->PressButton(DlgConstruction::RADIOS[2]);
         apptest::SaveShot(frame, "program-dialog-construction.png");
         d->PressButton(KC_IDOK);
         return true;
     },
     [](CKalvornDoc& doc) {
         ASSERT_NE(doc.m_stair, nullptr);
         EXPECT_EQ(doc.m_stair->m_constr.m_type, 2);
     }},
    // The construction data of lateral stringers with landings: the summary's picture opens the
    // landing-step dialog over it; its OK and then the outer OK reach the stair.
    {"LandingStepsOfLateralStringers", "2000_three_flights_two_landings_lateral_stringers.kc6",
     "4. Wangen (allgemein)", "Bestecke", 2,
     [](KCDialog& dialog, wxWindow* frame) {
         if (auto* d = dynamic_cast<DlgConstructionData*>(&dialog)) {
             // From the event loop, so that the nested dialog's own loop is not inside the timer.
             d->CallAfter([d] {
                 stairdlg::ClickPicture(*d, DlgConstructionData::ID_SUMMARY, 200, 40);
                 EXPECT_EQ(d->m_constr.m_lnd_dstep_top, -25.0);
                 d->PressButton(KC_IDOK);
             });
             return true;
         }
         auto* c1 = dynamic_cast<DlgConstr1*>(&dialog);
         if (!c1)
             return false;
         EXPECT_NE(c1->GetParent(), frame);  // over the construction data dialog
         stairdlg::ClickAuto(*c1, DlgConstr1::ID_ENTRY);
         TypeAndLeave(*c1, DlgConstr1::ID_DIMENSION, u"-25");
         apptest::SaveShot(frame, "program-dialog-landing-steps.png");
         c1->PressButton(KC_IDOK);
         return true;
     },
     [](CKalvornDoc& doc) {
         ASSERT_NE(doc.m_rect_stair, nullptr);
         EXPECT_EQ(doc.m_rect_stair->m_constr.m_lnd_dstep_pos, 3);
         EXPECT_EQ(doc.m_rect_stair->m_constr.m_lnd_dstep_top, -25.0);
     }},
    // The walking-line slider: the stair follows the slider while the dialog is open, OK keeps
    // the last value, and the dialog's place is the program's for the next slider dialog.
    {"WalkingLineSlider", "1000_one_flight_beams.kc6", "2. Stufenaufteilung", "Lauflinie verschieben", 1,
     [](KCDialog& dialog, wxWindow* frame) {
         auto* d = dynamic_cast<DlgSlider*>(&dialog);
         if (!d)
             return false;
         EXPECT_EQ(d->GetTitle().utf8_string(), "Lauflinie verschieben");
         EXPECT_EQ(d->m_mode, KC_SLIDER_WALKING_LINE);
         EXPECT_LT(d->m_min, d->m_max);
         const int to = d->SliderPosition() < 500 ? d->SliderPosition() + 100 : d->SliderPosition() - 100;
         d->MoveSlider(to);
         const double expected = to * (d->m_max - d->m_min) / 1000.0 + d->m_min;
         EXPECT_DOUBLE_EQ(d->m_value, expected);
         // live: the stair already has the new distance
         EXPECT_NE(d->m_stair, nullptr);
         if (d->m_stair) {
             EXPECT_DOUBLE_EQ(d->m_stair->m_dim.m_dwline[0], expected);
         }
         g_slid = expected;
         apptest::SaveShot(frame, "program-dialog-walking-line-slider.png");
         d->PressButton(KC_IDOK);
         return true;
     },
     [](CKalvornDoc& doc) {
         ASSERT_NE(doc.m_stair, nullptr);
         EXPECT_DOUBLE_EQ(doc.m_stair->m_dim.m_dwline[0], g_slid);
         EXPECT_EQ(doc.App()->m_dlg_sl_valid, 1);
     }},
    // The spiral stair's exit of a project saved before the offset of the exit fixing had a
    // start value (-1 stored): the field offers 20 mm, and OK keeps it.
    {"SpiralExitOffsetOfAnOlderProject", "3000_stringers.kc6", "1. Grundriss", "Austritt", 1,
     [](KCDialog& dialog, wxWindow* frame) {
         auto* d = dynamic_cast<DlgSpiralTopTread*>(&dialog);
         if (!d)
             return false;
         EXPECT_EQ(d->m_constr->m_toptread_val, -1.0);  // as the project holds it
         EXPECT_TRUE(d->GetItem(DlgSpiralTopTread::ID_OFFSET)->IsShown());
         EXPECT_EQ(d->GetItemText(DlgSpiralTopTread::ID_OFFSET), u"20.0 mm");
         apptest::SaveShot(frame, "program-dialog-spiral-exit.png");
         d->PressButton(KC_IDOK);
         return true;
     },
     [](CKalvornDoc& doc) {
         ASSERT_NE(doc.m_spiral_stair, nullptr);
         EXPECT_EQ(doc.m_spiral_stair->m_constr.m_toptread_val, 20.0);
     }},
};

// The program with its own dialog runner: a click on the tree reaches the dialog the program
// registered, which the test answers from a timer through the dialog's real widgets.
class OwnDialogs : public apptest::TreeFixture {
protected:
    bool StartOwnDialogs(const std::string& project)
    {
        auto seams = MakeSeams();
        seams.m_dialogs = nullptr;
        app = std::make_unique<CKalvornApp>(seams);
        const bool ok = app->InitInstance({KCFromUtf8(kctest::DataPath("projects/" + project))});
        kctest::Settle(50);
        Frame().Raise();
        return ok;
    }

    // Clicks `item` and hands each dialog that opens to `answer`, once; waits until at least
    // `count` dialogs were answered and none is open. How many were answered.
    std::size_t ClickAndAnswer(const wxTreeItemId& item, std::size_t count,
                               const std::function<void(KCDialog&)>& answer)
    {
        std::set<wxWindow*> answered;
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* d = dynamic_cast<KCDialog*>(w); d && d->IsShown() && !d->IsClosing() && !answered.count(d)) {
                    answered.insert(d);
                    answer(*d);
                }
        });
        timer.Start(100);
        Tree().EnsureVisible(item);
        kctest::Settle(50);
        Click(item);
        const auto open = [] {
            for (wxWindow* w : wxTopLevelWindows)
                if (dynamic_cast<KCDialog*>(w) && w->IsShown())
                    return true;
            return false;
        };
        kctest::WaitFor([&] { return answered.size() >= count && !open(); }, 5000);
        timer.Stop();
        kctest::Settle(50);
        return answered.size();
    }
};

class ProgramDialogs : public OwnDialogs, public ::testing::WithParamInterface<ProgramDialogCase> {};

TEST_P(ProgramDialogs, TreeClickOpensTheRegisteredDialogAndOkWritesBack)
{
    const ProgramDialogCase& c = GetParam();
    ASSERT_TRUE(StartOwnDialogs(c.project));
    const wxTreeItemId group = Find(c.group);
    ASSERT_TRUE(group.IsOk()) << c.group;
    Tree().Expand(group);
    kctest::Settle(50);
    const wxTreeItemId item = Find(c.item);
    ASSERT_TRUE(item.IsOk()) << c.item;
    const std::size_t answered = ClickAndAnswer(item, static_cast<std::size_t>(c.dialogs), [&](KCDialog& d) {
        EXPECT_TRUE(c.answer(d, &Frame())) << "unexpected dialog " << d.GetTitle();
    });
    EXPECT_EQ(answered, static_cast<std::size_t>(c.dialogs));
    EXPECT_TRUE(dialogs.m_shown.empty());
    EXPECT_TRUE(notifier.m_messages.empty());
    c.check(*app->m_doc);
    EXPECT_EQ(app->m_doc->IsModified(), 1);
}

INSTANTIATE_TEST_SUITE_P(, ProgramDialogs, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The DIN 18065 check from the tree.
class DinCheckChoice : public OwnDialogs {
protected:
    struct Shown {
        int cls = -2;
        int railing_kind = -2;
        bool railing_line = false;
        bool report = false;  // the report window opened after the dialog
    };

    bool Start() { return StartOwnDialogs("2000_two_flights_saddled_stringers.kc6"); }

    // Clicks the DIN item; `answer` answers the DIN dialog as the user does; a report window
    // that follows is closed with OK. What the dialog showed when it opened.
    Shown RunCheck(const std::function<void(DlgNormCheck1&)>& answer)
    {
        Shown shown;
        const wxTreeItemId item = Find("DIN18065 (Juni 2011)");
        EXPECT_TRUE(item.IsOk());
        if (!item.IsOk())
            return shown;
        ClickAndAnswer(item, 1, [&](KCDialog& d) {
            if (auto* din = dynamic_cast<DlgNormCheck1*>(&d)) {
                shown.cls = din->GetRadioGroup(DlgNormCheck1::ID_CLASS_0);
                shown.railing_kind = din->GetRadioGroup(DlgNormCheck1::ID_WORKPLACE);
                shown.railing_line = din->GetItem(DlgNormCheck1::ID_WORKPLACE)->IsShown();
                din->CallAfter([din, &answer] { answer(*din); });
            } else if (auto* report = dynamic_cast<DlgRichEdit*>(&d)) {
                shown.report = true;
                report->CallAfter([report] { report->PressButton(KC_IDOK); });
            } else {
                ADD_FAILURE() << "unexpected dialog " << d.GetTitle();
            }
        });
        return shown;
    }
};

// The dialog opens on the class and railing check chosen last, also after a restart; Cancel
// keeps the choice; a stored choice the dialog does not offer opens on "1 baurechtlich
// notwendig" with the residential railing check.
TEST_F(DinCheckChoice, OpensOnTheLastChoiceAlsoAfterARestart)
{
    ASSERT_EQ(KCWriteProfileInt(KC_SETTINGS, u"DinClass", 7), 1);
    ASSERT_EQ(KCWriteProfileInt(KC_SETTINGS, u"DinRailingKind", -3), 1);
    ASSERT_TRUE(Start());
    ASSERT_EQ(app->m_doc->m_rect_stair->m_nbanisters, 1);

    const Shown first = RunCheck([this](DlgNormCheck1& d) {
        kctest::ClickIndicator(d, DlgNormCheck1::ID_CLASS_2);
        kctest::ClickIndicator(d, DlgNormCheck1::ID_WORKPLACE);
        apptest::SaveShot(&Frame(), "program-dialog-din-choice.png");
        d.PressButton(KC_IDOK);
    });
    EXPECT_EQ(first.cls, 0);
    EXPECT_EQ(first.railing_kind, 1);
    EXPECT_TRUE(first.railing_line);
    EXPECT_TRUE(first.report);

    const Shown again = RunCheck([this](DlgNormCheck1& d) {
        apptest::SaveShot(&Frame(), "program-dialog-din-reopened.png");
        kctest::ClickIndicator(d, DlgNormCheck1::ID_CLASS_3);
        d.PressButton(KC_IDCANCEL);
    });
    EXPECT_EQ(again.cls, 2);
    EXPECT_EQ(again.railing_kind, 0);
    EXPECT_FALSE(again.report);

    // The settings are stored at the end of the program and read at its next start.
    Close();
    EXPECT_EQ(KCGetProfileInt(KC_SETTINGS, u"DinClass", -1), 2);
    EXPECT_EQ(KCGetProfileInt(KC_SETTINGS, u"DinRailingKind", -1), 0);
    ASSERT_TRUE(Start());
    const Shown restarted = RunCheck([](DlgNormCheck1& d) { d.PressButton(KC_IDCANCEL); });
    EXPECT_EQ(restarted.cls, 2);
    EXPECT_EQ(restarted.railing_kind, 0);
    EXPECT_TRUE(notifier.m_messages.empty());
    EXPECT_EQ(app->m_doc->IsModified(), 0);
}

// "Grundeinstellungen" opened with a click on the tree: the first click into the fresh window
// ticks the box it hits, as every later one does.
TEST_F(OwnDialogs, FirstClickIntoTheRailingSettingsTicksItsBox)
{
    ASSERT_TRUE(StartOwnDialogs("1000_one_flight_beams.kc6"));
    const wxTreeItemId group = FindEnding(wxString::FromUTF8(". Geländer allgemein"));
    ASSERT_TRUE(group.IsOk());
    Tree().Expand(group);
    kctest::Settle(50);
    const wxTreeItemId item = Find("Grundeinstellungen", group);
    ASSERT_TRUE(item.IsOk());
    std::vector<int> states;
    const std::size_t answered = ClickAndAnswer(item, 1, [&](KCDialog& d) {
        ASSERT_NE(dynamic_cast<DlgBanSideParts*>(&d), nullptr) << d.GetTitle();
        d.CallAfter([&d, &states, this] {
            for (int click = 0; click < 2; ++click) {
                states.push_back(d.GetCheck(DlgBanSideParts::ID_INNER));
                kctest::ClickIndicator(d, DlgBanSideParts::ID_INNER);
            }
            states.push_back(d.GetCheck(DlgBanSideParts::ID_INNER));
            apptest::SaveShot(&d, "program-dialog-railing-settings.png");
            d.PressButton(KC_IDCANCEL);
        });
    });
    EXPECT_EQ(answered, 1u);
    ASSERT_EQ(states.size(), 3u);
    EXPECT_NE(states[1], states[0]);
    EXPECT_EQ(states[2], states[0]);
}

}  // namespace
