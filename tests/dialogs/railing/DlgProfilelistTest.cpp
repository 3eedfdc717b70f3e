// The profile browser and editor on the real widgets: the list views mirror the choices, clicks
// on their rows and headers choose and order, the edit buttons run the editor, OK and Cancel
// give the record back or keep it; a picker of a parameter dialog runs the browser on the
// shipped catalogue through the program's browser service.

#include "dialogs/railing/profiles/ui/DlgProfilelist.h"
#include "dialogs/railing/profiles/ui/DlgProfilelistEdit.h"

#include "dialogs/railing/DlgBanMount.h"

#include <wx/listctrl.h>
#include <wx/timer.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/dialogs/railing/rules/CatalogueFixture.h"
#include "tests/dialogs/stair/PlainDialogs.h"
#include "tests/dialogs/stair/StairDialogSupport.h"

namespace {

using namespace browsertest;
using kdtest::S;
using B = DlgProfilelist;
using E = DlgProfilelistEdit;

// A click on a row as the list reports it: the row becomes the selected one.
void ClickRow(B& d, int list_id, int row)
{
    wxListCtrl* list = d.List(list_id);
    ASSERT_NE(list, nullptr);
    ASSERT_LT(row, list->GetItemCount());
    // Selecting and focusing the row makes the list report a selection; Settle lets the dialog
    // handle it before the caller checks.
    list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    kctest::Settle(10);
}

void ClickHeader(B& d, int column)
{
    wxListCtrl* list = d.List(B::ID_SECTIONS);
    // A column click sent through the list's own handler, as its header would send it; only
    // ID_SECTIONS has headers.
    wxListEvent e(wxEVT_LIST_COL_CLICK, B::ID_SECTIONS);
    e.SetEventObject(list);
    e.m_col = column;
    list->GetEventHandler()->ProcessEvent(e);
}

// Texts of one column from top to bottom, converted through UTF-8 into the program's string type.
std::vector<std::u16string> Column(B& d, int list_id, int column = 0)
{
    std::vector<std::u16string> v;
    wxListCtrl* list = d.List(list_id);
    for (int r = 0; r < list->GetItemCount(); ++r)
        v.push_back(KCFromUtf8(list->GetItemText(r, column).utf8_string()));
    return v;
}

// Index of the first selected row, or -1 when no row is selected.
int Selected(B& d, int list_id)
{
    return static_cast<int>(d.List(list_id)->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

class Browser : public plaintest::PlainDialogs {
protected:
    void SetUp() override
    {
        plaintest::PlainDialogs::SetUp();
        // The sort column is held by the model class rather than by a dialog, so it is forgotten
        // before each test, and every test starts in catalogue order.
        DlgProfilelistModel::ForgetSortColumn();
    }
    // Mode and record are set before showing, because the dialog matches the record to a type,
    // list, material and section as it opens.
    void Open(B& d, int mode, const ProfileRecord& rec)
    {
        d.m_model.m_mode = mode;
        d.m_model.m_profile = rec;
        kctest::ShowDialog(d);
    }
    // A rectangular hollow section of kind 1 in list EN 10210-2 (h 60, b 40, t 4, area 7.19, mass
    // 5.64), with the designation that the DSTV field shows.
    ProfileRecord Rhs(const char16_t* size = u"60x40x4") const
    {
        ProfileRecord r = Record(1, size, u"EN 10210-2", 60, 40, 4, 7.19, 5.64);
        SetProfileText(r.m_designation, u"RRO60X40X4");
        return r;
    }
    // Each test gets its own catalogue, named after the running test.
    Catalogue cat{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(Browser, TheListsMirrorTheRecordAndClicksChoose)
{
    B d(cat.Shipped(), cat.User());
    // The 60x40x4 record selects the first type, the first list and the second section, with no
    // message.
    Open(d, 6, Rhs());
    EXPECT_TRUE(notifier.m_messages.empty());
    EXPECT_EQ(d.GetItemText(B::ID_SECTION_LABEL), u"Profil");
    EXPECT_EQ(Column(d, B::ID_TYPES), (std::vector<std::u16string>{u"Rechteck-Hohlprofil", u"Quadrat-Hohlprofil",
                                                                    u"Rund-Hohlprofil", u"Flachstab/Breitflachprofil",
                                                                    u"Vierkantstab", u"Rundstab"}));
    EXPECT_EQ(Selected(d, B::ID_TYPES), 0);
    EXPECT_TRUE(d.List(B::ID_TYPES)->HasFlag(wxLC_NO_HEADER));
    EXPECT_FALSE(d.List(B::ID_SECTIONS)->HasFlag(wxLC_NO_HEADER)) << "its headers order the sections";
    EXPECT_EQ(Column(d, B::ID_LISTS), (std::vector<std::u16string>{u"EN 10210-2", u"user"}));
    EXPECT_EQ(Selected(d, B::ID_LISTS), 0);
    EXPECT_EQ(Column(d, B::ID_MATERIALS), (std::vector<std::u16string>{u"S235JR", u"1.4301"}));
    EXPECT_EQ(Column(d, B::ID_SECTIONS), (std::vector<std::u16string>{u"50x30x4", u"60x40x4", u"60x60x4", u"80x40x4"}));
    EXPECT_EQ(Selected(d, B::ID_SECTIONS), 1);
    EXPECT_EQ(d.List(B::ID_SECTIONS)->GetColumnCount(), 5) << "the designation's column is not inserted";
    EXPECT_EQ(Column(d, B::ID_SECTIONS, 4)[1], u"5.64");
    EXPECT_EQ(d.GetItemText(B::ID_DSTV), u"RRO60X40X4");
    EXPECT_EQ(d.GetItemText(B::ID_NORM), u"Rechteckiges Hohlprofil EN 10210-2 - 60x40x4 - S235JR");
    EXPECT_EQ(d.GetItemText(B::ID_HINT), u"");
    EXPECT_TRUE(d.GetItem(B::ID_ROTATED)->IsEnabled());
    // A shipped list cannot be edited, so all four edit buttons are disabled.
    for (int id : {B::ID_EDIT, B::ID_NEW, B::ID_COPY, B::ID_DELETE})
        EXPECT_FALSE(d.GetItem(id)->IsEnabled()) << "a shipped list: " << id;

    // a section, a material: the masses follow the density
    ClickRow(d, B::ID_SECTIONS, 3);
    EXPECT_EQ(d.GetItemText(B::ID_DSTV), u"RRO80X40X4");
    ClickRow(d, B::ID_MATERIALS, 1);
    EXPECT_EQ(Column(d, B::ID_SECTIONS, 4)[3], u"6.94") << "8.79 cm² × 7.9 / 10";
    EXPECT_EQ(Selected(d, B::ID_SECTIONS), 3);

    // the user's list: no section chosen, the hint, "Neu" alone
    ClickRow(d, B::ID_LISTS, 1);
    // The user's list holds one section of this kind. Nothing is chosen, so the hint asks for a
    // choice and only Neu is enabled.
    EXPECT_EQ(Column(d, B::ID_SECTIONS), (std::vector<std::u16string>{u"70x50x5"}));
    EXPECT_EQ(Selected(d, B::ID_SECTIONS), -1);
    EXPECT_EQ(d.GetItemText(B::ID_HINT), PROFILE_HINT_CHOOSE_LIST);
    EXPECT_EQ(d.GetItemText(B::ID_NORM), u"--");
    EXPECT_TRUE(d.GetItem(B::ID_NEW)->IsEnabled());
    EXPECT_FALSE(d.GetItem(B::ID_EDIT)->IsEnabled());
    d.PressButton(KC_IDOK);
    EXPECT_EQ(d.GetResult(), 0) << "OK without a section stays open";
    EXPECT_EQ(LastMessage(), PROFILE_MSG_CHOOSE_ENTRY);
    ClickRow(d, B::ID_SECTIONS, 0);
    // Once a section of the user's list is chosen, all four buttons are enabled.
    for (int id : {B::ID_EDIT, B::ID_NEW, B::ID_COPY, B::ID_DELETE})
        EXPECT_TRUE(d.GetItem(id)->IsEnabled()) << id;

    // another kind: the tube's lists and sections; OK gives h = b = D0 and no rotation
    ClickRow(d, B::ID_TYPES, 2);
    // Row 2 of the types gives kind 5. A round tube takes D0 for both h and b and cannot be
    // rotated.
    EXPECT_EQ(Column(d, B::ID_SECTIONS), (std::vector<std::u16string>{u"42.4x3.2", u"48.3x3.2"}));
    EXPECT_FALSE(d.GetItem(B::ID_ROTATED)->IsEnabled());
    ClickRow(d, B::ID_SECTIONS, 1);
    d.PressButton(KC_IDOK);
    EXPECT_EQ(d.GetResult(), KC_IDOK);
    const ProfileRecord& r = d.m_model.m_profile;
    EXPECT_EQ(r.m_kind, 5);
    EXPECT_EQ(Text(r.m_size), u"48.3x3.2");
    EXPECT_DOUBLE_EQ(r.m_h, 48.3);
    EXPECT_DOUBLE_EQ(r.m_b, 48.3);
    EXPECT_DOUBLE_EQ(r.m_t, 3.2);
    EXPECT_EQ(r.m_rotated, 0);
    // 4.53 × 7.9 / 10 = 3.5787, the area times the density of 1.4301, which was kept from the
    // earlier material click.
    EXPECT_NEAR(r.m_mass, 4.53 * 7.9 / 10.0, 1e-9) << "the material chosen before";
    EXPECT_EQ(Text(r.m_material_name), u"1.4301");
}

TEST_F(Browser, RotatedFlatOrderByHeaderAndDoubleClick)
{
    B d(cat.Shipped(), cat.User());
    ProfileRecord flat = Record(3, u"30x5", u"EN 10058", 5, 30, 0, 1.5, 1.18);
    flat.m_rotated = 1;
    // Mode 1 with a rotated flat: both its section and the rotated check come from the record.
    Open(d, 1, flat);
    EXPECT_EQ(Selected(d, B::ID_SECTIONS), 0);
    EXPECT_EQ(d.GetCheck(B::ID_ROTATED), 1);
    // "Höhe h" ascending, again descending; "Breite b" ascending
    ClickHeader(d, 1);
    EXPECT_EQ(Column(d, B::ID_SECTIONS), (std::vector<std::u16string>{u"30x5", u"40x5", u"100x8"}));
    ClickHeader(d, 1);
    EXPECT_EQ(Column(d, B::ID_SECTIONS), (std::vector<std::u16string>{u"100x8", u"40x5", u"30x5"}));
    EXPECT_EQ(Selected(d, B::ID_SECTIONS), 2) << "the chosen section stays chosen";
    ClickHeader(d, 2);
    EXPECT_EQ(Column(d, B::ID_SECTIONS), (std::vector<std::u16string>{u"30x5", u"40x5", u"100x8"}));
    // a double click is OK: the rotated flat comes back as it came
    wxListEvent e(wxEVT_LIST_ITEM_ACTIVATED, B::ID_SECTIONS);
    e.SetEventObject(d.List(B::ID_SECTIONS));
    e.m_itemIndex = 0;
    d.List(B::ID_SECTIONS)->GetEventHandler()->ProcessEvent(e);
    EXPECT_EQ(d.GetResult(), KC_IDOK);
    EXPECT_DOUBLE_EQ(d.m_model.m_profile.m_h, 5.0);
    EXPECT_DOUBLE_EQ(d.m_model.m_profile.m_b, 30.0);
    EXPECT_DOUBLE_EQ(d.m_model.m_profile.m_area, 1.5);
    EXPECT_DOUBLE_EQ(d.m_model.m_profile.m_mass, 1.18) << "the record's mass, unchanged";
    EXPECT_EQ(d.m_model.m_profile.m_rotated, 1);
}

TEST_F(Browser, NoMatchAndAnUnreadableCatalogue)
{
    {
        B d(cat.Shipped(), cat.User());
        // The size is in no list: one message starting with this sentence, no section chosen, and
        // OK refused until Cancel.
        Open(d, 6, Rhs(u"99x99x9"));
        ASSERT_EQ(notifier.m_messages.size(), 1u);
        EXPECT_EQ(LastMessage().rfind(u"Das aktuelle Profil konnte keiner Liste zugeordnet werden.", 0), 0u);
        EXPECT_EQ(Selected(d, B::ID_SECTIONS), -1);
        d.PressButton(KC_IDOK);
        EXPECT_EQ(d.GetResult(), 0);
        EXPECT_EQ(LastMessage(), PROFILE_MSG_CHOOSE_ENTRY);
        d.PressButton(KC_IDCANCEL);
        EXPECT_EQ(d.GetResult(), KC_IDCANCEL);
    }
    notifier.m_messages.clear();
    {
        // A catalogue path that does not exist gives two messages, the first
        // PROFILE_MSG_NOT_OPENED. The lists stay empty, and OK answers as Cancel, leaving the
        // record as it came.
        B d(cat.Shipped().parent_path() / "missing.xml", cat.User());
        const ProfileRecord before = Rhs();
        Open(d, 6, before);
        ASSERT_EQ(notifier.m_messages.size(), 2u);
        EXPECT_EQ(notifier.m_messages[0].text, PROFILE_MSG_NOT_OPENED);
        EXPECT_TRUE(d.List(B::ID_LISTS)->GetItemCount() == 0);
        d.PressButton(KC_IDOK);
        EXPECT_EQ(d.GetResult(), KC_IDCANCEL) << "OK acts as Cancel";
        EXPECT_EQ(Text(d.m_model.m_profile.m_size), u"60x40x4");
    }
}

TEST_F(Browser, EditsOfTheUsersListRunTheEditorAndAreWrittenAlsoOnCancel)
{
    B d(cat.Shipped(), cat.User());
    std::vector<CatalogueEntry> given;
    CatalogueEntry answer;
    int editor_answer = KC_IDOK;
    // Stands in for the modal editor: each run records the entry it was given, hands back answer
    // and returns editor_answer as the result.
    d.SetEditorRun([&](DlgProfilelistEditModel& editor) {
        given.push_back(editor.m_entry);
        EXPECT_EQ(editor.m_columns[5].m_title, u"Fläche A");
        editor.m_entry = answer;
        return editor_answer;
    });
    ProfileRecord rec = Record(1, u"70x50x5", u"user", 70, 50, 5, 10.7, 8.4);
    Open(d, 1, rec);
    EXPECT_EQ(Selected(d, B::ID_SECTIONS), 0);
    // "Neu": an empty entry of the kind; the answer is appended and chosen
    answer = given.empty() ? CatalogueEntry{} : given.back();
    answer.m_kind = 1;
    KCCopyText(answer.m_list_title, 32, u"user");
    KCCopyText(answer.m_text[0], 32, u"60x30x3");
    KCCopyText(answer.m_text[1], 32, u"RRO60X30X3");
    answer.m_real[0] = 60;
    answer.m_real[1] = 30;
    answer.m_real[2] = 3;
    answer.m_real[3] = 4.8;
    // Neu passes an empty entry. The accepted answer joins the list, sorted before 70x50x5, and
    // becomes the chosen row.
    d.PressButton(B::ID_NEW);
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(S(given[0], 0), u"") << "a new entry starts empty";
    EXPECT_EQ(given[0].m_real[0], 0.0);
    EXPECT_EQ(Column(d, B::ID_SECTIONS), (std::vector<std::u16string>{u"60x30x3", u"70x50x5"}));
    EXPECT_EQ(Selected(d, B::ID_SECTIONS), 0);
    // "Kopieren" cancelled changes nothing; "Löschen" without asking
    editor_answer = KC_IDCANCEL;
    // Kopieren passes a copy of the chosen entry, and a cancelled editor adds nothing.
    d.PressButton(B::ID_COPY);
    EXPECT_EQ(given.size(), 2u);
    EXPECT_EQ(S(given[1], 0), u"60x30x3");
    EXPECT_EQ(d.List(B::ID_SECTIONS)->GetItemCount(), 2);
    ClickRow(d, B::ID_SECTIONS, 1);
    const std::size_t messages = notifier.m_messages.size();
    // Löschen removes the chosen row at once, without asking.
    d.PressButton(B::ID_DELETE);
    EXPECT_EQ(notifier.m_messages.size(), messages) << "no question";
    EXPECT_EQ(Column(d, B::ID_SECTIONS), (std::vector<std::u16string>{u"60x30x3"}));
    // Cancel writes the user's file
    d.PressButton(KC_IDCANCEL);
    EXPECT_EQ(d.GetResult(), KC_IDCANCEL);
    // Reading the user's file again after Cancel shows that the addition and the deletion were
    // both written; ReadLists returns 0 when it succeeds.
    KDProfileList again;
    cat.files.Attach(again);
    ASSERT_EQ(again.ReadLists(1, 50), 0);
    std::vector<std::u16string> user_sizes;
    for (std::size_t i = 0; i < again.m_entries.size(); ++i)
        if (again.IsUserEntry(static_cast<int>(i)) && again.m_entries[i].m_kind == 1)
            user_sizes.push_back(S(again.m_entries[i], 0));
    EXPECT_EQ(user_sizes, (std::vector<std::u16string>{u"60x30x3"}));
    EXPECT_EQ(Text(d.m_model.m_profile.m_size), u"70x50x5") << "Cancel keeps the record";
}

TEST_F(Browser, AFailedWriteIsToldAndTheDialogStillEnds)
{
    B d(cat.Shipped(), cat.User());
    d.SetEditorRun([](DlgProfilelistEditModel& editor) {
        KCCopyText(editor.m_entry.m_text[0], 32, u"71x51x5");
        return int(KC_IDOK);
    });
    Open(d, 1, Record(1, u"70x50x5", u"user", 70, 50, 5, 10.7, 8.4));
    d.PressButton(B::ID_EDIT);
    std::filesystem::remove(cat.User());
    // A directory now has the user file's path, so writing the file fails.
    std::filesystem::create_directory(cat.User());  // the file cannot be written any more
    // OK still ends the dialog with OK and the edited size, while PROFILE_MSG_NOT_SAVED reports
    // the failed write.
    d.PressButton(KC_IDOK);
    EXPECT_EQ(d.GetResult(), KC_IDOK);
    EXPECT_EQ(LastMessage(), PROFILE_MSG_NOT_SAVED);
    EXPECT_EQ(Text(d.m_model.m_profile.m_size), u"71x51x5");
}

TEST_F(Browser, OnTheScreen)
{
    B d(cat.Shipped(), cat.User());
    Open(d, 6, Rhs());
    KeepShot(d, "profile-browser",
             {B::ID_TYPE_LABEL, B::ID_LIST_LABEL, B::ID_MATERIAL_LABEL, B::ID_SECTION_LABEL, B::ID_ROTATED,
              B::ID_NORM_CAPTION, B::ID_SHORT_CAPTION, B::ID_DSTV_CAPTION, B::ID_NORM, B::ID_SHORT, B::ID_DSTV,
              B::ID_EDIT, B::ID_NEW, B::ID_COPY, B::ID_DELETE, B::ID_HELP, KC_IDOK, KC_IDCANCEL});
    EXPECT_EQ(d.GetTitle(), wxString::FromUTF8("Profil für Holme / Wangen"));
    d.PressButton(B::ID_HELP);
    EXPECT_EQ(help.topics, (std::vector<int>{30}));
    d.PressButton(KC_IDCANCEL);
}

// ---------------------------------------------------------------------------------------------
// The editor

class Editor : public plaintest::PlainDialogs {
protected:
    // Copies the column definitions that KDProfileList sets for the kind and renames the mass
    // column to Fläche A.
    void Open(E& d, int kind, bool step = false)
    {
        KDProfileList list;
        list.SetColumns(kind);
        for (int i = 0; i < PROFILE_EDITOR_FIELDS; ++i) {
            d.m_columns[i] = list.m_columns[i];
            if (d.m_columns[i].m_title == u"Masse kg/m")
                d.m_columns[i].m_title = u"Fläche A";
        }
        // The columns follow kind, while a step entry gets kind 51; the step test passes 51 for
        // both.
        d.m_entry.m_kind = step ? 51 : kind;
        kctest::ShowDialog(d);
    }
};

TEST_F(Editor, FieldsByColumnSetDesignationsAndChecks)
{
    SetMeasuringUnit(1);  // numbers stay millimetres in inch mode
    E d;
    Open(d, 1);
    EXPECT_EQ(d.GetTitle(), wxString::FromUTF8("Profil bearbeiten"));
    EXPECT_EQ(d.GetItemText(E::kLabelIds[0]), u"Nennmaß");
    EXPECT_EQ(d.GetItemText(E::kLabelIds[5]), u"Fläche A");
    EXPECT_TRUE(d.GetItem(E::kEditIds[5])->IsShown());
    EXPECT_FALSE(d.GetItem(E::kEditIds[6])->IsShown());
    // Height, width and thickness build the size h x b x t and, with the RRO prefix, the
    // designation: 60, 40 and 2.5 give 60x40x2.5 and RRO60X40X2.5.
    TypeAndLeave(d, E::kEditIds[2], u"60", false);
    TypeAndLeave(d, E::kEditIds[3], u"40", false);
    TypeAndLeave(d, E::kEditIds[4], u"2.5", false);
    EXPECT_EQ(d.GetItemText(E::kEditIds[0]), u"60x40x2.5");
    EXPECT_EQ(d.GetItemText(E::kEditIds[1]), u"RRO60X40X2.5");
    EXPECT_EQ(d.GetItemText(E::kEditIds[4]), u"2.5");
    // a typed designation is replaced by the next accepted number
    TypeAndLeave(d, E::kEditIds[1], u"MEINS", false);
    EXPECT_EQ(d.GetItemText(E::kEditIds[1]), u"MEINS");
    TypeAndLeave(d, E::kEditIds[4], u"4", false);
    EXPECT_EQ(d.GetItemText(E::kEditIds[1]), u"RRO60X40X4");
    // out of 0..5000 on leaving
    TypeAndLeave(d, E::kEditIds[2], u"6000", true);
    EXPECT_EQ(LastMessage(), u"Das Maß muss hier zwischen 0.0 mm und 5000.0 mm liegen.");
    EXPECT_EQ(d.GetItemText(E::kEditIds[2]), u"60.0");
    // OK refuses the area left at 0 (0.5 .. 5000)
    d.PressButton(KC_IDOK);
    EXPECT_EQ(d.GetResult(), 0);
    EXPECT_EQ(LastMessage(), u"Das Maß muss hier zwischen 0.5 mm und 5000.0 mm liegen.");
    EXPECT_EQ(d.GetFocusItem(), E::kEditIds[5]);
    TypeAndLeave(d, E::kEditIds[5], u"7.19", false);
    d.PressButton(KC_IDOK);
    EXPECT_EQ(d.GetResult(), KC_IDOK);
    EXPECT_EQ(d.m_entry.m_real[3], 7.19);
    EXPECT_EQ(Text(d.m_entry.m_text[1]), u"RRO60X40X4");
}

TEST_F(Editor, NewEntryRefusedAtTheFirstNumberSheetAndStep)
{
    {
        E d;
        Open(d, 3);
        // A new flat entry with nothing typed: OK is refused, and the focus goes to edit 2, the
        // first numeric field.
        d.PressButton(KC_IDOK);
        EXPECT_EQ(d.GetResult(), 0);
        EXPECT_EQ(d.GetFocusItem(), E::kEditIds[2]) << "the first numeric field";
        d.PressButton(KC_IDCANCEL);
    }
    {
        E d;
        Open(d, 10);  // a sheet: its area column is never shown
        EXPECT_FALSE(d.GetItem(E::kEditIds[3])->IsShown());
        TypeAndLeave(d, E::kEditIds[2], u"5", false);
        // Typing 5 into the sheet's first numeric field gives the designation BL5.
        EXPECT_EQ(d.GetItemText(E::kEditIds[1]), u"BL5");
        d.PressButton(KC_IDOK);
        EXPECT_EQ(d.GetResult(), KC_IDOK);
        EXPECT_EQ(d.m_entry.m_real[1], 50.0);
    }
    {
        E d;
        Open(d, 51, true);  // a grating step: eleven fields, the weight in the last
        EXPECT_TRUE(d.GetItem(E::kEditIds[10])->IsShown());
        EXPECT_EQ(d.GetItemText(E::kLabelIds[10]), u"Gewicht");
        const char16_t* values[] = {u"1000", u"305", u"30", u"180", u"70", u"55", u"35", u"13", u"12.4"};
        // Fields 2 to 10 take the nine values in order, so 12.4 ends up in m_real[8]; 1000, 305
        // and 30 build the size 30-1000x305 and the designation with the GIROSTU prefix.
        for (int i = 0; i < 9; ++i)
            TypeAndLeave(d, E::kEditIds[2 + i], values[i], false);
        EXPECT_EQ(d.GetItemText(E::kEditIds[0]), u"30-1000x305");
        EXPECT_EQ(d.GetItemText(E::kEditIds[1]), u"GIROSTU30-1000x305");
        KeepShot(d, "profile-editor-step",
                 {E::kLabelIds[0], E::kLabelIds[1], E::kLabelIds[2], E::kLabelIds[10], E::ID_HELP, KC_IDOK, KC_IDCANCEL});
        d.PressButton(KC_IDOK);
        EXPECT_EQ(d.GetResult(), KC_IDOK);
        EXPECT_EQ(d.m_entry.m_real[8], 12.4);
    }
}

// ---------------------------------------------------------------------------------------------
// A picker runs the browser through the program's service on the shipped catalogue

// Acts on the browser once it runs modally (polled while `run` waits for it).
void WhenTheBrowserRuns(const std::function<void()>& run, const std::function<void(B&)>& act)
{
    // The timer fires every 50 ms while run blocks in the browser's modal loop and looks for a
    // shown browser whose result is still 0. It stops itself before acting, so act runs once, and
    // it is stopped again after run returns in case no browser ever appeared.
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* w : wxTopLevelWindows) {
            auto* b = dynamic_cast<B*>(w);
            if (!b || !b->IsShown() || b->GetResult() != 0)
                continue;
            poll.Stop();
            act(*b);
            return;
        }
    });
    poll.Start(50);
    run();
    poll.Stop();
}

TEST_F(Browser, AGratingStepIsBrowsedAsTheStep)
{
    KDProfileBrowserService service(cat.Shipped(), cat.User());
    DlgProfileBrowserRun run;
    run.m_mode = 51;
    // The default grating step gets a mass of 1.0, so that the catalogue's 12.4 can be seen
    // replacing it.
    SetDefaultGratingStep(run.m_profile);
    run.m_profile.m_mass = 1.0;
    std::u16string caption, label;
    std::vector<std::u16string> types;
    int answer = 0;
    WhenTheBrowserRuns([&] { answer = service.Run(run); },
                       [&](B& b) {
                           caption = KCFromUtf8(b.GetTitle().utf8_string());
                           label = b.GetItemText(B::ID_SECTION_LABEL);
                           types = Column(b, B::ID_TYPES);
                           // the matched step clicked again: the catalogue's values
                           b.List(B::ID_SECTIONS)->SetItemState(0, 0, wxLIST_STATE_SELECTED);
                           ClickRow(b, B::ID_SECTIONS, 0);
                           b.PressButton(KC_IDOK);
                       });
    EXPECT_EQ(answer, KC_IDOK);
    EXPECT_EQ(caption, u"Standardstufen");
    EXPECT_EQ(label, u"Stufe");
    EXPECT_EQ(types, (std::vector<std::u16string>{u"Gitterroststufe"}));
    // The kind stays 51, while the weight and l1 come from the catalogue row.
    EXPECT_EQ(run.m_profile.m_kind, 51);
    EXPECT_EQ(run.m_profile.m_mass, 12.4) << "the step's weight from the catalogue";
    EXPECT_EQ(run.m_profile.m_l1, 180.0);
}

TEST_F(Browser, APickerRunsTheBrowserOnTheShippedCatalogue)
{
    const std::filesystem::path data = KC_BUILD_DATA_DIR;
    const std::filesystem::path user = cat.files.dir / "seed-user.xml";
    // The user's list is a copy of the seed file in the test's own directory, so any write lands
    // there instead of in the build data.
    std::filesystem::copy_file(data / "database/profileuser.xml", user);
    KDProfileBrowserService service(data / "database/profile.xml", user);
    DlgSetProfileBrowser(&service);

    DlgBanMount mount;
    kctest::ShowDialog(mount);
    const ProfileRecord before = mount.m_web_profile;
    // once the browser runs: it shows the web's flat; the next flat of its list is chosen
    std::string seen_size, chosen_size;
    int sections = 0;
    WhenTheBrowserRuns([&] { dlgtest::ClickPicture(mount, DlgBanMount::ID_WEB_PICKER, 20, 20); },
                       [&](B& b) {
                           sections = b.List(B::ID_SECTIONS)->GetItemCount();
                           const int row = Selected(b, B::ID_SECTIONS);
                           seen_size = row >= 0 ? b.List(B::ID_SECTIONS)->GetItemText(row).utf8_string() : "";
                           // Chooses the row after the selected one, wrapping to row 0 at the end,
                           // so with two or more rows the chosen flat differs from the one shown.
                           const int next = row + 1 < sections ? row + 1 : 0;
                           chosen_size = b.List(B::ID_SECTIONS)->GetItemText(next).utf8_string();
                           ClickRow(b, B::ID_SECTIONS, next);
                           b.PressButton(KC_IDOK);
                       });
    DlgSetProfileBrowser(&browser);
    EXPECT_GT(sections, 1);
    EXPECT_EQ(seen_size, KCToUtf8(Text(before.m_size))) << "the web's default flat is in the shipped list";
    EXPECT_EQ(KCToUtf8(Text(mount.m_web_profile.m_size)), chosen_size);
    // Kind 3 is a flat, like the 30x5 record of kind 3 in RotatedFlatOrderByHeaderAndDoubleClick.
    EXPECT_EQ(mount.m_web_profile.m_kind, 3);
    EXPECT_GT(mount.m_web_profile.m_mass, 0.0);
    // The picker's second table text shows the size that was chosen.
    EXPECT_EQ(stairdlg::Control(mount, DlgBanMount::ID_WEB_PICKER)->Tables().texts[1].text, chosen_size);
    mount.PressButton(KC_IDOK);
    EXPECT_EQ(mount.GetResult(), KC_IDOK);
}

}  // namespace
