#pragma once
// The profile browser: chooses a steel section (or a grating step) from the catalogue for one
// ProfileRecord. The type list offers the section kinds of the mode, the list of lists the
// standards of the chosen kind, then the materials and the sections of the chosen list with
// their dimensions and masses; the sketch shows the chosen section. The user's own list "user"
// is edited through the profile editor (Bearbeiten, Neu, Kopieren, Löschen).
//
// Everything it shows and does is DlgProfilelistModel's (dialogs/railing/rules): after every
// choice the window mirrors the model into its list views (notifications are ignored while it
// fills them). The opener sets m_model's mode, sub-kind, sheet-only flag and record
// (m_profile, or m_step for a grating step), runs DoModal and reads the record after KC_IDOK.
// The catalogue files are read at every opening; the user's file is rewritten when it was
// changed, also on Cancel.

#include "dialogs/railing/DlgParamBase.h"
#include "dialogs/railing/rules/ProfileBrowserRules.h"

#include <filesystem>
#include <functional>

class wxListCtrl;

class DlgProfilelist : public DlgParamBase {
public:
    enum : int {
        IDD = 329,
        ID_TYPES = 1240,
        ID_LISTS = 1250,
        ID_MATERIALS = 1251,
        ID_SECTIONS = 1252,
        ID_SKETCH = 1231,
        ID_SECTION_LABEL = 1542,
        ID_TYPE_LABEL = 1544,
        ID_LIST_LABEL = 1545,
        ID_MATERIAL_LABEL = 1546,
        ID_DESCRIPTION = 1554,
        ID_ROTATED = 1543,
        ID_NORM_CAPTION = 1551,
        ID_SHORT_CAPTION = 1552,
        ID_DSTV_CAPTION = 1553,
        ID_NORM = 1550,
        ID_SHORT = 1549,
        ID_DSTV = 1548,
        ID_HINT = 1547,
        ID_EDIT = 1400,
        ID_NEW = 1398,
        ID_COPY = 1406,
        ID_DELETE = 1399,
        ID_HELP = 1415,
        HELP_CONTEXT = 30,
    };

    // The catalogue files: the shipped one and the user's own.
    DlgProfilelist(const std::filesystem::path& shipped, const std::filesystem::path& user);
    ~DlgProfilelist() override;

    DlgProfilelistModel m_model;

    // How the editor runs (the real dialog unless replaced): it gets the entry and columns and
    // answers KC_IDOK with the edited entry in it.
    using EditorRun = std::function<int(DlgProfilelistEditModel& editor)>;
    void SetEditorRun(EditorRun run) { m_editor_run = std::move(run); }

    wxListCtrl* List(int id) const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void FillTypes();
    // Mirrors the model: the list views (the section list's rows too when `sections`), the
    // texts, the buttons and the sketch.
    void Mirror(bool sections);
    void FillSectionList();
    static void Select(wxListCtrl* list, int row);
    void Edit(ProfileEdit edit);
    void Delete();

    bool m_filling = false;
    EditorRun m_editor_run;
};

// The browser behind every profile picker: runs DlgProfilelist on the installation's shipped
// catalogue and the user's file. A grating step (kind 51 to 60) is browsed as the step record.
class KDProfileBrowserService : public DlgProfileBrowser {
public:
    KDProfileBrowserService(std::filesystem::path shipped, std::filesystem::path user)
        : m_shipped(std::move(shipped)), m_user(std::move(user))
    {
    }
    int Run(DlgProfileBrowserRun& run) override;

private:
    std::filesystem::path m_shipped;
    std::filesystem::path m_user;
};
