#pragma once
// The design program's application object: its start-up (InitInstance), its end (ExitInstance)
// and its commands, over the rules of KCAppState. It makes the main window and the document,
// and gives the document and the dialogs their services: message boxes (caption "Kalvorn6"),
// file dialogs, the dialog runner (KCDialogRegistry), the refresh of panes and views, the wait
// cursor, the help and the dialogs' correction factors.
//
// There is one instance while the program runs (KCGetApp). It is not the wxApp: the program
// (program/Kalvorn.cpp) hosts it in a plain wxApp, and tests make it inside their own, with
// seams for what they script.
//
// Extension points for the parts of the program that come later:
//   - dialogs: KCRegisterProgramDialogs (KCProgramDialogs.cpp);
//   - panes: KCSetPaneBuilders per view mode (platform/ui/KCPaneBuilders.h), at start-up in
//     InstallProgramParts (CKalvornApp.cpp);
//   - tab views: KCSetTabViewFactory per tab (platform/ui/KCTabView.h), likewise;
//   - print data: RecalcPrintData (KCAppState);
//   - old projects and open-connection warnings: the document's KCOpenProjectHooks.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/KCDialogRegistry.h"
#include "app/core/KCAppState.h"
#include "app/core/KCRecentFiles.h"
#include "dialogs/railing/DlgServices.h"
#include "dialogs/railing/profiles/ui/DlgProfilelist.h"
#include "document/CKalvornDoc.h"
#include "output/print/KCDocPagePrinter.h"
#include "output/KCExportCommand.h"
#include "output/print/KCPrintOperations.h"
#include "platform/KCHelpFolder.h"
#include "platform/KCProcess.h"
#include "platform/ui/KCHelp.h"
#include "platform/ui/KCWxServices.h"

class CMainFrame;

// The text of string 100: the component layer could not be started.
inline constexpr const char16_t* KC_TEXT_COMPONENTS_FAILED =
    u"OLE-Initialisierungsfehler. Stellen Sie sicher, dass die OLE-Bibliotheken in der richtigen Version vorliegen.";
// The graphic info control's library beside the program.
inline constexpr const char* KC_PLOTBADGE_FILE = "libplotbadge.so";

class CKalvornApp : public KCAppState,
                    public KCWaitCursor,
                    public KCHelp,
                    public KCHelpService,
                    public DlgAppServices {
public:
    // What tests replace; a null or empty seam takes the program's own.
    struct Seams {
        std::u16string m_program_folder;      // the installation folder a first start takes
        KCDialogRunner* m_dialogs = nullptr;  // the dialog runner of the document
        KCUserNotifier* m_notifier = nullptr;
        KCFileDialogService* m_files = nullptr;
        KCOpener* m_opener = nullptr;         // opens help pages
        // Starts the component layer (registers the graphic info control's library); false
        // with a reason in `error`.
        std::function<bool(std::string& error)> m_start_components;
    };

    CKalvornApp();
    explicit CKalvornApp(Seams seams);
    ~CKalvornApp() override;
    CKalvornApp(const CKalvornApp&) = delete;
    CKalvornApp& operator=(const CKalvornApp&) = delete;

    // The start-up: the component layer (its failure shows string 100 and answers false),
    // settings, recent files, the main window with its panes and view, the document, the
    // command line (a file given is opened; its failure answers false), the main window shown,
    // and without a file the new-project dialog. False: the program ends.
    bool InitInstance(const std::vector<std::u16string>& args);
    // The end: the settings and recent files are written unless the main window's close wrote
    // them (only when the settings were read at the start), the services removed. Returns the
    // program's exit code (0).
    int ExitInstance();

    // --- Commands ---
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnOpenRecentFile(int index);
    void OnDropFiles(const std::vector<std::u16string>& files);
    void OnAppAbout();
    void OnHelp();
    void OnClearOutput();
    // The main window may close: a modified project is asked about first.
    bool CanCloseFrame();
    // The main window closes: the document hands its settings back, the layout, the settings
    // and the recent files are saved; a key store that cannot be saved is told through the
    // notifier (while the program runs, its reports go into the error list).
    void OnCloseFrame();

    // --- KCDocShell and KCAppState ---
    void RefreshTreePane() override;
    void RefreshPropertiesPane() override;
    void UpdateAllViews(int hint) override;
    void ActivateDesignViews() override;
    void AddToRecentFileList(std::u16string_view path) override;
    bool HasMainWindow() const override { return m_main_frame != nullptr; }
    // The exit command: the main window closes (with the question whether to save a modified
    // project; a cancel keeps the program running).
    void CloseApplication() override;

    // --- Services ---
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    int ShowHelpTopic(int context_id) override { return KCAppState::ShowHelpTopic(context_id); }
    DlgFactors Factors() const override { return {m_dlg_txt_mv, m_dlg_txt_scl, m_dlg_pbd_mv}; }

    // The frame's caption: "<title> - Kalvorn6".
    void UpdateCaption();

    CMainFrame* m_main_frame = nullptr;
    std::unique_ptr<CKalvornDoc> m_doc;
    KCRecentFiles m_recent;
    KCDialogRegistry m_dialog_registry;
    // The print contexts' operations over the application's print settings.
    KCPrintOperations m_print_ops{PrintSettings()};
    // Prints a page of the print views as a job of its own (the document's print command).
    KCDocPagePrinter m_page_printer{[this] {
        KCPrintPaintEnv env;
        env.m_settings = PrintSettings();
        env.m_app_type = m_app_type;
        env.m_3d_picture = m_doc && m_doc->CurrentPrintContext().m_view == PRINT_VIEW_3D
                               ? Picture3D()
                               : (m_3d_picture.m_bgr ? &m_3d_picture : nullptr);
        return env;
    }};
    // The export, hand-over and return commands; programs (xdg-email, the outside CAD
    // programs) start detached.
    KCDetachedStarter m_process_starter;
    KCExportCommand m_export_command{m_process_starter};

private:
    void InstallServices();
    void RemoveServices();
    void ShowMainFrame();
    bool StartComponents(std::string& error) const;
    // Writes the settings and the recent files once (when they were read at the start).
    void SaveSettings();

    Seams m_seams;
    KCWxNotifier m_wx_notifier{KC_APP_TITLE};
    KCWxFileDialog m_wx_files;
    KCDesktopOpener m_desktop_opener;
    std::unique_ptr<KDProfileBrowserService> m_profile_browser;
    bool m_settings_read = false;
    bool m_settings_saved = false;  // at the main window's close
    bool m_services_installed = false;
    int m_wait_depth = 0;
};

// The application object while it exists (null otherwise).
CKalvornApp* KCGetApp();
