#pragma once
// The application in the test process: a fresh configuration folder, the built control
// library, the build's data folder as the installation, and recorders of message boxes, file
// dialogs, help pages and dialogs (answered by a script per record).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/toplevel.h>

#include "app/CKalvornApp.h"
#include "app/CMainFrame.h"
#include "foundation/core/KCFileDialog.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCText.h"
#include "platform/KCComponent.h"
#include "tests/platform/KeyStoreFixture.h"
#include "tests/platform/ui/WxTestSupport.h"

namespace apptest {

// Answers each record through the script of its dialog's name (Cancel without one) and keeps
// the names in the order shown.
class ScriptedDialogs : public KCDialogRunner {
public:
    int RunModal(KCDialogRecord& record) override
    {
        m_shown.emplace_back(record.DialogName());
        const auto it = m_scripts.find(m_shown.back());
        return it == m_scripts.end() ? KC_IDCANCEL : it->second(record);
    }
    std::map<std::string, std::function<int(KCDialogRecord&)>> m_scripts;
    std::vector<std::string> m_shown;
};

inline void SaveShot(wxWindow* w, const std::string& name)
{
    kctest::Settle(300);
    std::filesystem::create_directories(KC_SHOTS_DIR);
    const std::string path = std::string(KC_SHOTS_DIR) + "/" + name;
    kctest::Screenshot(w).SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
    std::cout << "screenshot: " << path << std::endl;
}

class AppFixture : public ::testing::Test {
protected:
    void TearDown() override
    {
        Close();
        kctest::WaitFor([] { return !wxTheApp->Pending(); }, 500);
    }

    CKalvornApp::Seams MakeSeams()
    {
        CKalvornApp::Seams s;
        s.m_program_folder = KCFromUtf8(KC_BUILD_DATA_DIR);
        s.m_dialogs = &dialogs;
        s.m_notifier = &notifier;
        s.m_files = &files;
        s.m_opener = &opener;
        s.m_start_components = [this](std::string& error) {
            return components_start && KCRegisterLibrary(KC_PLOTBADGE_LIBRARY, &error) == KC_S_OK;
        };
        return s;
    }

    // Starts the application with `args`; the result of InitInstance.
    bool Start(std::vector<std::u16string> args = {})
    {
        app = std::make_unique<CKalvornApp>(MakeSeams());
        const bool ok = app->InitInstance(args);
        kctest::Settle(50);
        return ok;
    }

    CMainFrame& Frame() { return *app->m_main_frame; }

    // Closes the main window (without questions) and ends the application.
    void Close()
    {
        if (!app)
            return;
        if (app->m_main_frame) {
            CMainFrame* frame = app->m_main_frame;
            app->OnCloseFrame();
            frame->Destroy();
            // The windows go before the application object, as when the program ends: the
            // frame's deletion is deferred to the next idle time, and so is that of the separate
            // 3D window it takes along.
            for (int i = 0; i < 2; ++i)
                wxTheApp->ProcessIdle();
        }
        app->ExitInstance();
        app.reset();
        kctest::Settle(20);
    }

    kctest::ConfigHome home{"app"};
    ScriptedDialogs dialogs;
    KCRecordingNotifier notifier;
    KCRecordingFileDialog files;
    KCRecordingOpener opener;
    bool components_start = true;
    std::unique_ptr<CKalvornApp> app;
};

}  // namespace apptest
