// The profile editor's rules: the size text and designation built from the dimensions, the
// fields of a column set, and the reading of a field.
#include "dialogs/railing/rules/ProfileEditorRules.h"

#include <gtest/gtest.h>

#include "foundation/core/KCUnits.h"
#include "tests/dialogs/railing/rules/CatalogueFixture.h"

namespace {

using browsertest::Text;

// Tests the profile editor's rules by filling a CatalogueEntry or an editor model and checking the
// texts and numbers the rules leave in it. BuildProfileDesignation turns the kind and the
// dimensions in m_real into the size text m_text[0] and the designation m_text[1]. Editor copies a
// KDProfileList column set into a DlgProfilelistEditModel, whose field counts and field texts are
// then checked. ReadField parses typed text into a field, builds the designation again and reports
// values outside the limits. The last test changes the global measuring unit and sets it back to 0
// at its end, so the tests after it see millimetres.
TEST(ProfileEditorRules, SizeAndDesignationByKind)
{
    struct Case {
        int kind;
        double d0, d1, d2;
        const char16_t* size;
        const char16_t* name;
    };
    // Each row gives a kind and three dimensions with the expected size text and designation. Kind
    // 3 gets a different prefix at 150 and at 160 wide, kind 9 repeats its first dimension in the
    // size, and kinds 11 to 14 put only the first dimension into both texts.
    const Case cases[] = {
        {1, 60, 40, 4, u"60x40x4", u"RRO60X40X4"},
        {1, 60, 40, 2.5, u"60x40x2.5", u"RRO60X40X2.5"},
        {2, 40, 4, 0, u"40x4", u"QRO40X4"},
        {3, 150, 10, 0, u"150x10", u"FL150X10"},
        {3, 160, 10, 0, u"160x10", u"BRFL160X10"},
        {5, 48.3, 3.2, 0, u"48.3x3.2", u"RO48.3X3.2"},
        {6, 20, 0, 0, u"20", u"4KT20"},
        {7, 12, 0, 0, u"12", u"RD12"},
        {8, 60, 40, 6, u"60x40x6", u"L60X40X6"},
        {9, 40, 4, 0, u"40x40x4", u"L40X4"},
        {10, 5, 0, 0, u"5", u"BL5"},
        {11, 50, 6, 0, u"T 50", u"T50"},
        {12, 200, 75, 8.5, u"U 200", u"U200"},
        {13, 100, 55, 4.1, u"IPE 100", u"IPE100"},
        {14, 100, 50, 20, u"IPB 100", u"IPB100"},
        {51, 1000, 305, 30, u"30-1000x305", u"GIROSTU30-1000x305"},
        // a thickness of 100 stays 100, three decimals round to two
        {1, 300, 200, 100, u"300x200x100", u"RRO300X200X100"},
        {1, 60, 40, 3.256, u"60x40x3.26", u"RRO60X40X3.26"},
    };
    for (const Case& c : cases) {
        CatalogueEntry e;
        e.m_kind = c.kind;
        e.m_real[0] = c.d0;
        e.m_real[1] = c.d1;
        e.m_real[2] = c.d2;
        // Each expectation streams the kind, so a failing row names itself.
        EXPECT_TRUE(BuildProfileDesignation(e)) << c.kind;
        EXPECT_EQ(Text(e.m_text[0]), c.size) << c.kind;
        EXPECT_EQ(Text(e.m_text[1]), c.name) << c.kind;
    }
    CatalogueEntry sheet;
    sheet.m_kind = 10;
    sheet.m_real[0] = 5;
    BuildProfileDesignation(sheet);
    // For kind 10 the build also derives m_real[1] from the thickness in m_real[0]: a thickness of
    // 5 gives 50.0.
    EXPECT_EQ(sheet.m_real[1], 50.0) << "a 1 m strip of 5 mm: 50 cm²";

    CatalogueEntry channel;
    channel.m_kind = 4;
    SetProfileText(channel.m_text[0], u"U 200");
    channel.m_real[0] = 220;
    // Kind 4 with a size text already set: the build returns false and leaves that text as it was.
    EXPECT_FALSE(BuildProfileDesignation(channel));
    EXPECT_EQ(Text(channel.m_text[0]), u"U 200");
}

// An editor on a column set of the catalogue, as the browser hands it over.
DlgProfilelistEditModel Editor(int kind)
{
    // Only the first PROFILE_EDITOR_FIELDS columns of the set reach the model.
    KDProfileList list;
    list.SetColumns(kind);
    DlgProfilelistEditModel m;
    for (int i = 0; i < PROFILE_EDITOR_FIELDS; ++i) {
        m.m_columns[i] = list.m_columns[i];
        // Any column titled with the weight gets the area title before the model sees it.
        if (m.m_columns[i].m_title == u"Masse kg/m")
            m.m_columns[i].m_title = u"Fläche A";
    }
    m.m_entry.m_kind = kind;
    return m;
}

TEST(ProfileEditorRules, FieldsOfTheColumnSets)
{
    DlgProfilelistEditModel rect = Editor(1);
    EXPECT_EQ(rect.UsedFields(), 6);
    EXPECT_EQ(rect.ShownFields(), 6);
    rect.m_entry.m_real[3] = 7.19;
    SetProfileText(rect.m_entry.m_text[1], u"RRO60X40X4");
    EXPECT_EQ(rect.FieldText(1), u"RRO60X40X4");
    // Field 1 reads m_text[1] and field 5 reads m_real[3], here with two decimals (7.19). An unset
    // real field gives "0.0", and field 6, past the six used fields, gives empty text.
    EXPECT_EQ(rect.FieldText(5), u"7.19") << "with the decimals of D32";
    EXPECT_EQ(rect.FieldText(2), u"0.0");
    EXPECT_EQ(rect.FieldText(6), u"");

    DlgProfilelistEditModel sheet = Editor(10);
    EXPECT_EQ(sheet.UsedFields(), 4);
    EXPECT_EQ(sheet.ShownFields(), 3) << "the sheet's area column is not shown";

    DlgProfilelistEditModel step = Editor(51);
    EXPECT_EQ(step.UsedFields(), 11);
    EXPECT_EQ(step.ShownFields(), 11) << "the weight has its field";
}

TEST(ProfileEditorRules, ReadingAFieldBuildsTheDesignationAgain)
{
    // Unit 0: a bare number is millimetres and the shown text has one decimal.
    SetMeasuringUnit(0);
    DlgProfilelistEditModel m = Editor(1);
    std::u16string shown;
    EXPECT_EQ(m.ReadField(1, u"my own name", PROFILE_EDITOR_MIN, PROFILE_EDITOR_MAX, shown), 0);
    EXPECT_EQ(Text(m.m_entry.m_text[1]), u"my own name");
    // Field 2 stores m_real[0] and returns 0. Storing a dimension builds the designation again
    // over the typed name, with the unset dimensions as 0, so it reads "RRO60X0X0".
    EXPECT_EQ(m.ReadField(2, u"60", PROFILE_EDITOR_MIN, PROFILE_EDITOR_MAX, shown), 0);
    EXPECT_EQ(shown, u"60.0");
    EXPECT_EQ(Text(m.m_entry.m_text[1]), u"RRO60X0X0") << "a typed designation gives way";
    // The typed unit is converted: 4 cm is stored as 40 mm. A comma is read as a decimal point, so
    // "2,5" gives 2.5.
    m.ReadField(3, u"4 cm", PROFILE_EDITOR_MIN, PROFILE_EDITOR_MAX, shown);
    EXPECT_EQ(shown, u"40.0");
    m.ReadField(4, u"2,5", PROFILE_EDITOR_MIN, PROFILE_EDITOR_MAX, shown);
    EXPECT_EQ(Text(m.m_entry.m_text[0]), u"60x40x2.5");
    EXPECT_EQ(Text(m.m_entry.m_text[1]), u"RRO60X40X2.5");
    m.ReadField(5, u"4.53", PROFILE_EDITOR_MIN, PROFILE_EDITOR_MAX, shown);
    EXPECT_EQ(m.m_entry.m_real[3], 4.53);

    // out of range: nothing stored, the field shows the stored value
    EXPECT_EQ(m.ReadField(2, u"6000", PROFILE_EDITOR_MIN, PROFILE_EDITOR_MAX, shown), 1);
    // The rejected 6000 leaves m_real[0] at 60, and shown is reset from the stored value.
    EXPECT_EQ(m.m_entry.m_real[0], 60.0);
    EXPECT_EQ(shown, u"60.0");
    // A value below PROFILE_EDITOR_OK_MIN returns -1, where a value above the maximum returned 1.
    EXPECT_EQ(m.ReadField(2, u"0", PROFILE_EDITOR_OK_MIN, PROFILE_EDITOR_MAX, shown), -1);

    // in inch mode a bare number is still millimetres; a typed unit counts
    SetMeasuringUnit(1);
    EXPECT_EQ(m.ReadField(5, u"4.53", PROFILE_EDITOR_MIN, PROFILE_EDITOR_MAX, shown), 0);
    EXPECT_EQ(m.m_entry.m_real[3], 4.53);
    m.ReadField(2, u"3\"", PROFILE_EDITOR_MIN, PROFILE_EDITOR_MAX, shown);
    // 3 inches times 25.4 gives 76.2 mm.
    EXPECT_NEAR(m.m_entry.m_real[0], 76.2, 1e-9);
    EXPECT_EQ(g_measuring_unit, 1) << "the user's unit comes back";
    // Resets the unit so that later tests see millimetres.
    SetMeasuringUnit(0);
}

}  // namespace
