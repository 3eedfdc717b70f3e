#pragma once
// What the profile browser shows and does, without its window: the section kinds a mode
// offers, the record being chosen taken into a catalogue entry, the lists (standards), the
// materials and the sections of the chosen kind and list with their masses, the choices, the
// order of the sections, the texts and button states, the edits of the user's list "user"
// through the editor, and the record written back at OK. The window (DlgProfilelist) mirrors
// this state in its list views after every change.
//
// Row numbers are those of the window's lists; -1 is no row.

#include "dialogs/railing/profiles/KDProfileList.h"
#include "dialogs/railing/rules/ProfileEditorRules.h"
#include "model/ProfileRecord.h"

#include <filesystem>
#include <string>
#include <vector>

class CPlotbadge;

// One row of the type list: its name, its image (0 to 14) and the section kind it stands for.
struct ProfileTypeRow {
    const char16_t* name;
    int image;
    int kind;
};

// The rows a mode offers: 0 beams and stringers (`sub_kind` the construction type; with type 3
// and `sheet_only` only the sheet), 1 to 7 the railing parts, 8 none (base plates and step
// supports keep their kind), 51 grating steps.
std::vector<ProfileTypeRow> ProfileTypeRows(int mode, int sub_kind, int sheet_only);

// The browser's messages.
inline constexpr char16_t PROFILE_MSG_NOT_OPENED[] =
    u"Die Profilliste konnte nicht geöffnet werden. Es wird das aktuelle Profil beibehalten.";
inline constexpr char16_t PROFILE_MSG_CHOOSE_ENTRY[] = u"Bitte wählen Sie einen Eintrag in der Profilliste aus.";
inline constexpr char16_t PROFILE_MSG_NOT_SAVED[] = u"Änderungen an der Profilliste konnten nicht gespeichert werden.";
inline constexpr char16_t PROFILE_HINT_CHOOSE_LIST[] = u"Bitte eine Norm/Liste wählen";
// Longest path of a catalogue file that is used (UTF-16 units).
inline constexpr std::size_t PROFILE_PATH_MAX = 260;

// The edits of the user's list.
enum class ProfileEdit { Edit, New, Copy };

class DlgProfilelistModel {
public:
    DlgProfilelistModel();

    // ---- Set by the opener
    int m_mode = 0;
    int m_sub_kind = 0;
    int m_sheet_only = 0;
    ProfileRecord m_profile;  // the section (modes 0 to 50); kind 0: not used
    ProfileRecord m_step;     // the grating step (kind 51), used when m_profile has no kind
    std::filesystem::path m_path_shipped;
    std::filesystem::path m_path_user;

    // ---- Working state
    KDProfileList m_catalogue;
    CatalogueEntry m_selection;
    int m_not_opened = 1;
    int m_modified = 0;
    int m_type_min = 1, m_type_max = 50;
    int m_area_index = 0;  // which D value the mass is made from
    int m_mass_as_is = 0;  // 1: that value is the mass (grating steps)
    int m_kind_table[20] = {};
    int m_kind_row = -1, m_list_row = -1, m_material_row = -1, m_profile_row = -1;
    int m_list_index = -1;
    int m_material_id = 0;
    int m_entry_index = -1;
    std::vector<int> m_order;
    std::vector<ProfileTypeRow> m_kind_rows;
    std::vector<int> m_list_of_row;   // per row of the list of lists: its position in m_lists
    std::vector<int> m_entry_of_row;  // per row of the section list: its position in m_entries
    std::vector<int> m_shown_columns; // per column of the section list: its column of the set

    // ---- Opening
    // Takes the record into the selection, sets the columns and the type rows.
    void Begin();
    enum class OpenResult { Opened, PathTooLong, Failed };
    // Reads the catalogue (Failed: the user is told PROFILE_MSG_NOT_OPENED).
    OpenResult OpenCatalogue();
    // Chooses the type row of the kind and fills the list of lists, the materials and the
    // sections.
    void FillAll();
    // The message shown when no section of the catalogue matched the record; empty when one did.
    std::u16string NoMatchMessage() const;

    // ---- Choices (a row equal to the current one changes nothing)
    void ChooseKind(int row);
    void ChooseList(int row);
    void ChooseMaterial(int row);
    void ChooseSection(int row);
    void SetRotated(int on);
    // A click on a header of the section list (its column in the list). The last clicked column
    // and the direction are kept for the whole run of the program.
    void SortByColumn(int column);
    static void ForgetSortColumn();

    // ---- What the window shows
    bool IsStep() const;  // a grating step is browsed
    std::u16string Caption() const;
    std::u16string SectionLabel() const;
    std::u16string ListDescription() const;
    std::u16string NormDesignation() const;  // "--" without a section
    std::u16string ShortName() const;
    std::u16string Dstv() const;
    std::u16string Hint() const;  // PROFILE_HINT_CHOOSE_LIST or empty
    bool RotationEnabled() const;
    struct Buttons {
        bool edit = false, add = false, copy = false, remove = false;
    };
    Buttons EditButtons() const;
    int SectionColumns() const { return static_cast<int>(m_shown_columns.size()); }
    const CatalogueColumn& SectionColumn(int column) const;
    std::u16string Cell(int row, int column) const;

    // ---- Edits of the user's list
    // The editor's entry and its columns (the first eleven of the set, "Masse kg/m" titled
    // "Fläche A").
    CatalogueEntry EditorEntry(ProfileEdit edit) const;
    void EditorColumns(CatalogueColumn (&columns)[PROFILE_EDITOR_FIELDS]) const;
    // Takes what the editor gave back after OK.
    void ApplyEdit(ProfileEdit edit, const CatalogueEntry& entry);
    // Removes the chosen section (no question asked).
    void DeleteChosen();

    // ---- Closing
    enum class OkResult { Cancel, NeedSection, Done };
    // Writes the chosen section into the record; Cancel when the catalogue is not open.
    OkResult Ok();
    // Writes the user's file when it was changed; false when that failed (the user is told
    // PROFILE_MSG_NOT_SAVED).
    bool SaveChanges();

    // The density of the chosen material (0 without one).
    double Density() const;

private:
    void SetColumns();
    void FillLists();
    void FillMaterials();
    // `keep`: an entry to stay chosen when it is shown (else the first shown one of the size).
    void FillSections(int keep = -1);
    double MassOf(const CatalogueEntry& e) const;
};

// The sketch of the chosen section in a picture control: the outline of its kind with its
// dimensions, or the dimensioned side view of a grating step; empty without a section.
void DrawProfileBrowserSketch(CPlotbadge* ctrl, const DlgProfilelistModel& model);
