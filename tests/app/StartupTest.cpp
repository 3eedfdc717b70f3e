// The start-up in the test process: the command line, the new-project dialog after the main
// window is shown, the component layer that cannot start, a project that cannot be opened (the
// program goes on with the default stair), and the settings at the end.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <wx/timer.h>

#include "KCDialogRecords.h"
#include "app/CKalvornView.h"
#include "app/COutputWnd.h"
#include "app/DlgNew.h"
#include "document/DlgNewRecord.h"
#include "platform/KCKeyStore.h"
#include "tests/app/AppFixture.h"
#include "tests/common/TestData.h"

namespace {

namespace fs = std::filesystem;
using apptest::AppFixture;

class Startup : public AppFixture {};

std::u16string Project(const char* name) { return KCFromUtf8(kctest::DataPath(std::string("projects/") + name)); }

// The records' dialog names, each from a default record (the list is collected from the record
// headers at configuration).
std::vector<std::string> DialogRecordNames()
{
    std::vector<std::string> names;
#define KC_DIALOG_RECORD(type) names.emplace_back(type().DialogName());
    KC_DIALOG_RECORDS
#undef KC_DIALOG_RECORD
    return names;
}

}  // namespace

TEST_F(Startup, WithoutArgumentsTheDefaultStairThenTheNewProjectDialog)
{
    std::vector<DlgNewRecord> presets;
    bool frame_shown = false;
    int answers = 0;
    dialogs.m_scripts["DlgNew"] = [&](KCDialogRecord& r) {
        auto& d = dynamic_cast<DlgNewRecord&>(r);
        presets.push_back(d);
        frame_shown = app->m_main_frame && app->m_main_frame->IsShown();
        // Cancel at the first showing, then OK with a spiral stair.
        if (answers++ == 0)
            return static_cast<int>(KC_IDCANCEL);
        d.m_stair_kind = KC_KIND_SPIRAL_STAIR;
        return static_cast<int>(KC_IDOK);
    };
    ASSERT_TRUE(Start());
    ASSERT_EQ(dialogs.m_shown, std::vector<std::string>{"DlgNew"});
    EXPECT_TRUE(frame_shown);
    EXPECT_EQ(presets[0].m_stair_kind, KC_KIND_STAIR);
    EXPECT_EQ(presets[0].m_nflights, 1);
    EXPECT_TRUE(notifier.m_messages.empty());
    CKalvornDoc& doc = *app->m_doc;
    EXPECT_EQ(app->m_document, &doc);
    EXPECT_NE(doc.m_stair, nullptr);
    EXPECT_EQ(doc.m_new_confirmed, 1);  // the first Cancel counts as OK
    EXPECT_EQ(app->m_main_view, Frame().m_view);
    EXPECT_EQ(Frame().GetTitle(), wxString::FromUTF8("Unbenannt - Kalvorn6"));

    // The next new project: OK with 3000 switches the kind.
    app->OnFileNew();
    EXPECT_EQ(dialogs.m_shown.size(), 2u);
    EXPECT_EQ(app->m_app_type, KC_KIND_SPIRAL_STAIR);
    EXPECT_NE(doc.m_spiral_stair, nullptr);
    EXPECT_EQ(doc.m_stair, nullptr);
    EXPECT_EQ(doc.m_rect_stair, nullptr);

    // Cancel now changes nothing.
    dialogs.m_scripts["DlgNew"] = [](KCDialogRecord&) { return static_cast<int>(KC_IDCANCEL); };
    ACSpiralStair* spiral = doc.m_spiral_stair.get();
    app->OnFileNew();
    EXPECT_EQ(doc.m_spiral_stair.get(), spiral);
    EXPECT_EQ(app->m_app_type, KC_KIND_SPIRAL_STAIR);
}

// A key store that cannot be read is set aside; the user hears it at start through the
// program's notifier, not only on standard error.
TEST_F(Startup, AnUnreadableKeyStoreIsToldAtStart)
{
    const std::filesystem::path file = KCKeyStoreFile(KCKeyArea::User);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "kein Schlüsselspeicher\n";
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(Start());
    ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(notifier.m_messages.size(), 1u);
    const std::string text = KCToUtf8(notifier.m_messages[0].text);
    EXPECT_NE(text.find(file.string() + " ist nicht lesbar"), std::string::npos) << text;
    EXPECT_NE(text.find("beiseitegelegt"), std::string::npos) << text;
}

// A key store that cannot be saved after the start is told too: while the program runs in the
// error list, when the main window closes (its layout and settings saved) through the notifier.
TEST_F(Startup, AKeyStoreThatCannotBeSavedLaterIsToldToo)
{
    ASSERT_TRUE(Start({Project("3000_stringers.kc6")}));
    const std::string file = KCKeyStoreFile(KCKeyArea::User).string();
    const auto errors = [&] {
        std::vector<std::string> lines;
        const COutputList* list = Frame().m_wnd_output->List(KCOutputList::Errors);
        for (unsigned i = 0; i < list->GetCount(); ++i)
            lines.push_back(list->GetString(i).utf8_string());
        return lines;
    };
    const std::size_t before = errors().size();
    ::testing::internal::CaptureStderr();
    KCKeyStoreFailNthSave(1);
    EXPECT_EQ(KCWriteProfileString(KC_SETTINGS, u"Organisation", u"Schlosserei"), 0);
    const std::vector<std::string> after = errors();
    ASSERT_EQ(after.size(), before + 1);
    EXPECT_NE(after.back().find("Schlüsselspeicher: " + file), std::string::npos) << after.back();
    EXPECT_TRUE(notifier.m_messages.empty());

    KCKeyStoreFailNthSave(1);  // the layout's save at the close
    Close();
    KCKeyStoreFailNthSave(0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("kalvorn: Schlüsselspeicher: " + file), std::string::npos) << err;
    ASSERT_EQ(notifier.m_messages.size(), 1u);
    EXPECT_NE(KCToUtf8(notifier.m_messages[0].text).find("Schlüsselspeicher: " + file), std::string::npos);
    // the settings themselves were saved after it
    EXPECT_EQ(KCGetProfileInt(KC_SETTINGS, u"AppType", 0), 3000);
}

TEST_F(Startup, AFileOnTheCommandLineIsOpenedWithoutDialog)
{
    const std::u16string file = Project("2000_two_flights_saddled_stringers.kc6");
    const std::vector<std::vector<std::u16string>> lines = {
        {file}, {u"/p", file}, {u"/pt", file, u"drucker"}};
    for (const auto& args : lines) {
        SCOPED_TRACE(KCToUtf8(args[0]));
        ASSERT_TRUE(Start(args));
        EXPECT_TRUE(dialogs.m_shown.empty());
        EXPECT_TRUE(notifier.m_messages.empty());
        EXPECT_EQ(app->m_app_type, KC_KIND_RECT_STAIR);
        EXPECT_NE(app->m_doc->m_rect_stair, nullptr);
        EXPECT_EQ(app->m_doc->GetPathName(), file);
        EXPECT_EQ(app->m_doc->IsModified(), 0);
        EXPECT_TRUE(Frame().IsShown());
        EXPECT_EQ(Frame().GetTitle(), wxString::FromUTF8("2000_two_flights_saddled_stringers.kc6 - Kalvorn6"));
        Close();
    }
}

TEST_F(Startup, ARelativeFileIsTheStartFoldersNotTheStoredCurrentDirectorys)
{
    const fs::path started = kctest::TempDir("app_started_here");
    const fs::path stored = kctest::TempDir("app_stored_folder");
    fs::copy_file(kctest::DataPath("projects/2000_one_flight_beams.kc6"), started / "p.kc6");
    fs::copy_file(kctest::DataPath("projects/3000_stringers.kc6"), stored / "p.kc6");
    ASSERT_EQ(KCWriteProfileString(KC_SETTINGS, u"CurrentDirectory", stored.u16string()), 1);
    const fs::path before = fs::current_path();
    fs::current_path(started);
    const bool ok = Start({u"p.kc6"});
    const fs::path now = fs::current_path();
    fs::current_path(before);
    ASSERT_TRUE(ok);
    EXPECT_EQ(now, stored);  // the stored folder became the current one
    EXPECT_EQ(app->m_doc->GetPathName(), (started / "p.kc6").u16string());
    EXPECT_EQ(app->m_app_type, KC_KIND_RECT_STAIR);
}

TEST_F(Startup, ComponentLayerThatCannotStartEndsBeforeAnyWindow)
{
    components_start = false;
    const std::size_t windows = wxTopLevelWindows.GetCount();
    EXPECT_FALSE(Start());
    ASSERT_EQ(notifier.m_messages.size(), 1u);
    EXPECT_EQ(notifier.m_messages[0].text,
              u"OLE-Initialisierungsfehler. Stellen Sie sicher, dass die OLE-Bibliotheken in der richtigen Version "
              u"vorliegen.");
    EXPECT_EQ(app->m_main_frame, nullptr);
    EXPECT_EQ(wxTopLevelWindows.GetCount(), windows);
    // The settings were never read: the end writes none of them.
    app->ExitInstance();
    EXPECT_EQ(KCGetProfileInt(KC_SETTINGS, u"AppType", -7), -7);
}

TEST_F(Startup, AProjectThatCannotBeOpenedLeavesTheProgramWithTheDefaultStair)
{
    const fs::path bad = fs::path(kctest::TempDir("app_bad_project")) / "kaputt.kc6";
    ASSERT_TRUE(Start({bad.u16string()}));
    ASSERT_EQ(notifier.m_messages.size(), 1u);
    EXPECT_EQ(notifier.m_messages[0].text, u"Fehler beim Öffnen des Dokuments.");
    ASSERT_NE(app->m_main_frame, nullptr);
    EXPECT_TRUE(app->m_main_frame->IsShown());
    EXPECT_TRUE(app->m_doc->HasModel());
    EXPECT_TRUE(app->m_doc->GetPathName().empty());
    EXPECT_TRUE(dialogs.m_shown.empty());  // no new-project dialog over the message
}

TEST_F(Startup, TheEndWritesTheSettingsAndTheRecentFiles)
{
    ASSERT_TRUE(Start({Project("3000_stringers.kc6")}));
    EXPECT_EQ(KCKeyGetText(KCKeyArea::User, KC_PRODUCT_KEY, u"Version", u""), u"6.0.4");
    EXPECT_EQ(KCGetProfileString(KC_SETTINGS, u"InstallDir", u""), KCFromUtf8(KC_BUILD_DATA_DIR));
    Close();
    EXPECT_EQ(KCGetProfileInt(KC_SETTINGS, u"AppType", 0), 3000);
    EXPECT_EQ(KCGetProfileString(u"Recent File List", u"File1", u""), Project("3000_stringers.kc6"));
    EXPECT_FALSE(KCGetProfileString(u"Layout", u"Perspective", u"").empty());
}

TEST_F(Startup, TheProgramsDialogRunnerShowsTheRegisteredDialog)
{
    // No scripted runner: the records reach the wx dialogs registered for them.
    wxTimer timer;
    int pressed = 0;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<DlgNew*>(w); d && d->IsShown() && !d->IsClosing()) {
                d->OnChoice(KC_KIND_SPIRAL_STAIR, 1);
                d->PressButton(KC_IDOK);
                ++pressed;
            }
    });
    timer.Start(50);
    auto seams = MakeSeams();
    seams.m_dialogs = nullptr;
    app = std::make_unique<CKalvornApp>(seams);
    ASSERT_TRUE(app->InitInstance({}));
    timer.Stop();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(app->m_app_type, KC_KIND_SPIRAL_STAIR);
    EXPECT_NE(app->m_doc->m_spiral_stair, nullptr);
    // A record whose dialog has not landed answers Cancel.
    struct Unknown : KCDialogRecord {
        std::string_view DialogName() const override { return "DlgNochNicht"; }
    } unknown;
    EXPECT_EQ(app->m_dialog_registry.RunModal(unknown), KC_IDCANCEL);

    // Every record the document, the commands and the norm checks can hand to the runner has
    // its dialog.
    const std::vector<std::string> names = DialogRecordNames();
    EXPECT_GE(names.size(), 40u);  // the collection found the records
    for (const std::string& name : names)
        EXPECT_TRUE(app->m_dialog_registry.Has(name)) << name << " is not registered";
}
