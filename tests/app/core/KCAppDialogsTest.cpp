// The application's dialog commands without a window: the advanced setup and the part material
// of the 3D view, with a scripted dialog runner that answers as the user would.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>

#include "commands/DlgHiddenOptionsRecord.h"
#include "commands/DlgRenderMaterialRecord.h"
#include "document/CKalvornDoc.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"
#include "tests/app/core/AppTestSupport.h"

namespace {

using apptest::RecordingApp;
using Events = std::vector<std::string>;

// Answers every record with `answer` after letting `edit` change it; keeps a copy of what the
// dialog was opened with.
template <class Record>
class ScriptedRunner : public KCDialogRunner {
public:
    // Counts every call, including one with a record of another type, which answers Cancel without
    // touching `m_opened`; the copy is taken before `m_edit` runs, so `m_opened` keeps the values
    // the application filled in rather than the scripted answer.
    int RunModal(KCDialogRecord& record) override
    {
        ++m_runs;
        auto* r = dynamic_cast<Record*>(&record);
        if (!r)
            return KC_IDCANCEL;
        m_opened = *r;
        if (m_edit)
            m_edit(*r);
        return m_answer;
    }
    // Returned for every record of the right type; a test sets KC_IDCANCEL to check that nothing
    // changes.
    int m_answer = KC_IDOK;
    // Stands in for the user's input; when empty, the record goes back exactly as it was opened.
    std::function<void(Record&)> m_edit;
    Record m_opened;
    int m_runs = 0;
};

// The measuring unit is process-wide (`g_measuring_unit`, `g_display_factor`), and the unit test
// below changes it, so each test starts and ends in millimetres.
class AppDialogs : public ::testing::Test {
protected:
    void SetUp() override { SetMeasuringUnit(0); }
    void TearDown() override { SetMeasuringUnit(0); }

    // Hands the runner to the document's services, which the application's dialog commands run
    // through, and clears the events so a test sees only the refreshes from its own call.
    template <class Record>
    void Use(ScriptedRunner<Record>& runner)
    {
        KCDocServices services;
        services.m_dialogs = &runner;
        doc.SetServices(services);
        app.m_events.clear();
    }

    // Declared before `doc`, which holds a pointer to it, so `doc` is destroyed first.
    RecordingApp app;
    CKalvornDoc doc{&app};
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Advanced setup

TEST_F(AppDialogs, AdvancedSetupOpensWithTheApplicationsValues)
{
    app.m_dlg_txt_mv = 1100;
    app.m_dlg_txt_scl = 900;
    app.m_dlg_pbd_mv = 1000;
    app.m_sw_dbl_buf = 0;
    app.m_mpad_supp = 1;
    app.m_ogl_view = 1;
    app.m_ogl_view_next = 0;
    app.m_dump_file_info = 1;
    app.m_meas_unit = 3;  // any value but 0 is inches
    ScriptedRunner<DlgHiddenOptionsRecord> runner;
    runner.m_answer = KC_IDCANCEL;
    Use(runner);
    app.OnHiddenOptions();
    const DlgHiddenOptionsRecord& r = runner.m_opened;
    // The three correction factors are joined with commas in the order mv, scl, pbd.
    EXPECT_EQ(r.m_correction_text, u"1100,900,1000");
    EXPECT_EQ(r.m_double_buffer, 0);
    EXPECT_EQ(r.m_mouse_pad, 1);
    // Taken from `m_ogl_view_next` (0), not from `m_ogl_view` (1): the dialog shows the choice for
    // the next start.
    EXPECT_EQ(r.m_use_3d_view, 0);
    EXPECT_EQ(r.m_dump_file_info, 1);
    // `m_meas_unit` 3 becomes 1 here, because any nonzero unit counts as inches.
    EXPECT_EQ(r.m_use_inch, 1);
    EXPECT_EQ(r.m_version_text, app.GetVersionText());
    ASSERT_NE(doc.GetStairDescription(), nullptr);
    EXPECT_TRUE(r.m_has_file_info);
    EXPECT_EQ(r.m_file_info, doc.GetStairDescription());
    // Cancel changes nothing
    EXPECT_EQ(app.m_meas_unit, 3);
    EXPECT_EQ(app.m_dlg_txt_mv, 1100);
    EXPECT_EQ(app.m_ogl_view_next, 0);
    EXPECT_EQ(app.m_dump_file_info, 1);
    EXPECT_TRUE(app.m_events.empty());

    // without a stair there is no system text
    doc.DeleteStair();
    app.OnHiddenOptions();
    // The runner still ran, but the record says there is no stair description to show.
    EXPECT_FALSE(runner.m_opened.m_has_file_info);
}

TEST_F(AppDialogs, AdvancedSetupStoresTheSwitchesOnOK)
{
    ScriptedRunner<DlgHiddenOptionsRecord> runner;
    runner.m_edit = [](DlgHiddenOptionsRecord& r) {
        r.m_double_buffer = 0;
        r.m_mouse_pad = 1;
        r.m_use_3d_view = 0;
        r.m_dump_file_info = 1;
    };
    Use(runner);
    app.OnHiddenOptions();
    EXPECT_EQ(app.m_sw_dbl_buf, 0);
    EXPECT_EQ(app.m_mpad_supp, 1);
    EXPECT_EQ(app.m_ogl_view_next, 0);
    EXPECT_EQ(app.m_ogl_view, 1) << "the 3D tab stays until the next start";
    EXPECT_EQ(app.m_dump_file_info, 1);
    EXPECT_TRUE(app.m_events.empty()) << "no unit change, no refresh";
}

// What the setup changed is what the settings at exit hold (the dump switch is not stored).
TEST_F(AppDialogs, AdvancedSetupChangesReachTheSettings)
{
    ScriptedRunner<DlgHiddenOptionsRecord> runner;
    runner.m_edit = [](DlgHiddenOptionsRecord& r) {
        r.m_correction_text = u"1200,900,1000";
        r.m_double_buffer = 0;
        r.m_mouse_pad = 1;
        r.m_use_3d_view = 0;
        r.m_dump_file_info = 1;
        r.m_use_inch = 1;
    };
    Use(runner);
    app.OnHiddenOptions();
    KCRecordingProfile profile;
    ASSERT_EQ(app.WriteSettings(profile), 1);
    // Only Int32 entries of the settings section are kept; a later write to the same entry
    // overwrites an earlier one.
    std::map<std::u16string, int> written;
    for (const KCRecordingProfile::Write& w : profile.m_writes)
        if (w.section == KC_SETTINGS && w.value.type == KCValueType::Int32)
            written[w.entry] = w.value.number;
    // MeasUnit 1 comes from `m_use_inch`, OglView 0 from `m_use_3d_view`, and the correction text
    // is split back into its three factors.
    const std::pair<const char16_t*, int> expected[] = {
        {u"DlgTxtMv", 1200}, {u"DlgTxtScl", 900}, {u"DlgPbdMv", 1000}, {u"SWDblBuf", 0},
        {u"MPadSupp", 1},    {u"OglView", 0},     {u"MeasUnit", 1},
    };
    for (const auto& [entry, value] : expected) {
        ASSERT_EQ(written.count(entry), 1u) << KCToUtf8(entry);
        EXPECT_EQ(written[entry], value) << KCToUtf8(entry);
    }
    // No entry with "Dump" in its name is written, even though `m_dump_file_info` was switched on.
    for (const auto& [entry, value] : written)
        EXPECT_EQ(KCToUtf8(entry).find("Dump"), std::string::npos);
}

// The correction text as the dialog hands it back: each number in 501..1999 replaces its factor.
TEST_F(AppDialogs, AdvancedSetupReadsTheCorrectionFactors)
{
    struct Case {
        const char16_t* text;
        int mv, scl, pbd;
    };
    // Traces: "500,2000,1999" keeps 1000 for the first two factors because both lie outside
    // 501..1999, and only 1999 replaces its factor; "+700,x800" accepts the plus sign and skips
    // the "x"; the 20-digit number is out of range, so mv stays 1000.
    const Case cases[] = {
        {u"1000,1000,1000", 1000, 1000, 1000},  // unchanged
        {u"1200,900,1000", 1200, 900, 1000},
        {u"1200;900 1000", 1200, 900, 1000},
        {u" 1200,900,1000", 1200, 900, 1000},
        {u"500,2000,1999", 1000, 1000, 1999},
        {u"501,1999,500", 501, 1999, 1000},
        {u"1200", 1200, 1000, 1000},
        {u"", 1000, 1000, 1000},
        {u"abc", 1000, 1000, 1000},
        {u"+700,x800", 700, 800, 1000},
        {u"-700,800,900", 1000, 800, 900},  // a negative first number is out of range
        {u"x700,800", 1000, 700, 800},      // no first number: the scan finds the next two
        {u"99999999999999999999,600,700", 1000, 600, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KCToUtf8(c.text));
        // Reset for each case, because an out-of-range or missing number keeps the factor it
        // replaces.
        app.m_dlg_txt_mv = app.m_dlg_txt_scl = app.m_dlg_pbd_mv = 1000;
        ScriptedRunner<DlgHiddenOptionsRecord> runner;
        runner.m_edit = [&](DlgHiddenOptionsRecord& r) { r.m_correction_text = c.text; };
        Use(runner);
        app.OnHiddenOptions();
        EXPECT_EQ(app.m_dlg_txt_mv, c.mv);
        EXPECT_EQ(app.m_dlg_txt_scl, c.scl);
        EXPECT_EQ(app.m_dlg_pbd_mv, c.pbd);
    }
}

TEST_F(AppDialogs, AdvancedSetupSwitchesTheUnit)
{
    struct Case {
        const char* name;
        int unit_before;
        int use_inch;
        bool model;
        bool main_window;
        Events events;
    };
    // A real unit change with a stair and a main window refreshes the tree and properties, then
    // the views (hint 1), then the panes again; with no stair only the panes refresh, and with no
    // main window only the views update; when the unit does not change, nothing refreshes.
    const Case cases[] = {
        {"inches on", 0, 1, true, true, {"tree", "properties", "views 1", "tree", "properties"}},
        {"millimetres back", 1, 0, true, true, {"tree", "properties", "views 1", "tree", "properties"}},
        {"inches already", 1, 1, true, true, {}},
        {"millimetres already", 0, 0, true, true, {}},
        {"no stair", 0, 1, false, true, {"tree", "properties"}},
        {"no main window", 0, 1, true, false, {"views 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new shell and document for each case, because whether there is a model and a main
        // window differs from case to case.
        RecordingApp shell;
        CKalvornDoc d(&shell);
        if (!c.model)
            d.DeleteStair();
        shell.m_has_main_window = c.main_window;
        shell.m_meas_unit = c.unit_before;
        // The global unit must agree with the shell's stored unit before the dialog, or the
        // no-change cases would not be seen as unchanged.
        SetMeasuringUnit(c.unit_before);
        ScriptedRunner<DlgHiddenOptionsRecord> runner;
        runner.m_edit = [&](DlgHiddenOptionsRecord& r) { r.m_use_inch = c.use_inch; };
        KCDocServices services;
        services.m_dialogs = &runner;
        d.SetServices(services);
        shell.m_events.clear();
        shell.OnHiddenOptions();
        EXPECT_EQ(shell.m_events, c.events);
        EXPECT_EQ(shell.m_meas_unit, c.use_inch);
        EXPECT_EQ(g_measuring_unit, c.use_inch);
        // Inches display millimetre values scaled by 1/25.4.
        EXPECT_DOUBLE_EQ(g_display_factor, c.use_inch ? 1.0 / 25.4 : 1.0);
    }
}

// ---------------------------------------------------------------------------------------------
// Part material

namespace {

// Stands for the live material and colour tables the application points into while the 3D view
// runs; the tests read them after the call to see what was stored.
struct Tables {
    int materials[KC_3D_TABLE_SIZE];
    int colours[KC_3D_TABLE_SIZE];
};

// Slot i gets material i % 10 and a grey colour 0x010101 * i; slots 3 and 4 get the codes -1 (a
// plain colour) and -2 (glass), which the dialog shows as choices 10 and 11.
Tables SampleTables()
{
    Tables t{};
    for (int i = 0; i < KC_3D_TABLE_SIZE; ++i) {
        t.materials[i] = i % 10;
        t.colours[i] = 0x010101 * i;
    }
    t.materials[3] = -1;
    t.materials[4] = -2;
    return t;
}

}  // namespace

TEST_F(AppDialogs, PartMaterialOpensWithTheSlotsMaterial)
{
    struct Case {
        int slot;
        int choice;
        int hide_glass;
    };
    Tables t = SampleTables();
    t.materials[12] = -2;
    app.m_ogl_materials_live = t.materials;
    app.m_ogl_colors_live = t.colours;
    app.m_view_mode = KC_VIEW_MODE_3D;
    // Slot 19 opens with choice 9 (19 % 10); glass slots 4 and 12 open with `m_hide_glass` 0, all
    // others with 1.
    for (const Case& c : {Case{0, 0, 1}, Case{3, 10, 1}, Case{4, 11, 0}, Case{12, 11, 0}, Case{7, 7, 1}, Case{19, 9, 1}}) {
        SCOPED_TRACE(c.slot);
        ScriptedRunner<DlgRenderMaterialRecord> runner;
        runner.m_answer = KC_IDCANCEL;
        Use(runner);
        EXPECT_EQ(app.EditRenderMaterial(c.slot), 0);
        EXPECT_EQ(runner.m_opened.m_material, c.choice);
        // The colour is the slot's own: for slot 3 this is 0x030303.
        EXPECT_EQ(runner.m_opened.m_color, 0x010101 * c.slot);
        EXPECT_EQ(runner.m_opened.m_hide_glass, c.hide_glass);
        EXPECT_TRUE(app.m_events.empty()) << "Cancel updates no view";
    }
}

TEST_F(AppDialogs, PartMaterialIsStoredAndCopiedToTheStoredTables)
{
    struct Case {
        const char* name;
        int answer;
        int choice;        // what the user chose
        int stored_code;   // the slot's code afterwards
        int stored_colour;
        Events events;
    };
    const Case cases[] = {
        {"texture", KC_IDOK, 2, 2, 0x3344FF, {"views 0"}},
        {"colour", KC_IDOK, 10, -1, 0x3344FF, {"views 0"}},
        {"glass", KC_IDOK, 11, -2, 0x3344FF, {"views 0"}},
        {"cancelled", KC_IDCANCEL, 2, 5, 0x050505, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tables t = SampleTables();
        app.m_ogl_materials_live = t.materials;
        app.m_ogl_colors_live = t.colours;
        app.m_view_mode = KC_VIEW_MODE_3D;
        // Filled with 99 so the check below can tell whether the live tables were copied over.
        std::fill(std::begin(app.m_ogl_material), std::end(app.m_ogl_material), 99);
        std::fill(std::begin(app.m_ogl_color), std::end(app.m_ogl_color), 99);
        // Clears the modified flag so the later check shows that a material choice does not mark
        // the document modified.
        doc.SetModifiedFlag(0);
        ScriptedRunner<DlgRenderMaterialRecord> runner;
        runner.m_answer = c.answer;
        runner.m_edit = [&](DlgRenderMaterialRecord& r) {
            r.m_material = c.choice;
            r.m_color = 0x3344FF;
        };
        Use(runner);
        // Both OK and Cancel return 0; only the refusals below return -1.
        EXPECT_EQ(app.EditRenderMaterial(5), 0);
        EXPECT_EQ(t.materials[5], c.stored_code);
        EXPECT_EQ(t.colours[5], c.stored_colour);
        EXPECT_EQ(app.m_events, c.events);
        EXPECT_EQ(doc.IsModified(), 0);
        // OK or Cancel: the stored tables are the live ones
        for (int i = 0; i < KC_3D_TABLE_SIZE; ++i) {
            EXPECT_EQ(app.m_ogl_material[i], t.materials[i]) << i;
            EXPECT_EQ(app.m_ogl_color[i], t.colours[i]) << i;
        }
    }
}

TEST_F(AppDialogs, PartMaterialRunsOnlyInThe3DViewsOnABoundSlot)
{
    Tables t = SampleTables();
    ScriptedRunner<DlgRenderMaterialRecord> runner;
    Use(runner);
    app.m_view_mode = KC_VIEW_MODE_3D;
    EXPECT_EQ(app.EditRenderMaterial(0), -1) << "no live tables yet";
    app.m_ogl_materials_live = t.materials;
    app.m_ogl_colors_live = t.colours;
    // Slots below 0 or at or past KC_3D_TABLE_SIZE are refused.
    for (const int slot : {-1, KC_3D_TABLE_SIZE, 1000})
        EXPECT_EQ(app.EditRenderMaterial(slot), -1) << slot;
    for (const int mode : {KC_VIEW_MODE_DESIGN, KC_VIEW_MODE_PRINT, KC_VIEW_MODE_EXPORT}) {
        app.m_view_mode = mode;
        EXPECT_EQ(app.EditRenderMaterial(0), -1) << mode;
    }
    // None of the refusals opened the dialog.
    EXPECT_EQ(runner.m_runs, 0);
    // without a stair the choice is stored, but no view is updated
    doc.DeleteStair();
    app.m_view_mode = KC_VIEW_MODE_3D;
    // Choice 1 is a texture code, stored as it is in slot 0.
    runner.m_edit = [](DlgRenderMaterialRecord& r) { r.m_material = 1; };
    EXPECT_EQ(app.EditRenderMaterial(0), 0);
    EXPECT_EQ(t.materials[0], 1);
    EXPECT_TRUE(app.m_events.empty());
}
