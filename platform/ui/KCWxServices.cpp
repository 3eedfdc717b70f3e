/*
 * Turns the headless code's requests into wx dialogs. Notify maps the box type to wx button styles
 * and the pressed button back to the KC answer codes. Ask builds a file chooser from the request's
 * title, folder, name and filter, and remembers which filter was chosen.
 */
#include "platform/ui/KCWxServices.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/filefn.h>
#include <wx/stdpaths.h>

#include "platform/ui/KCWxText.h"

namespace {

// Null when there is no application object, so the dialog then has no parent.
wxWindow* TopWindow()
{
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

}  // namespace

int KCWxNotifier::Notify(std::u16string_view text, std::u16string_view caption, int type)
{
    long style = wxOK;
    switch (type) {
    case KC_MB_OKCANCEL:
        style = wxOK | wxCANCEL;
        break;
    case KC_MB_YESNOCANCEL:
        style = wxYES_NO | wxCANCEL;
        break;
    case KC_MB_YESNO:
        style = wxYES_NO;
        break;
    // Any other type keeps a lone OK button.
    default:
        break;
    }
    wxMessageDialog box(TopWindow(), KCWx(text), KCWx(caption.empty() ? m_default_caption : caption), style);
    // Both label sets are given whatever the style; only the buttons the style shows use them.
    box.SetYesNoCancelLabels(wxString::FromUTF8("&Ja"), wxString::FromUTF8("&Nein"), wxString::FromUTF8("Abbrechen"));
    box.SetOKCancelLabels(wxString::FromUTF8("OK"), wxString::FromUTF8("Abbrechen"));
    switch (box.ShowModal()) {
    case wxID_YES:
        return KC_IDYES;
    case wxID_NO:
        return KC_IDNO;
    case wxID_CANCEL:
        return KC_IDCANCEL;
    // Any other result, wxID_OK among them, answers KC_IDOK.
    default:
        return KC_IDOK;
    }
}

std::u16string KCWxFilter(const std::u16string& filter)
{
    std::u16string out;
    for (const auto& [text, patterns] : KCParseFileFilter(filter)) {
        if (!out.empty())
            out += u'|';
        out += text + u'|' + patterns;
    }
    return out;
}

bool KCWxFileDialog::Ask(const KCFileDialogRequest& request, std::u16string& path)
{
    long style = request.m_save ? wxFD_SAVE : wxFD_OPEN;
    if (!request.m_save && (request.m_flags & KC_OFN_FILE_MUST_EXIST))
        style |= wxFD_FILE_MUST_EXIST;
    const wxString title = !request.m_title.empty() ? KCWx(request.m_title)
                           : request.m_save          ? wxString::FromUTF8("Speichern unter")
                                                     : wxString::FromUTF8("Öffnen");
    // The project's folder, else the documents folder: never the folder the program was started in.
    wxString dir = KCWx(request.m_initial_dir);
    if (dir.empty() || !wxDirExists(dir))
        dir = wxStandardPaths::Get().GetDocumentsDir();
    wxFileDialog dialog(TopWindow(), title, dir, KCWx(request.m_initial_name), KCWx(KCWxFilter(request.m_filter)),
                        style);
    const int filters = static_cast<int>(KCParseFileFilter(request.m_filter).size());
    // The request counts filters from 1 and wx from 0, so 2 of 3 filters selects wx index 1; 1 or
    // an index out of range leaves wx's first entry.
    if (request.m_filter_index > 1 && request.m_filter_index <= filters)
        dialog.SetFilterIndex(request.m_filter_index - 1);
    // Reset before showing, so a cancelled chooser reports 0.
    m_chosen_filter = 0;
    if (dialog.ShowModal() != wxID_OK)
        return false;
    m_chosen_filter = dialog.GetFilterIndex() + 1;
    path = KCFromWx(dialog.GetPath());
    // An OK with an empty path still answers false.
    return !path.empty();
}
