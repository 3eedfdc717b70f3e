/*
 * Implements the start services with wx: the start page runs as a modal dialog, and the project
 * file to open is picked in the toolkit's open-file dialog.
 */
#include "launcher/ui/KCWxStartServices.h"

#include "launcher/ui/CKalvornStartDlg.h"

#include <wx/filedlg.h>

#include <filesystem>

bool KCWxStartServices::RunStartDialog(KCStartPage& page)
{
    CKalvornStartDlg dialog(page);
    // True only when the dialog ends with its OK result.
    return dialog.DoModal() == KC_IDOK;
}

bool KCWxStartServices::AskOpenFile(const KCFileDialogTexts& texts, const char* extension, std::string& path)
{
    wxFileDialog dialog(nullptr, wxString::FromUTF8(texts.title), wxString(), wxString(),
                        wxString::FromUTF8(texts.filter), wxFD_OPEN | wxFD_CHANGE_DIR);
    dialog.SetFilterIndex(0);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    std::filesystem::path chosen(dialog.GetPath().utf8_string());
    // a name typed without its extension gets the default one
    std::error_code ec;
    // Because exists reports errors through ec instead of throwing, a path it cannot check counts
    // as absent and gets the extension. A typed name that already exists keeps its name.
    if (!chosen.has_extension() && !std::filesystem::exists(chosen, ec))
        chosen += std::string(".") + extension;
    path = chosen.string();
    return true;
}
