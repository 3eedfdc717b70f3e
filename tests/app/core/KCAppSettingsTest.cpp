// The settings: the reading rules, the values written at exit and their order, the
// installation folder of a first start, the dialog correction factors.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/core/KCAppState.h"
#include "app/core/KCRecentFiles.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"
#include "tests/app/core/AppTestSupport.h"
#include "tests/platform/KeyStoreFixture.h"

namespace {

using apptest::RecordingApp;

// Each int becomes 4 bytes, lowest first. Ints({1, 2, 3}) gives the 12 bytes 1,0,0,0, 2,0,0,0,
// 3,0,0,0, the layout the binary settings are stored and compared in.
std::vector<std::uint8_t> Ints(std::initializer_list<std::int32_t> v)
{
    std::vector<std::uint8_t> b;
    for (std::int32_t i : v)
        for (int k = 0; k < 4; ++k)
            b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(i) >> (8 * k)));
    return b;
}

// The bytes all hold 7; they serve entries where only the length decides.
std::vector<std::uint8_t> Bytes(std::size_t n) { return std::vector<std::uint8_t>(n, 7); }

// What a case stores before the start: ints, texts and bytes of the section "Settings".
struct Stored {
    // Entries in ints are written as integers, those in bytes as binary values.
    std::vector<std::pair<std::u16string, std::int32_t>> ints;
    std::vector<std::pair<std::u16string, std::vector<std::uint8_t>>> bytes;
};

// A named case: the settings stored before the start and the check run on the app state after
// ReadSettings.
struct ReadCase {
    const char* name;
    Stored stored;
    std::function<void(const KCAppState&)> check;
};

std::vector<ReadCase> ReadCases()
{
    // Values outside what is allowed do not all go to one end. NFlights1 0 gives 1 and 7 gives 3.
    // ConstrType3 0 gives 4, though 3 stays. Direction 0 gives 1, while -1 stays. NWLines2 depends
    // on NFlights2: a stored 1 gives 2 with two flights, and a stored 3 gives 2 with one flight.
    // PlanFlags 0x1F keeps only its low three bits, 7.
    return {
        {"AppType 1500", {{{u"AppType", 1500}}, {}}, [](const KCAppState& a) { EXPECT_EQ(a.m_app_type, 1000); }},
        {"AppType 3000", {{{u"AppType", 3000}}, {}}, [](const KCAppState& a) { EXPECT_EQ(a.m_app_type, 3000); }},
        {"NFlights1 0", {{{u"NFlights1", 0}}, {}}, [](const KCAppState& a) { EXPECT_EQ(a.m_new_stair.m_nflights1, 1); }},
        {"NFlights1 7", {{{u"NFlights1", 7}}, {}}, [](const KCAppState& a) { EXPECT_EQ(a.m_new_stair.m_nflights1, 3); }},
        {"ConstrType1 -2", {{{u"ConstrType1", -2}}, {}},
         [](const KCAppState& a) { EXPECT_EQ(a.m_new_stair.m_constr_type1, 0); }},
        {"ConstrType2 9", {{{u"ConstrType2", 9}}, {}},
         [](const KCAppState& a) { EXPECT_EQ(a.m_new_stair.m_constr_type2, 3); }},
        {"ConstrType3 0", {{{u"ConstrType3", 0}}, {}},
         [](const KCAppState& a) { EXPECT_EQ(a.m_new_stair.m_constr_type3, 4); }},
        {"ConstrType3 3", {{{u"ConstrType3", 3}}, {}},
         [](const KCAppState& a) { EXPECT_EQ(a.m_new_stair.m_constr_type3, 3); }},
        {"Direction 0", {{{u"Direction", 0}}, {}}, [](const KCAppState& a) { EXPECT_EQ(a.m_new_stair.m_direction, 1); }},
        {"Direction -1", {{{u"Direction", -1}}, {}},
         [](const KCAppState& a) { EXPECT_EQ(a.m_new_stair.m_direction, -1); }},
        {"Walls2 5", {{{u"Walls2", 5}}, {}}, [](const KCAppState& a) { EXPECT_EQ(a.m_new_stair.m_walls2, 1); }},
        {"Landings1 -4", {{{u"Landings1", -4}}, {}}, [](const KCAppState& a) { EXPECT_EQ(a.m_landings1, 1); }},
        {"NFlights2 2 NWLines2 1", {{{u"NFlights2", 2}, {u"NWLines2", 1}}, {}},
         [](const KCAppState& a) { EXPECT_EQ(a.m_new_stair.m_nwlines2, 2); }},
        {"NFlights2 3 NWLines2 3", {{{u"NFlights2", 3}, {u"NWLines2", 3}}, {}},
         [](const KCAppState& a) { EXPECT_EQ(a.m_new_stair.m_nwlines2, 3); }},
        {"NFlights2 1 NWLines2 3", {{{u"NFlights2", 1}, {u"NWLines2", 3}}, {}},
         [](const KCAppState& a) { EXPECT_EQ(a.m_new_stair.m_nwlines2, 2); }},
        {"NFlights2 1 NWLines2 1", {{{u"NFlights2", 1}, {u"NWLines2", 1}}, {}},
         [](const KCAppState& a) { EXPECT_EQ(a.m_new_stair.m_nwlines2, 1); }},
        {"OglView 0", {{{u"OglView", 0}}, {}},
         [](const KCAppState& a) {
             // A stored OglView 0 is taken both as the view and as the next view.
             EXPECT_EQ(a.m_ogl_view, 0);
             EXPECT_EQ(a.m_ogl_view_next, 0);
         }},
        {"MeasUnit 3", {{{u"MeasUnit", 3}}, {}},
         [](const KCAppState& a) {
             // Unit 3 sets the global measuring unit and a display factor of 1/25.4, the
             // millimetres per inch. TearDown sets unit 0 again so the globals do not carry into
             // later cases.
             EXPECT_EQ(a.m_meas_unit, 3);
             EXPECT_NE(g_measuring_unit, 0);
             EXPECT_DOUBLE_EQ(g_display_factor, 1.0 / 25.4);
         }},
        {"DlgSlRect of 12 bytes", {{}, {{u"DlgSlRect", Ints({1, 2, 3})}}},
         [](const KCAppState& a) { EXPECT_EQ(a.m_dlg_sl_valid, 0); }},
        {"DlgSlRect of 16 bytes", {{}, {{u"DlgSlRect", Ints({10, 20, 310, 220})}}},
         [](const KCAppState& a) {
             // Sixteen bytes are read as four ints in the order left, top, right, bottom and make
             // the place valid. The 12 bytes of the case before leave it invalid.
             EXPECT_EQ(a.m_dlg_sl_valid, 1);
             EXPECT_EQ(a.m_dlg_sl_placement.m_left, 10);
             EXPECT_EQ(a.m_dlg_sl_placement.m_right, 310);
             EXPECT_EQ(a.m_dlg_sl_placement.m_bottom, 220);
         }},
        {"PrViewScale of 39 bytes", {{}, {{u"PrViewScale", Bytes(39)}}},
         [](const KCAppState& a) {
             // Thirty-nine bytes, one short of the 40 written, are not read at all, so every scale
             // keeps its default 20.
             for (int s : a.m_pr_view_scale)
                 EXPECT_EQ(s, 20);
         }},
        {"PrViewFlags of 40 bytes", {{}, {{u"PrViewFlags", Ints({1, 2, 3, 4, 5, 6, 7, 8, 9, -10})}}},
         [](const KCAppState& a) {
             // Forty bytes are read as ten ints, negative ones included.
             EXPECT_EQ(a.m_pr_view_flags[0], 1);
             EXPECT_EQ(a.m_pr_view_flags[9], -10);
         }},
        {"absent values", {},
         [](const KCAppState& a) {
             // The defaults when nothing at all is stored.
             EXPECT_EQ(a.m_app_type, 1000);
             EXPECT_EQ(a.m_new_stair.m_constr_type3, 4);
             EXPECT_EQ(a.m_sw_dbl_buf, 1);
             EXPECT_EQ(a.m_bg_color_3d, 0xFFFFFF);
             EXPECT_EQ(a.m_ogl_material[19], -1111);
             EXPECT_EQ(a.m_3d_win_rect[3], 600);
             EXPECT_EQ(a.m_pr_view_flags[4], 24);
             // No stored printer: the slots take the default printer, the PDF-file printer when
             // the system has no other, with 10 mm margins.
             EXPECT_EQ(a.m_printer[0].m_device_name, u"PDF-Datei");
             EXPECT_EQ(a.m_printer[0].m_paper_size, 9);
             // A margin of 1000 for 10 mm means margins are held in hundredths of a millimetre.
             EXPECT_EQ(a.m_printer[0].m_margin_left, 1000);
             EXPECT_EQ(a.m_din_class, 0);
             EXPECT_EQ(a.m_din_railing_kind, 1);
         }},
        // The correction factors take only what the advanced setup allows (501 to 1999).
        {"DlgTxtMv 0", {{{u"DlgTxtMv", 0}}, {}}, [](const KCAppState& a) { EXPECT_EQ(a.m_dlg_txt_mv, 1000); }},
        {"DlgTxtScl 100000", {{{u"DlgTxtScl", 100000}}, {}},
         [](const KCAppState& a) { EXPECT_EQ(a.m_dlg_txt_scl, 1000); }},
        {"DlgPbdMv 500", {{{u"DlgPbdMv", 500}}, {}}, [](const KCAppState& a) { EXPECT_EQ(a.m_dlg_pbd_mv, 1000); }},
        {"DlgTxtMv 501 and DlgPbdMv 1999", {{{u"DlgTxtMv", 501}, {u"DlgPbdMv", 1999}}, {}},
         [](const KCAppState& a) {
             // The ends 501 and 1999 are kept, while 0, 500, 2000 and 100000 all fall back to
             // 1000.
             EXPECT_EQ(a.m_dlg_txt_mv, 501);
             EXPECT_EQ(a.m_dlg_pbd_mv, 1999);
         }},
        {"DlgTxtScl 2000", {{{u"DlgTxtScl", 2000}}, {}}, [](const KCAppState& a) { EXPECT_EQ(a.m_dlg_txt_scl, 1000); }},
        // The DIN check's last choice; what its dialog does not offer gives the default.
        {"DinClass 3 and DinRailingKind 0", {{{u"DinClass", 3}, {u"DinRailingKind", 0}}, {}},
         [](const KCAppState& a) {
             EXPECT_EQ(a.m_din_class, 3);
             EXPECT_EQ(a.m_din_railing_kind, 0);
         }},
        {"DinClass 4 and DinRailingKind 2", {{{u"DinClass", 4}, {u"DinRailingKind", 2}}, {}},
         [](const KCAppState& a) {
             // DinClass keeps 0 to 3, and 4 and -1 give 0. DinRailingKind keeps 0, and 2 and -1
             // give 1.
             EXPECT_EQ(a.m_din_class, 0);
             EXPECT_EQ(a.m_din_railing_kind, 1);
         }},
        {"DinClass -1 and DinRailingKind -1", {{{u"DinClass", -1}, {u"DinRailingKind", -1}}, {}},
         [](const KCAppState& a) {
             EXPECT_EQ(a.m_din_class, 0);
             EXPECT_EQ(a.m_din_railing_kind, 1);
         }},
        // The design view's display flags; other bits are dropped.
        {"PlanFlags 2", {{{u"PlanFlags", 2}}, {}}, [](const KCAppState& a) { EXPECT_EQ(a.m_plan_flags, 2); }},
        {"PlanFlags 0x1F", {{{u"PlanFlags", 0x1F}}, {}}, [](const KCAppState& a) { EXPECT_EQ(a.m_plan_flags, 7); }},
    };
}

class SettingsRead : public ::testing::TestWithParam<ReadCase> {
protected:
    // ReadSettings can change the global measuring unit, so each case ends by setting unit 0.
    void TearDown() override { SetMeasuringUnit(0); }
};

// PrintTo lets gtest show a failing parameter by its case name instead of its raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

TEST_P(SettingsRead, Rule)
{
    kctest::ConfigHome home("settings_read");
    const ReadCase& c = GetParam();
    // The values go in through the free profile functions, which return 1 on success, and come
    // back out through a KCKeyStoreProfile in ReadSettings.
    for (const auto& [entry, value] : c.stored.ints)
        ASSERT_EQ(KCWriteProfileInt(KC_SETTINGS, entry, value), 1);
    for (const auto& [entry, value] : c.stored.bytes)
        ASSERT_EQ(KCWriteProfileBinary(KC_SETTINGS, entry, value.data(), value.size()), 1);
    RecordingApp app;
    KCKeyStoreProfile profile;
    // The second argument is the program folder, the one taken when no InstallDir is stored.
    app.ReadSettings(profile, u"/opt/kalvorn");
    c.check(app);
}

// Test names may hold only letters, digits and underscores, so every other character becomes '_':
// "AppType 1500" becomes "AppType_1500".
INSTANTIATE_TEST_SUITE_P(Table, SettingsRead, ::testing::ValuesIn(ReadCases()), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
});

TEST(SettingsWrite, ExactlyTheSettingsInTheirOrder)
{
    KCRecordingProfile profile;
    const std::u16string s(KC_SETTINGS);
    // The stored values are keyed by this section path, while each recorded write carries the
    // section name itself.
    const std::u16string path = KCProfileSectionPath(KC_SETTINGS);
    // Slot 0 names a device and its driver, slot 1 a device without driver, slot 2 nothing.
    profile.m_values.SetValue(path, u"PrDevName0", KCKeyValue::Text(u"Büro"));
    profile.m_values.SetValue(path, u"PrDrvName0", KCKeyValue::Text(u"cups"));
    profile.m_values.SetValue(path, u"PrDLeft0", KCKeyValue::Int(1500));
    profile.m_values.SetValue(path, u"PrDevName1", KCKeyValue::Text(u"Plotter"));
    profile.m_values.SetValue(path, u"PrPortName1", KCKeyValue::Text(u"lp1"));
    // DlgSlRect is stored 4 bytes short, DlgSl2Rect in full.
    profile.m_values.SetValue(path, u"DlgSlRect", KCKeyValue::Bytes(Ints({1, 2, 3}).data(), 12));
    profile.m_values.SetValue(path, u"DlgSl2Rect", KCKeyValue::Bytes(Ints({5, 6, 7, 8}).data(), 16));
    profile.m_values.SetValue(path, u"InstallDir", KCKeyValue::Text(u"/opt/k"));
    RecordingApp app;
    app.ReadSettings(profile, u"/anderswo");
    // The start writes only the version for the start menu program.
    ASSERT_EQ(profile.m_writes.size(), 1u);
    // An empty section name puts the version outside the section "Settings".
    EXPECT_EQ(profile.m_writes[0].section, u"");
    EXPECT_EQ(profile.m_writes[0].entry, u"Version");
    EXPECT_EQ(profile.m_writes[0].value, KCKeyValue::Text(u"6.0.4"));
    profile.m_writes.clear();

    // Two values are changed after reading so their written form can be checked.
    app.m_new_stair.m_nflights1 = 2;
    app.m_ogl_view_next = 0;
    ASSERT_EQ(app.WriteSettings(profile), 1);
    // DlgSlRect and InstallDir are not in the list. The short DlgSlRect read left the place
    // invalid, and an invalid place is not written, while the full DlgSl2Rect is.
    std::vector<std::u16string> expected = {
        u"CurrentDirectory", u"AppType", u"NFlights1", u"NFlights2", u"ConstrType1", u"ConstrType2", u"ConstrType3",
        u"Walls1", u"Walls2", u"Walls3", u"Direction", u"Landings1", u"NWLines2", u"Landings3", u"BgColor3D",
        u"PrDevName0", u"PrDrvName0", u"PrPortName0", u"PrPaperSize0", u"PrOrient0", u"PrDMin0", u"PrDLeft0",
        u"PrDRight0", u"PrDTop0", u"PrDBottom0",
        // slot 1 names a printer without a driver (not stored); slot 2 took the default printer
        u"PrDevName2", u"PrDrvName2", u"PrPortName2", u"PrPaperSize2", u"PrOrient2", u"PrDMin2", u"PrDLeft2",
        u"PrDRight2", u"PrDTop2", u"PrDBottom2", u"PrViewScale", u"PrViewFlags", u"PrViewPLParams", u"SWDblBuf",
        u"MPadSupp", u"OglView", u"MeasUnit", u"DlgSl2Rect", u"DlgTxtMv", u"DlgTxtScl", u"DlgPbdMv", u"3DWinWinX",
        u"3DWinWinY", u"3DWinWinW", u"3DWinWinH"};
    // Twenty material and colour pairs follow the window size, alternating by index.
    for (int i = 0; i < 20; ++i) {
        expected.push_back(u"OglMaterial" + KCFromUtf8(std::to_string(i)));
        expected.push_back(u"OglColor" + KCFromUtf8(std::to_string(i)));
    }
    expected.push_back(u"DinClass");
    expected.push_back(u"DinRailingKind");
    expected.push_back(u"PlanFlags");
    std::vector<std::u16string> written;
    for (const auto& w : profile.m_writes) {
        EXPECT_EQ(w.section, s);
        written.push_back(w.entry);
    }
    EXPECT_EQ(written, expected);

    // Gives the value of an entry's first write. An entry never written gives a default KCKeyValue
    // held in a static.
    auto value = [&](std::u16string_view entry) -> const KCKeyValue& {
        for (const auto& w : profile.m_writes)
            if (w.entry == entry)
                return w.value;
        static const KCKeyValue none;
        return none;
    };
    EXPECT_EQ(value(u"NFlights1"), KCKeyValue::Int(2));
    EXPECT_EQ(value(u"OglView"), KCKeyValue::Int(0));
    EXPECT_EQ(value(u"PrDLeft0"), KCKeyValue::Int(1500));
    // Forty bytes are ten 4-byte scales, the length that the read rejects at 39.
    EXPECT_EQ(value(u"PrViewScale").bytes.size(), 40u);
    // Flags never stored are written with the default 24 in all ten places.
    EXPECT_EQ(value(u"PrViewFlags").bytes, Ints({24, 24, 24, 24, 24, 24, 24, 24, 24, 24}));
    EXPECT_EQ(value(u"DlgSl2Rect").bytes, Ints({5, 6, 7, 8}));
    EXPECT_EQ(value(u"OglMaterial7"), KCKeyValue::Int(-1111));
    // What was not written keeps its old value.
    EXPECT_EQ(*profile.m_values.Find(path, u"PrDevName1"), KCKeyValue::Text(u"Plotter"));
    EXPECT_EQ(*profile.m_values.Find(path, u"PrPortName1"), KCKeyValue::Text(u"lp1"));
    EXPECT_EQ(profile.m_values.Find(path, u"DlgSlRect")->bytes.size(), 12u);
}

// The slider dialog's place that the slider commands keep is the one written at the end.
TEST(SettingsWrite, TheSliderDialogsPlace)
{
    KCRecordingProfile profile;
    RecordingApp app;
    // The place is set through the KCDocShell part of the app and must come out as four ints in
    // the same order.
    KCDocShell& shell = app;
    shell.m_dlg_sl_placement = KCWindowRect{10, 20, 310, 220};
    shell.m_dlg_sl_valid = 1;
    ASSERT_EQ(app.WriteSettings(profile), 1);
    const auto rect = std::find_if(profile.m_writes.begin(), profile.m_writes.end(),
                                   [](const auto& w) { return w.entry == u"DlgSlRect"; });
    ASSERT_NE(rect, profile.m_writes.end());
    EXPECT_EQ(rect->value.bytes, Ints({10, 20, 310, 220}));
}

TEST(SettingsWrite, StoredInTheKeyStoreInOneChange)
{
    kctest::ConfigHome home("settings_write");
    // A printer slot stored before the start, which the write does not touch, must still be there
    // afterwards.
    ASSERT_EQ(KCWriteProfileString(KC_SETTINGS, u"PrDevName1", u"Plotter"), 1);
    RecordingApp app;
    {
        KCKeyStoreProfile profile;
        app.ReadSettings(profile, u"/opt/k");
    }
    app.m_app_type = KC_KIND_SPIRAL_STAIR;
    KCKeyStoreProfile profile;
    ASSERT_EQ(app.WriteSettings(profile), 1);
    // 3000 is the stored form of the spiral kind, as the read case "AppType 3000" also shows.
    EXPECT_EQ(KCGetProfileInt(KC_SETTINGS, u"AppType", 0), 3000);
    EXPECT_EQ(KCGetProfileString(KC_SETTINGS, u"PrDevName1", u""), u"Plotter");
    // The version goes to the product key of the user area rather than to the section "Settings".
    EXPECT_EQ(KCKeyGetText(KCKeyArea::User, KC_PRODUCT_KEY, u"Version", u""), u"6.0.4");
    std::vector<std::uint8_t> scale;
    ASSERT_TRUE(KCGetProfileBinary(KC_SETTINGS, u"PrViewScale", scale));
    EXPECT_EQ(scale.size(), 40u);
}

TEST(SettingsInstallDir, EmptyBecomesTheProgramFolderAndStays)
{
    kctest::ConfigHome home("settings_install_dir");
    {
        RecordingApp app;
        KCKeyStoreProfile profile;
        app.ReadSettings(profile, u"/opt/kalvorn");
        // With no InstallDir stored, the program folder given is taken and stored at once, during
        // the read.
        EXPECT_EQ(app.m_install_dir, u"/opt/kalvorn");
        EXPECT_EQ(KCGetProfileString(KC_SETTINGS, u"InstallDir", u""), u"/opt/kalvorn");
    }
    {
        RecordingApp app;
        KCKeyStoreProfile profile;
        // A later start with another program folder keeps the stored one, and the write at exit
        // stores it again unchanged.
        app.ReadSettings(profile, u"/usr/lib/kalvorn");
        EXPECT_EQ(app.m_install_dir, u"/opt/kalvorn");
        KCKeyStoreProfile again;
        app.WriteSettings(again);
        EXPECT_EQ(KCGetProfileString(KC_SETTINGS, u"InstallDir", u""), u"/opt/kalvorn");
    }
}

TEST(RecentFiles, FourAtMostTheLatestFirst)
{
    KCRecentFiles recent;
    // Five adds leave four paths; the oldest, "/a.kc6", drops out.
    for (const char16_t* p : {u"/a.kc6", u"/b.kc6", u"/c.kc6", u"/d.kc6", u"/e.kc6"})
        recent.Add(p);
    EXPECT_EQ(recent.Paths(), (std::vector<std::u16string>{u"/e.kc6", u"/d.kc6", u"/c.kc6", u"/b.kc6"}));
    // Adding a path already in the list moves it to the front instead of listing it twice.
    recent.Add(u"/c.kc6");
    EXPECT_EQ(recent.Paths(), (std::vector<std::u16string>{u"/c.kc6", u"/e.kc6", u"/d.kc6", u"/b.kc6"}));
    // Remove(1) takes out the second path, "/e.kc6".
    recent.Remove(1);
    KCRecordingProfile profile;
    recent.Save(profile);
    // Save writes all four places, the emptied last one as empty text. Load skips it and leaves
    // three paths.
    ASSERT_EQ(profile.m_writes.size(), 4u);
    EXPECT_EQ(profile.m_writes[3].value, KCKeyValue::Text(u""));
    KCRecentFiles loaded;
    loaded.Load(profile);
    EXPECT_EQ(loaded.Paths(), (std::vector<std::u16string>{u"/c.kc6", u"/d.kc6", u"/b.kc6"}));
}
