// The project's life cycle: new, open, save and close, with the framework's steps around them
// (path and title, the question before a modified project is given up).

#include <filesystem>
#include <fstream>

#include "document/CKalvornDoc.h"
#include "document/DlgNewRecord.h"
#include "document/KCProjectFile.h"
#include "foundation/core/KCFileDialog.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"
#include "platform/KCSafeSave.h"

namespace {

constexpr const char16_t* kUntitled = u"Unbenannt";
constexpr const char16_t* kCannotOpen = u"Fehler beim Öffnen des Dokuments.";
constexpr const char16_t* kAskToSave = u"Änderungen in %s speichern?";
constexpr const char16_t* kProjectFilter = u"Kalvorn6 (*.kc6)|*.kc6|";
constexpr const char16_t* kProjectExt = u"kc6";

// The framework's first step of opening: the file can be opened for reading.
bool CanOpenForReading(const char16_t* path)
{
    std::filesystem::path p;
    if (!path || !*path || !KCPathFromUtf16(path, p))
        return false;
    std::error_code ec;
    if (std::filesystem::is_directory(p, ec))
        return false;
    std::ifstream in(p, std::ios::binary);
    return in.good();
}

void ClearOutputLists()
{
    OutputMessage(nullptr);
    OutputErrorMessage(nullptr);
}

// Shows the message of a failed load or save (a result without text shows nothing); whether
// the result is a success.
bool Succeeded(const KCProjectFileResult& r)
{
    if (r.Ok())
        return true;
    const std::u16string text = KCProjectFileMessage(r);
    if (!text.empty())
        KCNotifyUser(text);
    return false;
}

}  // namespace

std::u16string CKalvornDoc::GetTitle() const
{
    if (m_path_name.empty())
        return kUntitled;
    const std::size_t slash = m_path_name.find_last_of(u'/');
    return slash == std::u16string::npos ? m_path_name : m_path_name.substr(slash + 1);
}

void CKalvornDoc::SetPathName(std::u16string_view path, bool add_to_recent)
{
    // The project opened was an old text project: it stays untitled, so that a save asks for a
    // new file and never writes a project file over the old text.
    if (m_old_project_untitled) {
        m_old_project_untitled = 0;
        m_path_name.clear();
        return;
    }
    m_path_name = std::u16string(path);
    if (add_to_recent && m_app && !m_path_name.empty())
        m_app->AddToRecentFileList(m_path_name);
}

int CKalvornDoc::OnNewDocument()
{
    // The framework's step: untitled and unmodified.
    m_path_name.clear();
    SetModifiedFlag(0);
    ClearOutputLists();
    if (m_app)
        m_app->ActivateDesignViews();
    if (!m_app)
        return 0;
    m_app->m_document = this;

    if (m_first_new) {
        // The constructor built the default stair of the kind in force: only show it.
        FinishStairReplaced();
        m_first_new = 0;
        return 1;
    }

    DlgNewRecord dlg;
    GetStairRef();
    switch (m_app->m_app_type) {
    case KC_KIND_STAIR:
        dlg.m_stair_kind = KC_KIND_STAIR;
        if (m_stair) {
            dlg.m_nflights = m_stair->m_info.m_nflights;
            dlg.m_measured = m_stair->m_info.m_calc_mode == 0 ? 1 : 0;
        }
        break;
    case KC_KIND_RECT_STAIR:
        dlg.m_stair_kind = KC_KIND_RECT_STAIR;
        if (m_rect_stair) {
            const int n = m_rect_stair->m_info.m_nflights;
            const int w = m_rect_stair->m_info.m_nwlines;
            dlg.m_nflights = n;
            dlg.m_landing = n == 1 ? (w != 1) : n == 2 ? 0 : (w != 3);
        }
        break;
    default:
        dlg.m_stair_kind = KC_KIND_SPIRAL_STAIR;
        break;
    }

    const int answer = RunDialog(dlg);
    if (answer != KC_IDOK && m_new_confirmed)
        return 1;
    m_new_confirmed = 1;

    SetAppType(dlg.m_stair_kind);
    {
        // A model of its own: nothing of the stair shown before (its railing's posts and end
        // modes, the flights it had) reaches the new one.
        const int n = dlg.m_nflights;
        RenewStair(n, dlg.m_measured, (n == 1 || n == 3) && dlg.m_landing ? 2 : n);
    }
    // A stair of its own: neither undo nor redo may bring the previous one back.
    FinishStairReplaced();
    return 1;
}

int CKalvornDoc::OnOpenDocument(const char16_t* path)
{
    if (m_app)
        m_app->ActivateDesignViews();
    if (!CanOpenForReading(path)) {
        KCNotifyUser(kCannotOpen);
        return 0;
    }
    ClearOutputLists();

    // An old text project, when the editing commands can build a stair from it.
    if (m_services.m_open_hooks && m_old_project.ImportOldProject(path) == 0) {
        const int opened = m_services.m_open_hooks->CreateStairFromOldProject(*this);
        if (opened) {
            SetModifiedFlag(0);
            m_first_new = 0;
        }
        m_old_project_untitled = opened ? 1 : 0;
        return opened;
    }

    if (!Succeeded(KCLoadProject(*this, path)))
        return 0;
    if (m_services.m_open_hooks && m_app) {
        GetStairRef();
        if (m_app->m_app_type == KC_KIND_STAIR && m_stair)
            m_services.m_open_hooks->WarnOpenConnections(*this, m_stair->m_banister.m_open_joints);
        else if (m_app->m_app_type == KC_KIND_RECT_STAIR && m_rect_stair)
            m_services.m_open_hooks->WarnOpenConnections(*this, m_rect_stair->m_banister.m_open_joints);
    }
    SetModifiedFlag(0);
    // The stair of the file is what the first new document would show: the next new document
    // is a new project and asks for its kind.
    m_first_new = 0;
    return 1;
}

int CKalvornDoc::OnSaveDocument(const char16_t* path)
{
    return Succeeded(KCSaveProject(*this, path)) ? 1 : 0;
}

int CKalvornDoc::DoSave(const char16_t* path)
{
    if (path && *path)
        return OnSaveDocument(path);
    KCFileDialogRequest request;
    request.m_save = true;
    request.m_default_ext = kProjectExt;
    request.m_initial_name = GetTitle();
    request.m_initial_dir = std::filesystem::path(GetPathName()).parent_path().u16string();
    request.m_filter = kProjectFilter;
    request.m_flags = KC_OFN_HIDE_READ_ONLY | KC_OFN_OVERWRITE_PROMPT;
    std::u16string chosen;
    if (!KCRunFileDialog(request, chosen))
        return 0;
    if (!OnSaveDocument(chosen.c_str()))
        return 0;
    SetPathName(chosen);
    return 1;
}

int CKalvornDoc::DoFileSave()
{
    const std::u16string path = m_path_name;
    return DoSave(path.empty() ? nullptr : path.c_str());
}

bool CKalvornDoc::SaveModified()
{
    if (!IsModified())
        return true;
    const std::u16string question = KCFormatString(kAskToSave, GetTitle());
    switch (KCNotifyUser(question, u"", KC_MB_YESNOCANCEL)) {
    case KC_IDYES:
        return DoFileSave() != 0;
    case KC_IDNO:
        return true;
    default:
        return false;
    }
}

int CKalvornDoc::OpenDocumentFile(const char16_t* path)
{
    if (!SaveModified())
        return 0;
    if (!OnOpenDocument(path))
        return 0;
    SetPathName(path);
    return 1;
}

void CKalvornDoc::OnCloseDocument()
{
    HandBackSettings();
}
