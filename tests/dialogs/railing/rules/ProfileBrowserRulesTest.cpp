// The profile browser's rules on a small catalogue: the kinds a mode offers, the record taken
// in and matched, the choices, the masses, the order, the edits of the list "user" and the
// record written back.
#include "dialogs/railing/rules/ProfileBrowserRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

#include "dialogs/stair/pictures/CPlotbadge.h"
#include "dialogs/stair/pictures/ProfilePictures.h"
#include "foundation/core/KCUnits.h"
#include "tests/common/TraceCapture.h"
#include "tests/dialogs/railing/rules/CatalogueFixture.h"
#include "tests/dialogs/stair/pictures/RecordingControl.h"

namespace {

using namespace browsertest;

// Returns the kind of each row in row order, so a comparison also checks the order of the rows.
std::vector<int> Kinds(const std::vector<ProfileTypeRow>& rows)
{
    std::vector<int> k;
    for (const ProfileTypeRow& r : rows)
        k.push_back(r.kind);
    return k;
}

TEST(ProfileBrowserRows, KindsPerModeAndConstructionType)
{
    struct Case {
        int mode, sub_kind, sheet_only;
        std::vector<int> kinds;
    };
    // The order is the offered order, not ascending: mode 1 puts tubes (5) after kinds 1 and 2.
    // sheet_only reduces mode 0 sub-kind 3 to sheets alone. Mode 8 offers nothing, and mode 51
    // offers only the grating steps.
    const Case cases[] = {
        {0, 0, 0, {1, 2, 3, 6}},
        {0, 1, 0, {1, 2, 3, 6}},
        {0, 2, 0, {10}},
        {0, 3, 0, {1, 2, 3, 6, 4, 14, 10}},
        {0, 3, 1, {10}},
        {1, 0, 0, {1, 2, 5, 3, 6, 7}},
        {4, 0, 0, {1, 2, 5, 3, 6, 7}},
        {7, 0, 0, {1, 2, 5, 3, 6, 7}},
        {8, 0, 0, {}},
        {51, 0, 0, {51}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kinds(ProfileTypeRows(c.mode, c.sub_kind, c.sheet_only)), c.kinds)
            << c.mode << "/" << c.sub_kind << "/" << c.sheet_only;
    // Row 2 of mode 1 is the tube row, and it carries its own name and image number. Row 5 of mode
    // 0 sub-kind 3 is kind 14.
    const auto rows = ProfileTypeRows(1, 0, 0);
    EXPECT_EQ(std::u16string(rows[2].name), u"Rund-Hohlprofil");
    EXPECT_EQ(rows[2].image, 2);
    EXPECT_EQ(std::u16string(ProfileTypeRows(0, 3, 0)[5].name), u"C-Profil");
    EXPECT_EQ(ProfileTypeRows(0, 3, 0)[5].image, 12);
}

// A browser on the fixture catalogue with a record, opened as the window opens it.
class Browser : public ::testing::Test {
protected:
    // Follows the window's order: set the record and paths, then Begin, OpenCatalogue and FillAll.
    // A grating step goes into m_step, everything else into m_profile. The ASSERT returns only
    // from this helper, so the calling test goes on after a failed open.
    void Open(DlgProfilelistModel& m, int mode, const ProfileRecord& rec, bool step = false)
    {
        m.m_mode = mode;
        (step ? m.m_step : m.m_profile) = rec;
        m.m_path_shipped = cat.Shipped();
        m.m_path_user = cat.User();
        m.Begin();
        ASSERT_EQ(m.OpenCatalogue(), DlgProfilelistModel::OpenResult::Opened);
        m.FillAll();
    }
    // The sort column and direction outlive a model, as the header test shows. Without forgetting
    // them here, one test's header clicks would reorder the next test's rows.
    void SetUp() override { DlgProfilelistModel::ForgetSortColumn(); }
    std::vector<std::u16string> SizesShown(const DlgProfilelistModel& m) const
    {
        std::vector<std::u16string> s;
        for (int r = 0; r < static_cast<int>(m.m_entry_of_row.size()); ++r)
            s.push_back(m.Cell(r, 0));
        return s;
    }
    // Returns the first row whose size cell equals the text, or -1 if no row has it.
    int RowOf(const DlgProfilelistModel& m, const std::u16string& size) const
    {
        for (int r = 0; r < static_cast<int>(m.m_entry_of_row.size()); ++r)
            if (m.Cell(r, 0) == size)
                return r;
        return -1;
    }

    // Each test gets its own folder named after it. This way the user file one test saves or
    // deletes does not reach another test.
    Catalogue cat{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(Browser, TheRecordsStandardChoosesItsListAndItsSizeTheSection)
{
    DlgProfilelistModel m;
    // The record's standard picks list row 0 and its size picks a row. The list is shown sorted,
    // so 60x60x4 comes before 80x40x4 even though the file has them the other way round. The mass
    // cell is 7.19 × 7.85 / 10 = 5.644, shown as "5.64".
    ProfileRecord rec = Record(1, u"60x40x4", u"EN 10210-2", 60, 40, 4, 7.19, 5.64);
    SetProfileText(rec.m_designation, u"RRO60X40X4");
    Open(m, 6, rec);
    EXPECT_EQ(m.Caption(), u"Profil für Holme / Wangen");
    EXPECT_EQ(m.SectionLabel(), u"Profil");
    EXPECT_EQ(m.m_kind_row, 0);
    // Kind 1 has the shipped EN 10210-2 list and the user's list. The shipped list titled "user"
    // is kind 2, so it is not counted.
    EXPECT_EQ(m.m_list_of_row.size(), 2u) << "the shipped list and the user's";
    EXPECT_EQ(m.m_list_row, 0);
    EXPECT_EQ(SizesShown(m), (std::vector<std::u16string>{u"50x30x4", u"60x40x4", u"60x60x4", u"80x40x4"}));
    EXPECT_EQ(m.m_profile_row, 1);
    EXPECT_EQ(m.NoMatchMessage(), u"");
    EXPECT_EQ(m.Hint(), u"");
    EXPECT_EQ(m.ListDescription(), u"Warmgefertigte Hohlprofile");
    EXPECT_EQ(m.Dstv(), u"RRO60X40X4");
    EXPECT_EQ(m.ShortName(), u"RRo 60x40x4 - EN 10210-2");
    EXPECT_EQ(m.NormDesignation(), u"Rechteckiges Hohlprofil EN 10210-2 - 60x40x4 - S235JR");
    // the columns: S0, h, b, t and the mass (the designation's column is not shown)
    ASSERT_EQ(m.SectionColumns(), 5);
    EXPECT_EQ(m.SectionColumn(1).m_title, u"Höhe h");
    EXPECT_EQ(m.Cell(1, 1), u"60.0");
    EXPECT_EQ(m.Cell(1, 3), u"4.0");
    EXPECT_EQ(m.Cell(1, 4), u"5.64") << "7.19 cm² × 7.85 / 10";

    // choosing the user's list shows its section, with the mass of the chosen material
    m.ChooseList(1);
    // The user's list is shown with no row chosen. The hint asks for a choice, and both names fall
    // back to "--".
    EXPECT_EQ(SizesShown(m), (std::vector<std::u16string>{u"70x50x5"}));
    EXPECT_EQ(m.m_profile_row, -1);
    EXPECT_EQ(m.Hint(), PROFILE_HINT_CHOOSE_LIST);
    EXPECT_EQ(m.NormDesignation(), u"--");
    EXPECT_EQ(m.ShortName(), u"--");
}

// DIN 488 names no list. With one shipped list plus the user's, the first list is taken and the
// size still finds its row. With two shipped lists plus the user's, no list is chosen, no rows are
// shown, and Ok needs a section.
TEST_F(Browser, AStandardWithoutListTakesTheFirstOfOneOrTwoListsAndNoneOfThree)
{
    {
        DlgProfilelistModel m;  // round bars: the shipped list and the user's
        Open(m, 5, Record(7, u"12", u"DIN 488", 12, 12, 0, 1.13, 0.89));
        EXPECT_EQ(m.m_list_row, 0);
        EXPECT_EQ(Text(m.m_selection.m_list_title), u"EN 10060");
        EXPECT_EQ(m.m_profile_row, 0);
    }
    {
        DlgProfilelistModel m;  // square bars: two shipped lists and the user's
        Open(m, 5, Record(6, u"20", u"DIN 488", 20, 20, 0, 4, 3.14));
        EXPECT_EQ(m.m_list_of_row.size(), 3u);
        EXPECT_EQ(m.m_list_row, -1);
        EXPECT_TRUE(m.m_entry_of_row.empty());
        EXPECT_EQ(m.Hint(), u"Bitte eine Norm/Liste wählen");
        EXPECT_EQ(m.Ok(), DlgProfilelistModel::OkResult::NeedSection);
    }
}

TEST_F(Browser, ASizeNotInTheListMatchesNoRowAndOkAsksForOne)
{
    DlgProfilelistModel m;
    // 65x45x4 is not in the list, so no row matches. Ok refuses and leaves the record's h of 65
    // alone until a section is chosen.
    ProfileRecord rec = Record(1, u"65x45x4", u"EN 10210-2", 65, 45, 4, 8, 6.28);
    Open(m, 6, rec);
    EXPECT_EQ(m.m_profile_row, -1);
    EXPECT_EQ(m.NoMatchMessage(),
              u"Das aktuelle Profil konnte keiner Liste zugeordnet werden.\r\n\r\nBitte wählen Sie eine Liste und ein "
              u"Profil oder legen Sie ein eigenes Profil in der Liste 'user' an.\r\n\r\nMit 'Abbrechen' werden die "
              u"bisherigen Einstellungen beibehalten.");
    EXPECT_EQ(m.Ok(), DlgProfilelistModel::OkResult::NeedSection);
    EXPECT_EQ(m.m_profile.m_h, 65.0) << "the record stays";
    m.ChooseSection(RowOf(m, u"80x40x4"));
    EXPECT_EQ(m.Ok(), DlgProfilelistModel::OkResult::Done);
    EXPECT_EQ(m.m_profile.m_h, 80.0);
}

TEST_F(Browser, OkWritesTheDimensionsByKind)
{
    struct Case {
        int mode;
        ProfileRecord in;
        const char16_t* pick;
        double h, b, t, area, mass;
        int rotated;
    };
    // The factor 0.785 is S235JR's 7.85 / 10. A flat's third catalogue value is its area, so t
    // stays 0. Tubes and round bars write the diameter to both h and b. A sheet writes its 15 to b
    // and 150 to the area, with h 0.
    const Case cases[] = {
        {6, Record(1, u"x", u"EN 10210-2", 0, 0, 0, 0, 0), u"80x40x4", 80, 40, 4, 8.79, 8.79 * 0.785, 0},
        {6, Record(3, u"x", u"EN 10058", 0, 0, 0, 0, 0), u"40x5", 40, 5, 0, 2.0, 2.0 * 0.785, 0},
        // a tube: no rotation, h and b both the diameter
        {6, Record(5, u"x", u"EN 10210-2", 0, 0, 0, 0, 0), u"48.3x3.2", 48.3, 48.3, 3.2, 4.53, 4.53 * 0.785, 0},
        {6, Record(7, u"x", u"EN 10060", 0, 0, 0, 0, 0), u"12", 12, 12, 0, 1.13, 1.13 * 0.785, 0},
        {0, Record(10, u"x", u"EN 10029", 0, 0, 0, 0, 0), u"15", 0, 15, 0, 150, 150 * 0.785, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KCToUtf8(c.pick));
        DlgProfilelistModel m;
        ProfileRecord in = c.in;
        in.m_rotated = 1;  // kept only for kinds 1 and 3
        Open(m, c.mode, in);
        // SetRotated(0) clears the record's rotation before the choice, so every case expects
        // m_rotated 0.
        m.SetRotated(0);
        const int row = RowOf(m, c.pick);
        ASSERT_GE(row, 0);
        m.ChooseSection(row);
        ASSERT_EQ(m.Ok(), DlgProfilelistModel::OkResult::Done);
        const ProfileRecord& r = m.m_profile;
        EXPECT_NEAR(r.m_h, c.h, 1e-9);
        EXPECT_NEAR(r.m_b, c.b, 1e-9);
        EXPECT_NEAR(r.m_t, c.t, 1e-9);
        EXPECT_NEAR(r.m_area, c.area, 1e-9);
        EXPECT_NEAR(r.m_mass, c.mass, 1e-9);
        EXPECT_EQ(r.m_rotated, c.rotated);
        EXPECT_EQ(Text(r.m_size), c.pick);
        EXPECT_EQ(Text(r.m_material_name), u"S235JR");
    }
    // a tube chosen while the record was a rotated flat: the rotation goes
    DlgProfilelistModel m;
    ProfileRecord flat = Record(3, u"30x5", u"EN 10058", 5, 30, 0, 1.5, 1.18);
    flat.m_rotated = 1;
    Open(m, 2, flat);
    // Row 2 of mode 2 leads to the tubes. Choosing a tube drops the flat's rotation and writes
    // 42.4 to both h and b.
    m.ChooseKind(2);
    m.ChooseSection(RowOf(m, u"42.4x3.2"));
    ASSERT_EQ(m.Ok(), DlgProfilelistModel::OkResult::Done);
    EXPECT_EQ(m.m_profile.m_kind, 5);
    EXPECT_EQ(m.m_profile.m_rotated, 0);
    EXPECT_EQ(m.m_profile.m_h, 42.4);
    EXPECT_EQ(m.m_profile.m_b, 42.4);
}

TEST_F(Browser, ARotatedFlatOpensOnItsSectionAndComesBackUnchanged)
{
    DlgProfilelistModel m;
    ProfileRecord flat = Record(3, u"30x5", u"EN 10058", 5, 30, 0, 1.5, 1.18);
    flat.m_rotated = 1;
    flat.m_reserved0 = 77;
    // The rotated flat opens on its own row with the rotation marked. Its selection holds h and b
    // in catalogue order, 30 first.
    Open(m, 2, flat);
    EXPECT_EQ(m.m_profile_row, RowOf(m, u"30x5"));
    EXPECT_EQ(m.m_selection.m_rotated, 1);
    EXPECT_TRUE(m.RotationEnabled());
    EXPECT_EQ(m.m_selection.m_real[0], 30.0) << "h and b back as the catalogue has them";
    ASSERT_EQ(m.Ok(), DlgProfilelistModel::OkResult::Done);
    // Ok gives back the rotated h 5 and b 30, the record's own area 1.5 and mass 1.18 (not 1.5 ×
    // 0.785), and its m_reserved0.
    EXPECT_EQ(m.m_profile.m_h, 5.0);
    EXPECT_EQ(m.m_profile.m_b, 30.0);
    EXPECT_EQ(m.m_profile.m_area, 1.5);
    EXPECT_EQ(m.m_profile.m_mass, 1.18);
    EXPECT_EQ(m.m_profile.m_rotated, 1);
    EXPECT_EQ(m.m_profile.m_reserved0, 77);
}

TEST_F(Browser, TheMassFollowsTheMaterial)
{
    DlgProfilelistModel m;
    Open(m, 1, Record(5, u"48.3x3.2", u"EN 10210-2", 48.3, 48.3, 3.2, 4.53, 3.56));
    m.ChooseSection(RowOf(m, u"48.3x3.2"));
    // The mass is area × density / 10: 4.53 × 7.85 / 10 = 3.556. With material 1 it is 4.53 × 7.9
    // / 10 = 3.5787, and the cell shows "3.58".
    EXPECT_NEAR(m.m_selection.m_mass, 4.53 * 7.85 / 10.0, 1e-12);
    m.ChooseMaterial(1);
    EXPECT_NEAR(m.m_selection.m_mass, 4.53 * 7.9 / 10.0, 1e-12);
    EXPECT_EQ(m.Cell(RowOf(m, u"48.3x3.2"), 3), u"3.58");
    ASSERT_EQ(m.Ok(), DlgProfilelistModel::OkResult::Done);
    EXPECT_NEAR(m.m_profile.m_mass, 4.53 * 0.79, 1e-12);
    EXPECT_EQ(m.m_profile.m_material, 1);
    EXPECT_EQ(Text(m.m_profile.m_material_name), u"1.4301");
}

TEST_F(Browser, AGratingStepIsBrowsedWithItsWeight)
{
    DlgProfilelistModel m;
    ProfileRecord step;
    SetDefaultGratingStep(step);
    step.m_hole_d = 9.0;
    // A step record given with mode 0 switches the browser to mode 51, which offers only the
    // grating steps.
    Open(m, 0, step, true);
    EXPECT_EQ(m.m_mode, 51);
    EXPECT_EQ(m.Caption(), u"Standardstufen");
    EXPECT_EQ(m.SectionLabel(), u"Stufe");
    EXPECT_EQ(Kinds(m.m_kind_rows), std::vector<int>{51});
    EXPECT_EQ(m.m_profile_row, 0);
    // The step's weight is the catalogue's D8 of 12.4, and choosing another material does not
    // scale it.
    EXPECT_EQ(m.Cell(0, m.SectionColumns() - 1), u"12.40") << "a step's weight as it stands";
    m.ChooseMaterial(1);
    EXPECT_EQ(m.m_selection.m_mass, 12.4);
    ASSERT_EQ(m.Ok(), DlgProfilelistModel::OkResult::Done);
    // Ok copies the step's catalogue values into m_step: D0 1000 to b, D1 305 to h, D2 30 to area,
    // D3 180 to l1, D7 13 to extra_b and D8 12.4 to mass. The hole diameter 9 is kept.
    EXPECT_EQ(m.m_step.m_b, 1000.0);
    EXPECT_EQ(m.m_step.m_h, 305.0);
    EXPECT_EQ(m.m_step.m_area, 30.0);
    EXPECT_EQ(m.m_step.m_l1, 180.0);
    EXPECT_EQ(m.m_step.m_extra_b, 13.0);
    EXPECT_EQ(m.m_step.m_mass, 12.4);
    EXPECT_EQ(m.m_step.m_hole_d, 9.0);
    EXPECT_EQ(m.m_profile.m_kind, 0) << "the section record is not touched";
}

TEST_F(Browser, HeaderClicksOrderTheSections)
{
    DlgProfilelistModel m;
    Open(m, 6, Record(1, u"60x40x4", u"EN 10210-2", 60, 40, 4, 7.19, 5.64));
    // The first click on a column sorts ascending, and a second click on the same column sorts
    // descending. The chosen row moves with its section.
    m.SortByColumn(1);  // "Höhe h"
    EXPECT_EQ(SizesShown(m), (std::vector<std::u16string>{u"50x30x4", u"60x40x4", u"60x60x4", u"80x40x4"}));
    m.SortByColumn(1);
    EXPECT_EQ(SizesShown(m), (std::vector<std::u16string>{u"80x40x4", u"60x60x4", u"60x40x4", u"50x30x4"}));
    EXPECT_EQ(m.Cell(m.m_profile_row, 0), u"60x40x4") << "the chosen section stays chosen";
    m.SortByColumn(2);  // "Breite b"
    // Sorting by b puts 60x40x4 before 80x40x4 even though the previous order had them the other
    // way round. A tie on b is not settled by the rows' previous order.
    EXPECT_EQ(SizesShown(m), (std::vector<std::u16string>{u"50x30x4", u"60x40x4", u"80x40x4", u"60x60x4"}));
    // Clicking the mass column changes nothing.
    m.SortByColumn(4);  // the mass column keeps the order
    EXPECT_EQ(SizesShown(m), (std::vector<std::u16string>{u"50x30x4", u"60x40x4", u"80x40x4", u"60x60x4"}));
    m.SortByColumn(0);  // "Nennmaß", as text
    EXPECT_EQ(SizesShown(m), (std::vector<std::u16string>{u"50x30x4", u"60x40x4", u"60x60x4", u"80x40x4"}));

    // the column and direction are remembered across runs: the same column again turns it round
    DlgProfilelistModel next;
    // The second model has no ForgetSortColumn in between. So column 0, remembered as the last
    // sort column, is reversed by its first click here.
    Open(next, 6, Record(1, u"60x40x4", u"EN 10210-2", 60, 40, 4, 7.19, 5.64));
    next.SortByColumn(0);
    EXPECT_EQ(SizesShown(next), (std::vector<std::u16string>{u"80x40x4", u"60x60x4", u"60x40x4", u"50x30x4"}));
}

TEST_F(Browser, EditButtonsOnlyInTheUsersList)
{
    DlgProfilelistModel m;
    Open(m, 6, Record(1, u"60x40x4", u"EN 10210-2", 60, 40, 4, 7.19, 5.64));
    // Editing is allowed only in the user's list. There, "add" needs nothing chosen, while edit,
    // copy and remove need a chosen row.
    auto b = m.EditButtons();
    EXPECT_FALSE(b.edit || b.add || b.copy || b.remove);
    m.ChooseList(1);  // "user", nothing chosen yet
    b = m.EditButtons();
    EXPECT_TRUE(b.add);
    EXPECT_FALSE(b.edit || b.copy || b.remove);
    m.ChooseSection(0);
    b = m.EditButtons();
    EXPECT_TRUE(b.edit && b.add && b.copy && b.remove);

    // a shipped list titled "user": its sections may be copied, not edited or removed
    DlgProfilelistModel q;
    Open(q, 6, Record(2, u"40x40x4", u"user", 40, 40, 4, 5.59, 4.39));
    ASSERT_EQ(q.m_profile_row, 0);
    b = q.EditButtons();
    EXPECT_TRUE(b.add && b.copy);
    EXPECT_FALSE(b.edit || b.remove);
    // In the shipped list titled "user", delete and edit requests change neither the entries nor
    // m_modified.
    const std::size_t before = q.m_catalogue.m_entries.size();
    q.DeleteChosen();
    q.ApplyEdit(ProfileEdit::Edit, q.EditorEntry(ProfileEdit::Edit));
    EXPECT_EQ(q.m_catalogue.m_entries.size(), before);
    EXPECT_EQ(q.m_modified, 0);
}

TEST_F(Browser, NewCopyEditAndDeleteChangeTheUsersFileAlsoOnCancel)
{
    DlgProfilelistModel m;
    Open(m, 6, Record(1, u"70x50x5", u"user", 70, 50, 5, 10.7, 8.4));
    ASSERT_EQ(m.m_profile_row, 0);

    // "Neu": an empty entry of the kind and list, appended
    CatalogueEntry e = m.EditorEntry(ProfileEdit::New);
    EXPECT_EQ(Text(e.m_text[0]), u"");
    EXPECT_EQ(e.m_real[0], 0.0);
    EXPECT_EQ(e.m_kind, 1);
    EXPECT_EQ(Text(e.m_list_title), u"user");
    e.m_real[0] = 40;
    e.m_real[1] = 20;
    e.m_real[2] = 2;
    e.m_real[3] = 2.14;
    // BuildProfileDesignation makes the size text from the reals, here "40x20x2". After ApplyEdit
    // the rows are sorted again by D0, so 40 comes before 70, and the new row is chosen.
    BuildProfileDesignation(e);
    m.ApplyEdit(ProfileEdit::New, e);
    EXPECT_EQ(SizesShown(m), (std::vector<std::u16string>{u"40x20x2", u"70x50x5"})) << "ordered anew by D0";
    EXPECT_EQ(m.Cell(m.m_profile_row, 0), u"40x20x2");
    EXPECT_EQ(m.m_modified, 1);

    // "Kopieren" of it, edited
    CatalogueEntry c = m.EditorEntry(ProfileEdit::Copy);
    EXPECT_EQ(Text(c.m_text[0]), u"40x20x2");
    c.m_real[2] = 3;
    BuildProfileDesignation(c);
    m.ApplyEdit(ProfileEdit::Copy, c);
    EXPECT_EQ(SizesShown(m), (std::vector<std::u16string>{u"40x20x2", u"40x20x3", u"70x50x5"}));

    // "Bearbeiten" of the 70x50x5
    m.ChooseSection(2);
    CatalogueEntry b = m.EditorEntry(ProfileEdit::Edit);
    b.m_real[0] = 75;
    BuildProfileDesignation(b);
    m.ApplyEdit(ProfileEdit::Edit, b);
    EXPECT_EQ(SizesShown(m), (std::vector<std::u16string>{u"40x20x2", u"40x20x3", u"75x50x5"}));
    EXPECT_EQ(m.Cell(m.m_profile_row, 0), u"75x50x5");

    // "Löschen" without a question
    m.ChooseSection(0);
    // Deleting removes the chosen row with no prompt, and afterwards no row is chosen.
    m.DeleteChosen();
    EXPECT_EQ(SizesShown(m), (std::vector<std::u16string>{u"40x20x3", u"75x50x5"}));
    EXPECT_EQ(m.m_profile_row, -1);

    // Cancel still saves
    EXPECT_TRUE(m.SaveChanges());
    KDProfileList read;
    read.m_path_shipped = cat.Shipped();
    read.m_path_user = cat.User();
    // The entries after m_entry_count[0] are the user file's. They come back in file order: the
    // edited 75x50x5 keeps its place and the copy follows it. This is not the sorted order the
    // browser shows.
    ASSERT_EQ(read.ReadLists(1, 50), 0);
    std::vector<std::u16string> user;
    for (int i = read.m_entry_count[0]; i < static_cast<int>(read.m_entries.size()); ++i)
        user.push_back(Text(read.m_entries[static_cast<std::size_t>(i)].m_text[0]));
    EXPECT_EQ(user, (std::vector<std::u16string>{u"75x50x5", u"40x20x3"}));
}

TEST_F(Browser, AFailedSaveIsTold)
{
    kctest::TraceCapture trace;
    DlgProfilelistModel m;
    Open(m, 6, Record(1, u"70x50x5", u"user", 70, 50, 5, 10.7, 8.4));
    // Deleting the only user section marks the list as changed and leaves no row chosen. Removing
    // the user file afterwards makes SaveChanges fail, and Ok still needs a section.
    m.DeleteChosen();
    std::filesystem::remove(cat.User());
    EXPECT_FALSE(m.SaveChanges());
    EXPECT_EQ(m.Ok(), DlgProfilelistModel::OkResult::NeedSection);
}

TEST_F(Browser, AnUnreadableCatalogueKeepsTheRecord)
{
    kctest::TraceCapture trace;
    // The shipped text is not closed, so OpenCatalogue reports Failed. The dialog then offers no
    // editing, Ok cancels, and the record's h of 60 stays.
    Catalogue broken("broken", "<Catalogue><Lists>", UserText());
    DlgProfilelistModel m;
    m.m_mode = 6;
    m.m_profile = Record(1, u"60x40x4", u"EN 10210-2", 60, 40, 4, 7.19, 5.64);
    m.m_path_shipped = broken.Shipped();
    m.m_path_user = broken.User();
    m.Begin();
    EXPECT_EQ(m.OpenCatalogue(), DlgProfilelistModel::OpenResult::Failed);
    EXPECT_EQ(m.m_not_opened, 1);
    EXPECT_NE(m.NoMatchMessage(), u"");
    EXPECT_FALSE(m.EditButtons().add);
    EXPECT_EQ(m.Ok(), DlgProfilelistModel::OkResult::Cancel);
    EXPECT_EQ(m.m_profile.m_h, 60.0);

    DlgProfilelistModel far;
    // A 300-character shipped path is turned down as PathTooLong before any file is read.
    far.m_path_shipped = std::filesystem::path(std::string(300, 'a'));
    far.m_path_user = cat.User();
    far.Begin();
    EXPECT_EQ(far.OpenCatalogue(), DlgProfilelistModel::OpenResult::PathTooLong);
}

TEST_F(Browser, MaterialNumbersBeyondTheTableAndRecordsWithoutKind)
{
    DlgProfilelistModel m;
    ProfileRecord rec = Record(3, u"30x5", u"EN 10058", 30, 5, 0, 1.5, 1.18);
    // Material 40 lies beyond the two-row table and falls back to row 0, S235JR.
    rec.m_material = 40;  // from an old project
    Open(m, 2, rec);
    EXPECT_EQ(m.m_material_row, 0);
    EXPECT_EQ(m.m_selection.m_material, 0);
    EXPECT_EQ(Text(m.m_selection.m_material_title), u"S235JR");

    // a catalogue without materials: no mass, the record's material name kept
    std::string shipped = ShippedText();
    // Cuts from "<Materials>" to the end of "</Materials>" (12 characters long) and puts an empty
    // element in its place. With no density the mass comes back as 0, and the record keeps its own
    // material name S355.
    shipped.replace(shipped.find("<Materials>"), shipped.find("</Materials>") + 12 - shipped.find("<Materials>"),
                    "<Materials/>");
    Catalogue bare("bare", shipped, UserText());
    DlgProfilelistModel n;
    ProfileRecord named = Record(3, u"30x5", u"EN 10058", 30, 5, 0, 1.5, 1.18);
    SetProfileText(named.m_material_name, u"S355");
    n.m_mode = 2;
    n.m_profile = named;
    n.m_path_shipped = bare.Shipped();
    n.m_path_user = bare.User();
    n.Begin();
    ASSERT_EQ(n.OpenCatalogue(), DlgProfilelistModel::OpenResult::Opened);
    n.FillAll();
    EXPECT_EQ(n.m_material_row, -1);
    EXPECT_EQ(n.Density(), 0.0);
    n.ChooseSection(RowOf(n, u"40x5"));
    ASSERT_EQ(n.Ok(), DlgProfilelistModel::OkResult::Done);
    EXPECT_EQ(n.m_profile.m_mass, 0.0);
    EXPECT_EQ(Text(n.m_profile.m_material_name), u"S355");

    // neither record has a kind: sections are offered, none is chosen
    DlgProfilelistModel none;
    // An empty record names no kind. The types 1 to 50 are allowed, but no kind row is chosen
    // until ChooseKind, after which Ok writes kind 1.
    Open(none, 3, ProfileRecord{});
    EXPECT_EQ(none.m_type_min, 1);
    EXPECT_EQ(none.m_type_max, 50);
    EXPECT_EQ(none.m_kind_row, -1);
    EXPECT_NE(none.NoMatchMessage(), u"");
    none.ChooseKind(0);
    EXPECT_EQ(none.m_list_row, 0) << "rectangular hollow sections: two lists, the first chosen";
    none.ChooseSection(0);
    ASSERT_EQ(none.Ok(), DlgProfilelistModel::OkResult::Done);
    EXPECT_EQ(none.m_profile.m_kind, 1);
}

TEST_F(Browser, TheEditorGetsElevenColumnsWithTheAreaTitled)
{
    DlgProfilelistModel m;
    Open(m, 6, Record(1, u"70x50x5", u"user", 70, 50, 5, 10.7, 8.4));
    CatalogueColumn cols[PROFILE_EDITOR_FIELDS];
    // The area's column is titled, and column 6 reports a width of -1. For a grating step, column
    // 10 is keyed D82 for the step's weight.
    m.EditorColumns(cols);
    EXPECT_EQ(cols[5].m_title, u"Fläche A");
    EXPECT_EQ(cols[6].m_width, -1);

    DlgProfilelistModel s;
    ProfileRecord step;
    SetDefaultGratingStep(step);
    Open(s, 0, step, true);
    s.EditorColumns(cols);
    EXPECT_EQ(cols[10].m_key, u"D82") << "the step's weight has a field";
    EXPECT_EQ(cols[10].m_title, u"Gewicht");
}

// The texts a recorded control holds, by slot.
std::map<int, std::u16string> Texts(const pictest::RecordingControl& rec)
{
    std::map<int, std::u16string> t;
    for (const pictest::RecordedCall& c : rec.calls)
        if (c.id == 5)
            t[c.Int(0)] = std::u16string(c.args.at(1).text);
    return t;
}

TEST_F(Browser, TheSketchShowsTheChosenSectionWithItsDimensions)
{
    DlgProfilelistModel m;
    Open(m, 6, Record(1, u"60x40x4", u"EN 10210-2", 60, 40, 4, 7.19, 5.64));
    pictest::RecordingControl rec;
    CPlotbadge ctrl(&rec);
    DrawProfileBrowserSketch(&ctrl, m);
    for (const pictest::RecordedCall& c : rec.calls)
        EXPECT_EQ(c.check, KC_S_OK) << c.id;
    // Object 10 must hold exactly the words of GetProfileShape(1, 4, 1). The three texts carry the
    // section's b, h and t with one decimal.
    const PbdCommandList shape = GetProfileShape(1, 4, 1);
    EXPECT_EQ(rec.objects.at(10), std::vector<std::int16_t>(shape.words().begin(), shape.words().end()));
    const auto texts = Texts(rec);
    EXPECT_EQ(texts.at(1), u"40.0") << "the width below";
    EXPECT_EQ(texts.at(2), u"60.0") << "the height beside";
    EXPECT_EQ(texts.at(3), u"4.0") << "the thickness above";
    // the outline and three dimension symbols, each placed at unit scale (an object's own scale
    // stays in force after it, so a symbol placed without it would land four times as far)
    EXPECT_EQ(rec.display.size(), 4u * (3u + 4u) + 3u) << "the outline and three dimension symbols";
    // The loop checks the first four words of each 7-word group: 4 × 7 + 3 = 31 words, so it stops
    // after i = 21. The last three words are not checked.
    for (std::size_t i = 0; i + 3 < rec.display.size(); i += 7) {
        EXPECT_EQ(rec.display[i], 16) << i;
        EXPECT_EQ(rec.display[i + 1], 1) << i;
        EXPECT_EQ(rec.display[i + 2], 1) << i;
        EXPECT_EQ(rec.display[i + 3], 576) << i;
    }

    // without a section the picture is empty
    m.ChooseList(1);
    pictest::RecordingControl empty;
    CPlotbadge c2(&empty);
    DrawProfileBrowserSketch(&c2, m);
    EXPECT_TRUE(empty.display.empty());
    EXPECT_GE(empty.refreshes, 1);

    // a grating step: its side view at twice its size with the labels of its dimensions
    DlgProfilelistModel s;
    ProfileRecord step;
    SetDefaultGratingStep(step);
    Open(s, 0, step, true);
    pictest::RecordingControl grating;
    CPlotbadge c3(&grating);
    DrawProfileBrowserSketch(&c3, s);
    // The step sketch labels its dimensions from the catalogue: l3 35, n 180, b 305, the area 30
    // and d 13. l2 has no value. Object 21 holds exactly PBD_SKETCH_WORDS words.
    const auto t = Texts(grating);
    EXPECT_EQ(t.at(0), u"l3=35");
    EXPECT_EQ(t.at(1), u"n=180");
    EXPECT_EQ(t.at(2), u"b=305");
    EXPECT_EQ(t.at(3), u"30");
    EXPECT_EQ(t.at(6), u"d=13");
    EXPECT_EQ(t.at(9), u"l2=");
    EXPECT_EQ(grating.objects.at(21).size(), static_cast<std::size_t>(PBD_SKETCH_WORDS));
    EXPECT_EQ(grating.display[0], 16);
    EXPECT_EQ(grating.display[1], 2);
}

}  // namespace
