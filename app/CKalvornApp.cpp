#include "app/CKalvornApp.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <cstdio>
#include <filesystem>

#include "app/CAboutDlg.h"
#include "app/CKalvornView.h"
#include "app/CMainFrame.h"
#include "app/TreeWnd.h"
#include "app/CPropertiesWnd.h"
#include "app/KCDesignPanes.h"
#include "app/KCPrintPanes.h"
#include "app/KCExportPaneBuilders.h"
#include "app/core/KCCommandLine.h"
#include "app/core/KCProfile.h"
#include "commands/KCCommandOpenHooks.h"
#include "dialogs/railing/profiles/KDProfileFiles.h"
#include "foundation/core/KCFileDialog.h"
#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"
#include "geometry/KISpiralStrings.h"
#include "platform/KCComponent.h"
#include "platform/KCKeyStore.h"
#include "platform/KCProcess.h"
#include "platform/KCSafeSave.h"
#include "platform/ui/KCWxText.h"

namespace {

CKalvornApp* g_app = nullptr;

constexpr const char16_t* kOpenFilter = u"KALVORN6-Datei (*.kc6)|*.kc6|KALVORN5-Datei (*.kc5)|*.kc5||";

// The parts of the program that fill the panes and the tabs register here at start-up
// (KCSetPaneBuilders, KCSetTabViewFactory); a mode or tab without them stays empty.
void InstallProgramParts()
{
    KCRegisterDesignPanes();
    KCRegisterPrintPanes();
    KCRegisterExportPanes();
}

// A path as the program keeps it: absolute.
std::u16string Absolute(const std::u16string& path)
{
    std::filesystem::path p;
    if (!KCPathFromUtf16(path, p))
        return path;
    std::error_code ec;
    const std::filesystem::path abs = std::filesystem::absolute(p, ec);
    return ec ? path : KCPathToUtf16(abs.lexically_normal());
}

}  // namespace

CKalvornApp* KCGetApp()
{
    return g_app;
}

CKalvornApp::CKalvornApp() : CKalvornApp(Seams()) {}

CKalvornApp::CKalvornApp(Seams seams) : m_seams(std::move(seams))
{
    g_app = this;
}

CKalvornApp::~CKalvornApp()
{
    if (m_main_frame) {
        // A test that did not close the window: it goes without questions.
        CMainFrame* frame = m_main_frame;
        OnCloseFrame();
        frame->Destroy();
    }
    m_doc.reset();
    RemoveServices();
    if (g_app == this)
        g_app = nullptr;
}

bool CKalvornApp::StartComponents(std::string& error) const
{
    if (m_seams.m_start_components)
        return m_seams.m_start_components(error);
    const std::string folder = KCProgramFolder();
    if (folder.empty()) {
        error = "the program's folder is unknown";
        return false;
    }
    return KCRegisterLibrary(std::filesystem::path(folder) / KC_PLOTBADGE_FILE, &error) == KC_S_OK;
}

void CKalvornApp::InstallServices()
{
    KCSetUserNotifier(m_seams.m_notifier ? m_seams.m_notifier : &m_wx_notifier);
    KCSetFileDialogService(m_seams.m_files ? m_seams.m_files : &m_wx_files);
    KCSetHelpService(this);
    DlgSetAppServices(this);
    m_help_opener = m_seams.m_opener ? m_seams.m_opener : &m_desktop_opener;
    KCRegisterProgramDialogs(m_dialog_registry);
    InstallProgramParts();
    m_services_installed = true;
}

void CKalvornApp::RemoveServices()
{
    if (!m_services_installed)
        return;
    KCSetUserNotifier(nullptr);
    KCSetFileDialogService(nullptr);
    if (KCGetHelpService() == this)
        KCSetHelpService(nullptr);
    DlgSetAppServices(nullptr);
    if (m_profile_browser && DlgGetProfileBrowser() == m_profile_browser.get())
        DlgSetProfileBrowser(nullptr);
    m_help_opener = nullptr;
    m_services_installed = false;
}

namespace {

// What the key store reports while the program runs goes into the error list; standard error
// hears it too.
void ReportKeyStoreInErrorList(const std::string& text)
{
    std::fprintf(stderr, "kalvorn: %s\n", text.c_str());
    OutputErrorMessage(u"%s", KCFromUtf8(text));
}

// Gathers what the key store reports (a store set aside as unreadable, a store that cannot be
// saved: full disk, write-protected) while the program starts or ends, when no error list is
// there to show it, and tells it to the user through the program's notifier; standard error
// hears it at once. Once told, the key store reports into the error list while the program runs
// (`running`), else to standard error alone.
class KeyStoreReports {
public:
    KeyStoreReports()
    {
        KCKeyStoreSetReporter([this](const std::string& text) {
            std::fprintf(stderr, "kalvorn: %s\n", text.c_str());
            m_texts.push_back(text);
        });
    }
    ~KeyStoreReports()
    {
        if (!m_told)
            KCKeyStoreSetReporter(nullptr);
    }
    KeyStoreReports(const KeyStoreReports&) = delete;
    KeyStoreReports& operator=(const KeyStoreReports&) = delete;
    void Tell(bool running)
    {
        if (running)
            KCKeyStoreSetReporter(ReportKeyStoreInErrorList);
        else
            KCKeyStoreSetReporter(nullptr);
        m_told = true;
        for (const std::string& text : m_texts)
            KCNotifyUser(KCFromUtf8(text));
        m_texts.clear();
    }

private:
    std::vector<std::string> m_texts;
    bool m_told = false;
};

}  // namespace

bool CKalvornApp::InitInstance(const std::vector<std::u16string>& args)
{
    m_bg_color = 0xFEF1E7;
    // A file given relative to the folder the program was started in: the stored
    // "CurrentDirectory" that the settings bring back must not move it.
    const KCCommandLine line = KCParseCommandLine(args);
    const std::u16string file = line.FileGiven() ? Absolute(line.m_file) : std::u16string();
    InstallServices();
    KeyStoreReports key_store_reports;
    std::string error;
    if (!StartComponents(error)) {
        if (!error.empty())
            std::fprintf(stderr, "kalvorn: %s\n", error.c_str());
        key_store_reports.Tell(false);
        KCNotifyUser(KC_TEXT_COMPONENTS_FAILED);
        return false;
    }

    KCKeyStoreProfile profile;
    const std::u16string folder =
        m_seams.m_program_folder.empty() ? KCFromUtf8(KCProgramFolder()) : m_seams.m_program_folder;
    ReadSettings(profile, folder);
    m_settings_read = true;
    m_recent.Load(profile);
    KISpiralStrings::Install();
    std::filesystem::path install;
    if (KCPathFromUtf16(m_install_dir, install)) {
        KDSeedUserCatalogue(KDUserCatalogueTemplatePath(install), KDUserCataloguePath());
        // every profile picker browses the installation's catalogue and the user's own file
        m_profile_browser = std::make_unique<KDProfileBrowserService>(KDShippedCataloguePath(install),
                                                                      KDUserCataloguePath());
        DlgSetProfileBrowser(m_profile_browser.get());
    }

    m_main_frame = new CMainFrame(*this);
    if (!m_main_frame->CreateFrame(profile)) {
        CMainFrame* frame = m_main_frame;
        OnCloseFrame();
        frame->Destroy();
        return false;
    }
    m_dialog_registry.SetParent(m_main_frame);
    m_main_frame->UpdateRecentFiles(m_recent.Paths());

    m_doc = std::make_unique<CKalvornDoc>(this);
    KCDocServices services;
    services.m_dialogs = m_seams.m_dialogs ? m_seams.m_dialogs : &m_dialog_registry;
    services.m_wait = this;
    services.m_help = this;
    static KCCommandOpenHooks open_hooks;  // old text projects, open railing connections
    services.m_open_hooks = &open_hooks;
    services.m_print_contexts = &m_print_ops;
    services.m_page_printer = &m_page_printer;
    m_export_command.m_project_title = [this] { return m_doc ? m_doc->GetTitle() : std::u16string(); };
    m_export_command.m_project_folder = [this] {
        return m_doc ? std::filesystem::path(m_doc->GetPathName()).parent_path().u16string() : std::u16string();
    };
    m_export_command.m_imported_project = [this] {
        return m_doc ? std::u16string(m_doc->m_old_project.m_path) : std::u16string();
    };
    m_export_command.m_organisation = profile.GetString(u"Settings", u"Organisation", u"");
    services.m_export = &m_export_command;
    m_doc->SetServices(services);
    m_main_frame->m_view->OnInitialUpdate();

    // A project that cannot be opened has told why; the program goes on with the default stair,
    // so that nothing else is lost with it (a file opened by double-click would end the program
    // before its window).
    const bool opened = line.FileGiven() && m_doc->OnOpenDocument(file.c_str());
    if (opened)
        m_doc->SetPathName(file);
    else
        m_doc->OnNewDocument();
    UpdateCaption();
    ShowMainFrame();
    key_store_reports.Tell(true);
    if (!line.FileGiven())
        OnFileNew();
    return true;
}

void CKalvornApp::ShowMainFrame()
{
    m_main_frame->Show();
    m_main_frame->Raise();
    m_main_frame->Update();
}

void CKalvornApp::SaveSettings()
{
    if (!m_settings_read || m_settings_saved)
        return;
    KCKeyStoreProfile profile;
    m_recent.Save(profile);
    WriteSettings(profile);
    m_settings_saved = true;
}

int CKalvornApp::ExitInstance()
{
    {
        // (saved already when the main window closed, unless the start broke off before it)
        KeyStoreReports reports;
        SaveSettings();
        reports.Tell(false);
    }
    RemoveServices();
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Commands

void CKalvornApp::OnFileNew()
{
    if (!m_doc || !m_doc->SaveModified())
        return;
    m_doc->OnNewDocument();
    UpdateCaption();
}

void CKalvornApp::OnFileOpen()
{
    if (!m_doc)
        return;
    KCFileDialogRequest request;
    request.m_default_ext = u"kc6";
    request.m_initial_dir = std::filesystem::path(m_doc->GetPathName()).parent_path().u16string();
    request.m_filter = kOpenFilter;
    request.m_flags = KC_OFN_FILE_MUST_EXIST | KC_OFN_READ_ONLY;
    std::u16string path;
    if (!KCRunFileDialog(request, path))
        return;
    m_doc->OpenDocumentFile(Absolute(path).c_str());
    UpdateCaption();
}

void CKalvornApp::OnFileSave()
{
    if (m_doc)
        m_doc->DoFileSave();
    UpdateCaption();
}

void CKalvornApp::OnFileSaveAs()
{
    if (m_doc)
        m_doc->DoSave(nullptr);
    UpdateCaption();
}

void CKalvornApp::OnOpenRecentFile(int index)
{
    if (!m_doc || index < 0 || index >= static_cast<int>(m_recent.Paths().size()))
        return;
    const std::u16string path = m_recent.Paths()[static_cast<std::size_t>(index)];
    if (!m_doc->SaveModified())
        return;
    if (m_doc->OnOpenDocument(path.c_str())) {
        m_doc->SetPathName(path);
    } else {
        // A file that cannot be opened leaves the list.
        m_recent.Remove(static_cast<std::size_t>(index));
        if (m_main_frame)
            m_main_frame->UpdateRecentFiles(m_recent.Paths());
    }
    UpdateCaption();
}

void CKalvornApp::OnDropFiles(const std::vector<std::u16string>& files)
{
    if (!m_doc || files.empty())
        return;
    if (m_main_frame)
        m_main_frame->Raise();
    m_doc->OpenDocumentFile(Absolute(files.front()).c_str());
    UpdateCaption();
}

void CKalvornApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal(m_main_frame);
}

void CKalvornApp::OnHelp()
{
    ShowHelpTopic(0);
}

void CKalvornApp::OnClearOutput()
{
    OutputMessage(nullptr);
    OutputErrorMessage(nullptr);
}

void CKalvornApp::CloseApplication()
{
    if (m_main_frame)
        m_main_frame->Close();
}

bool CKalvornApp::CanCloseFrame()
{
    return !m_doc || m_doc->SaveModified();
}

void CKalvornApp::OnCloseFrame()
{
    if (m_doc)
        m_doc->OnCloseDocument();
    {
        // The layout and the settings are saved while the window is still there, so that a
        // store that cannot be saved is told to the user (the error list goes with the window).
        KeyStoreReports reports;
        if (m_main_frame) {
            KCKeyStoreProfile profile;
            m_main_frame->SaveLayout(profile);
            profile.Flush();
        }
        SaveSettings();
        reports.Tell(false);
    }
    KCSetOutputEnabled(0);
    KCSetOutputSink(nullptr);
    m_dialog_registry.SetParent(nullptr);
    m_main_frame = nullptr;
    m_main_view = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The shell of the document

void CKalvornApp::RefreshTreePane()
{
    if (m_main_frame && m_main_frame->m_wnd_tree)
        m_main_frame->m_wnd_tree->Rebuild();
}

void CKalvornApp::RefreshPropertiesPane()
{
    if (m_main_frame && m_main_frame->m_wnd_properties)
        m_main_frame->m_wnd_properties->Rebuild();
}

void CKalvornApp::UpdateAllViews(int hint)
{
    if (m_main_frame && m_main_frame->m_view)
        m_main_frame->m_view->UpdateAllViews(hint);
}

void CKalvornApp::ActivateDesignViews()
{
    if (m_main_view)
        m_main_view->SetActiveTab(KC_VIEW_MODE_DESIGN);
}

void CKalvornApp::AddToRecentFileList(std::u16string_view path)
{
    m_recent.Add(std::u16string(path));
    if (m_main_frame)
        m_main_frame->UpdateRecentFiles(m_recent.Paths());
}

void CKalvornApp::BeginWaitCursor()
{
    if (m_wait_depth++ == 0)
        wxBeginBusyCursor();
}

void CKalvornApp::EndWaitCursor()
{
    if (m_wait_depth > 0 && --m_wait_depth == 0)
        wxEndBusyCursor();
}

void CKalvornApp::UpdateCaption()
{
    if (m_main_frame && m_doc)
        m_main_frame->SetTitle(KCWx(m_doc->GetTitle() + u" - " + KC_APP_TITLE));
}
