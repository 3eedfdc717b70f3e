/*
 * Keeps the state of the profile browser apart from its window. Begin copies the current section
 * or step record into a selection shaped like a catalogue entry, OpenCatalogue reads the lists,
 * and FillAll fills the type, list, material and section rows from it. The rows are index maps
 * into the catalogue (m_kind_table, m_list_of_row, m_entry_of_row, m_shown_columns), rebuilt by
 * the Fill methods after each choice; a catalogue item's m_row is −1 while it is not shown. Masses
 * are derived from one D value and the material density. Edits change the catalogue in memory and
 * mark it for SaveChanges, Ok writes the selection back into the record it came from, and the last
 * part draws the selection's sketch.
 */
#include "dialogs/railing/rules/ProfileBrowserRules.h"

#include "dialogs/stair/pictures/ACSymbol.h"
#include "dialogs/stair/pictures/CPlotbadge.h"
#include "dialogs/stair/pictures/ProfilePictures.h"
#include "foundation/core/KCText.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr ProfileTypeRow kRect{u"Rechteck-Hohlprofil", 0, 1};
constexpr ProfileTypeRow kSquareTube{u"Quadrat-Hohlprofil", 1, 2};
constexpr ProfileTypeRow kTube{u"Rund-Hohlprofil", 2, 5};
constexpr ProfileTypeRow kFlat{u"Flachstab/Breitflachprofil", 3, 3};
constexpr ProfileTypeRow kSquareBar{u"Vierkantstab", 4, 6};
constexpr ProfileTypeRow kRoundBar{u"Rundstab", 5, 7};
constexpr ProfileTypeRow kChannel{u"U-Profil", 9, 4};
constexpr ProfileTypeRow kLipped{u"C-Profil", 12, 14};
constexpr ProfileTypeRow kSheet{u"Blechzuschnitt", 13, 10};
constexpr ProfileTypeRow kGrating{u"Gitterroststufe", 14, 51};

constexpr char16_t kUserList[] = u"user";
constexpr int kTextColor = 22;

// Sort memory of the section list's headers, for the whole run of the program.
int g_sort_column = -1;
int g_sort_ascending = 1;

std::u16string Text32(const char16_t (&field)[32])
{
    return std::u16string(field, KCTextLength(field, 32));
}

void SetText32(char16_t (&field)[32], std::u16string_view text)
{
    // Clearing all 32 units first leaves nothing of the old text past the end of the new one,
    // whatever KCCopyText writes there.
    std::fill(std::begin(field), std::end(field), u'\0');
    KCCopyText(field, 32, text);
}

// A text as a 32-unit field keeps it (the first 31 units).
std::u16string Cut31(std::u16string_view text)
{
    char16_t buf[32] = {};
    KCCopyText(buf, 32, text);
    return Text32(buf);
}

bool Equal32(const char16_t (&a)[32], const char16_t (&b)[32])
{
    return Text32(a) == Text32(b);
}

// Kinds 1 to 50 are sections and 51 to 60 are steps. Begin uses the same split through m_type_min
// and m_type_max.
bool IsSectionKind(int kind) { return kind >= 1 && kind <= 50; }
bool IsStepKind(int kind) { return kind >= 51 && kind <= 60; }

// Which D value holds the area (or a step's weight) per kind; -1 for kinds without a set.
int AreaIndex(int kind)
{
    // Example: kind 1 keeps h, b and t in D0 to D2 and its area in D3. Kind 51 keeps its weight in
    // D8, which MassOf takes as it is.
    switch (kind) {
    case 1: case 4: case 8: case 12: case 13: return 3;
    case 2: case 3: case 5: case 9: case 11: return 2;
    case 6: case 7: case 10: return 1;
    case 14: return 5;
    case 51: return 8;
    default: return -1;
    }
}

// The step's fields in the order of its columns (l, b, h, n, l1, l2, l3, d, weight).
double* StepField(ProfileRecord& r, int i)
{
    // i must be 0 to 8; both callers loop over exactly that range. Example: column 3 (n) is m_l1
    // and column 8 (the weight) is m_mass.
    double* const f[9] = {&r.m_b, &r.m_h, &r.m_area, &r.m_l1, &r.m_t, &r.m_extra_a, &r.m_l2, &r.m_extra_b, &r.m_mass};
    return f[i];
}

}  // namespace

std::vector<ProfileTypeRow> ProfileTypeRows(int mode, int sub_kind, int sheet_only)
{
    // In mode 0 the rows depend on sub kind, and sheet_only narrows only sub kind 3 to the sheet
    // row. Modes 1 to 7 share the six bar and tube rows, mode 51 has the grating row alone, and
    // every other mode gets no rows.
    if (mode == 0) {
        switch (sub_kind) {
        case 0:
        case 1: return {kRect, kSquareTube, kFlat, kSquareBar};
        case 2: return {kSheet};
        case 3:
            if (sheet_only)
                return {kSheet};
            return {kRect, kSquareTube, kFlat, kSquareBar, kChannel, kLipped, kSheet};
        default: return {};
        }
    }
    if (mode >= 1 && mode <= 7)
        return {kRect, kSquareTube, kTube, kFlat, kSquareBar, kRoundBar};
    if (mode == 51)
        return {kGrating};
    return {};
}

DlgProfilelistModel::DlgProfilelistModel() = default;

void DlgProfilelistModel::ForgetSortColumn()
{
    // The sort memory is shared by every model. Until this is called, a new dialog keeps flipping
    // the direction of the column clicked before.
    g_sort_column = -1;
    g_sort_ascending = 1;
}

bool DlgProfilelistModel::IsStep() const { return IsStepKind(m_selection.m_kind); }

// ---------------------------------------------------------------------------------------------
// Opening

void DlgProfilelistModel::Begin()
{
    m_selection = CatalogueEntry{};
    ProfileRecord rec;
    // The profile record wins when it has a kind. Otherwise the step record is used, with its
    // rotation cleared and the type range 51 to 51. With neither, an empty section selection is
    // offered.
    if (m_profile.m_kind != 0) {
        rec = m_profile;
        m_type_min = 1;
        m_type_max = 50;
    } else if (m_step.m_kind != 0) {
        rec = m_step;
        rec.m_rotated = 0;
        m_type_min = 51;
        m_type_max = 51;
    } else {
        // nothing to go by: sections are offered
        rec = m_profile;
        m_type_min = 1;
        m_type_max = 50;
    }
    CatalogueEntry& s = m_selection;
    s.m_reserved = rec.m_reserved0;
    s.m_kind = rec.m_kind;
    s.m_rotated = rec.m_rotated;
    s.m_material = rec.m_material;
    s.m_mass = rec.m_mass;
    SetText32(s.m_text[0], Text32(rec.m_size));
    SetText32(s.m_text[1], Text32(rec.m_designation));
    SetText32(s.m_list_title, Text32(rec.m_standard));
    SetText32(s.m_material_title, Text32(rec.m_material_name));

    if (IsSectionKind(rec.m_kind)) {
        // For sections, negative t, l1 and l2 are taken as 0 and kind 10 has no t. A rotated
        // section swaps h and b, so the D values hold it unrotated; Ok swaps them back.
        rec.m_t = std::max(rec.m_t, 0.0);
        rec.m_l1 = std::max(rec.m_l1, 0.0);
        rec.m_l2 = std::max(rec.m_l2, 0.0);
        if (rec.m_kind == 10)
            rec.m_t = 0.0;
        if (rec.m_rotated == 1)
            std::swap(rec.m_h, rec.m_b);
    }
    SetColumns();
    double* d = s.m_real;
    switch (rec.m_kind) {
    // Example: a kind 1 record 100 high, 50 wide and 4 thick gives D0 100, D1 50, D2 4 and its
    // area in D3. Kinds 6, 7 and 10 keep only b, in D0.
    case 1: case 4: case 8: case 12: case 13: d[0] = rec.m_h; d[1] = rec.m_b; d[2] = rec.m_t; break;
    case 2: case 5: case 9: case 11: d[0] = rec.m_b; d[1] = rec.m_t; break;
    case 3: d[0] = rec.m_h; d[1] = rec.m_b; break;
    case 6: case 7: case 10: d[0] = rec.m_b; break;
    case 14: d[0] = rec.m_h; d[1] = rec.m_b; d[2] = rec.m_l1; d[3] = rec.m_l2; d[4] = rec.m_t; break;
    case 51:
        for (int i = 0; i < 9; ++i)
            d[i] = *StepField(rec, i);
        // A step switches the browser to mode 51, so the type rows below hold the grating row
        // alone.
        m_mode = 51;
        break;
    default: break;
    }
    // Kind 51's weight already sits in D8 from the step fields, so only sections get their area
    // here. Kinds without a set get no area value.
    if (rec.m_kind != 51 && AreaIndex(rec.m_kind) >= 0)
        d[AreaIndex(rec.m_kind)] = rec.m_area;

    m_kind_rows = ProfileTypeRows(m_mode, m_sub_kind, m_sheet_only);
    std::fill(std::begin(m_kind_table), std::end(m_kind_table), 0);
    // m_kind_table holds at most 20 kinds, and ChooseKind reads it by the row of m_kind_rows.
    for (std::size_t i = 0; i < m_kind_rows.size() && i < 20; ++i)
        m_kind_table[i] = m_kind_rows[i].kind;
}

void DlgProfilelistModel::SetColumns()
{
    const int kind = m_selection.m_kind;
    // The catalogue answers how many columns the kind has. Only columns of nonzero width are
    // shown, and m_shown_columns maps each shown column to its catalogue column. Kinds without an
    // area set read D0 for the mass.
    const int n = m_catalogue.SetColumns(kind);
    m_area_index = std::max(AreaIndex(kind), 0);
    m_mass_as_is = kind == 51 ? 1 : 0;
    m_shown_columns.clear();
    for (int c = 0; c < n; ++c)
        if (m_catalogue.m_columns[c].m_width != 0)
            m_shown_columns.push_back(c);
}

DlgProfilelistModel::OpenResult DlgProfilelistModel::OpenCatalogue()
{
    // m_not_opened stays 1 on every failure. That keeps the edit buttons off, makes edits do
    // nothing and turns Ok into Cancel.
    m_not_opened = 1;
    if (m_path_shipped.u16string().size() > PROFILE_PATH_MAX || m_path_user.u16string().size() > PROFILE_PATH_MAX)
        return OpenResult::PathTooLong;
    m_catalogue.m_path_shipped = m_path_shipped;
    m_catalogue.m_path_user = m_path_user;
    if (m_catalogue.ReadLists(m_type_min, m_type_max) != 0)
        return OpenResult::Failed;
    m_not_opened = 0;
    // The starting order uses the same arguments as an ascending sort on catalogue column 2.
    m_catalogue.SortProfiles(1, 1, 2, 3, m_order);
    return OpenResult::Opened;
}

void DlgProfilelistModel::FillAll()
{
    // Stays −1 when the selection's kind is not among the type rows.
    m_kind_row = -1;
    for (std::size_t i = 0; i < m_kind_rows.size(); ++i)
        if (m_kind_rows[i].kind == m_selection.m_kind) {
            m_kind_row = static_cast<int>(i);
            break;
        }
    // Lists are filled before sections because sections keep only the entries of the chosen list
    // title. Materials are filled before sections because section masses use the chosen density.
    FillLists();
    FillMaterials();
    FillSections();
}

std::u16string DlgProfilelistModel::NoMatchMessage() const
{
    // An empty text means a section is chosen and nothing needs saying. Kind 0 counts as a
    // section.
    if (m_profile_row >= 0)
        return {};
    const char16_t* what = IsSectionKind(m_selection.m_kind) || m_selection.m_kind == 0
                               ? u"Das aktuelle Profil konnte keiner Liste zugeordnet werden."
                               : u"Die aktuelle Stufe konnte keiner Liste zugeordnet werden.";
    return std::u16string(what) +
           u"\r\n\r\nBitte wählen Sie eine Liste und ein Profil oder legen Sie ein eigenes Profil in der Liste "
           u"'user' an.\r\n\r\nMit 'Abbrechen' werden die bisherigen Einstellungen beibehalten.";
}

// ---------------------------------------------------------------------------------------------
// Lists

void DlgProfilelistModel::FillLists()
{
    // Each list of the selection's kind gets the next row in catalogue order. The first list whose
    // title matches the selection's stored title is chosen.
    m_list_of_row.clear();
    m_list_row = -1;
    m_list_index = -1;
    const std::u16string title = Text32(m_selection.m_list_title);
    for (CatalogueList& l : m_catalogue.m_lists) {
        l.m_row = -1;
        if (l.m_type != m_selection.m_kind)
            continue;
        l.m_row = static_cast<int>(m_list_of_row.size());
        m_list_of_row.push_back(l.m_index);
        if (m_list_index < 0 && Cut31(l.m_title) == title) {
            m_list_row = l.m_row;
            m_list_index = l.m_index;
        }
    }
    // With no match, one or two lists pick the first one and take over its title. With three or
    // more lists nothing is chosen, and Hint asks for a list.
    if (m_list_index < 0 && !m_list_of_row.empty() && m_list_of_row.size() < 3) {
        m_list_row = 0;
        m_list_index = m_list_of_row[0];
        SetText32(m_selection.m_list_title, m_catalogue.m_lists[static_cast<std::size_t>(m_list_index)].m_title);
    }
}

void DlgProfilelistModel::FillMaterials()
{
    const int count = static_cast<int>(m_catalogue.m_materials.size());
    for (int i = 0; i < count; ++i)
        m_catalogue.m_materials[static_cast<std::size_t>(i)].m_row = i;
    if (count == 0) {
        // no material to go by: the record's material stays, its mass is not computed
        m_material_row = -1;
        return;
    }
    // Materials go by position; a number beyond the table (an older project, say) takes the
    // first.
    const int chosen = m_selection.m_material >= 0 && m_selection.m_material < count ? m_selection.m_material : 0;
    m_material_row = chosen;
    m_material_id = chosen;
    m_selection.m_material = chosen;
    SetText32(m_selection.m_material_title, Text32(m_catalogue.m_materials[static_cast<std::size_t>(chosen)].m_title));
}

double DlgProfilelistModel::Density() const
{
    // Answers 0 when no material row is chosen, which makes every derived mass 0.
    if (m_material_row < 0 || m_material_row >= static_cast<int>(m_catalogue.m_materials.size()))
        return 0.0;
    return m_catalogue.m_materials[static_cast<std::size_t>(m_material_row)].m_rho;
}

double DlgProfilelistModel::MassOf(const CatalogueEntry& e) const
{
    const double v = e.m_real[std::clamp(m_area_index, 0, 9)];
    // Example: an area of 5 with density 7.85 gives 5 × 7.85 / 10 = 3.925. A step's weight is
    // taken unchanged.
    return m_mass_as_is ? v : v * Density() / 10.0;
}

void DlgProfilelistModel::FillSections(int keep)
{
    m_entry_of_row.clear();
    m_profile_row = -1;
    m_entry_index = -1;
    std::vector<CatalogueEntry>& entries = m_catalogue.m_entries;
    for (CatalogueEntry& e : entries)
        e.m_row = -1;
    // Walking m_order gives the rows in sort order. Indexes outside the entries are skipped, and
    // each shown entry's mass is recomputed.
    for (const int i : m_order) {
        if (i < 0 || i >= static_cast<int>(entries.size()))
            continue;
        CatalogueEntry& e = entries[static_cast<std::size_t>(i)];
        if (e.m_kind != m_selection.m_kind || !Equal32(e.m_list_title, m_selection.m_list_title))
            continue;
        e.m_row = static_cast<int>(m_entry_of_row.size());
        m_entry_of_row.push_back(i);
        e.m_mass = MassOf(e);
    }
    // keep is an entry index. It stays chosen while it is still shown, so a sort or an edit does
    // not lose the selection.
    if (keep >= 0 && keep < static_cast<int>(entries.size()) && entries[static_cast<std::size_t>(keep)].m_row >= 0) {
        m_profile_row = entries[static_cast<std::size_t>(keep)].m_row;
        m_entry_index = keep;
        m_selection.m_index = keep;
        return;
    }
    // Otherwise the entry is found by its size text, walking the catalogue by index. Among equal
    // texts the lowest index wins, not the top row.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CatalogueEntry& e = entries[i];
        if (e.m_row >= 0 && Equal32(e.m_text[0], m_selection.m_text[0])) {
            m_profile_row = e.m_row;
            m_entry_index = static_cast<int>(i);
            m_selection.m_index = m_entry_index;
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Choices

void DlgProfilelistModel::ChooseKind(int row)
{
    // Clicking the chosen row again does nothing. The list title is cleared so that FillLists
    // chooses a list anew, and SetColumns runs first so that MassOf uses the new kind's area
    // column.
    if (row == m_kind_row || row < 0 || row >= static_cast<int>(m_kind_rows.size()))
        return;
    m_kind_row = row;
    m_selection.m_kind = m_kind_table[row];
    SetText32(m_selection.m_list_title, u"");
    SetColumns();
    FillLists();
    FillSections();
    FillMaterials();
}

void DlgProfilelistModel::ChooseList(int row)
{
    // Sections are refilled for the new list title. The chosen section is found again only by its
    // size text.
    if (row == m_list_row || row < 0 || row >= static_cast<int>(m_list_of_row.size()))
        return;
    m_list_row = row;
    m_list_index = m_list_of_row[static_cast<std::size_t>(row)];
    SetText32(m_selection.m_list_title, m_catalogue.m_lists[static_cast<std::size_t>(m_list_index)].m_title);
    FillSections();
    FillMaterials();
}

void DlgProfilelistModel::ChooseMaterial(int row)
{
    if (row == m_material_row || row < 0 || row >= static_cast<int>(m_catalogue.m_materials.size()))
        return;
    m_material_row = row;
    m_material_id = row;
    m_selection.m_material = row;
    SetText32(m_selection.m_material_title, Text32(m_catalogue.m_materials[static_cast<std::size_t>(row)].m_title));
    // Only shown entries get new masses here; the others are recomputed when FillSections shows
    // them.
    for (CatalogueEntry& e : m_catalogue.m_entries)
        if (e.m_row >= 0)
            e.m_mass = MassOf(e);
    m_selection.m_mass = MassOf(m_selection);
}

void DlgProfilelistModel::ChooseSection(int row)
{
    if (row < 0 || row >= static_cast<int>(m_entry_of_row.size()))
        return;
    const int i = m_entry_of_row[static_cast<std::size_t>(row)];
    const CatalogueEntry& e = m_catalogue.m_entries[static_cast<std::size_t>(i)];
    // Only the texts, numbers and mass come from the entry. The selection's kind, list title,
    // material and rotation stay.
    std::memcpy(m_selection.m_text, e.m_text, sizeof e.m_text);
    std::copy(std::begin(e.m_int), std::end(e.m_int), std::begin(m_selection.m_int));
    std::copy(std::begin(e.m_real), std::end(e.m_real), std::begin(m_selection.m_real));
    m_selection.m_mass = e.m_mass;
    m_selection.m_index = i;
    m_profile_row = row;
    m_entry_index = i;
}

void DlgProfilelistModel::SetRotated(int on)
{
    // Only the flag changes here; h and b are swapped when Ok writes the record.
    m_selection.m_rotated = on ? 1 : 0;
}

void DlgProfilelistModel::SortByColumn(int column)
{
    if (column < 0 || column >= SectionColumns())
        return;
    // Clicking the same header again flips the direction, and another header starts ascending.
    // column is a shown column, mapped to its catalogue column, and only catalogue columns 0, 2, 3
    // and 4 change the order. Other headers still change the direction memory and refill the rows.
    if (column == g_sort_column) {
        g_sort_ascending = g_sort_ascending ? 0 : 1;
    } else {
        g_sort_column = column;
        g_sort_ascending = 1;
    }
    switch (m_shown_columns[static_cast<std::size_t>(column)]) {
    case 0: m_catalogue.SortProfiles(g_sort_ascending, 0, 0, 0, m_order); break;
    case 2: m_catalogue.SortProfiles(g_sort_ascending, 1, 2, 3, m_order); break;
    case 3: m_catalogue.SortProfiles(g_sort_ascending, 2, 1, 3, m_order); break;
    case 4: m_catalogue.SortProfiles(g_sort_ascending, 3, 1, 2, m_order); break;
    default: break;
    }
    // the chosen section stays chosen in its new row
    FillSections(m_profile_row >= 0 ? m_entry_index : -1);
}

// ---------------------------------------------------------------------------------------------
// Texts and states

std::u16string DlgProfilelistModel::Caption() const
{
    // When there is no kind yet, the type range set by Begin tells steps from sections.
    return IsStep() || (m_selection.m_kind == 0 && m_type_min == 51) ? u"Standardstufen" : u"Profil für Holme / Wangen";
}

std::u16string DlgProfilelistModel::SectionLabel() const
{
    return IsStep() ? u"Stufe" : u"Profil";
}

std::u16string DlgProfilelistModel::ListDescription() const
{
    if (m_list_index < 0 || m_list_index >= static_cast<int>(m_catalogue.m_lists.size()))
        return {};
    return m_catalogue.m_lists[static_cast<std::size_t>(m_list_index)].m_description;
}

std::u16string DlgProfilelistModel::NormDesignation() const
{
    if (m_profile_row < 0)
        return u"--";
    const std::u16string name_long = m_list_index >= 0 && m_list_index < static_cast<int>(m_catalogue.m_lists.size())
                                         ? m_catalogue.m_lists[static_cast<std::size_t>(m_list_index)].m_name_long
                                         : std::u16string();
    return KCFormatString(u"%s %s - %s - %s", name_long, Text32(m_selection.m_list_title),
                          Text32(m_selection.m_text[0]), Text32(m_selection.m_material_title));
}

std::u16string DlgProfilelistModel::ShortName() const
{
    return m_profile_row < 0 ? std::u16string(u"--") : m_catalogue.GetEntryShortName(m_selection);
}

std::u16string DlgProfilelistModel::Dstv() const
{
    return m_profile_row < 0 ? std::u16string(u"--") : Text32(m_selection.m_text[1]);
}

std::u16string DlgProfilelistModel::Hint() const
{
    return m_list_index < 0 || m_profile_row < 0 ? std::u16string(PROFILE_HINT_CHOOSE_LIST) : std::u16string();
}

bool DlgProfilelistModel::RotationEnabled() const
{
    // Rotation is offered only for kinds 1 and 3, the same kinds whose rotation Ok keeps.
    return m_selection.m_kind == 1 || m_selection.m_kind == 3;
}

DlgProfilelistModel::Buttons DlgProfilelistModel::EditButtons() const
{
    Buttons b;
    // Nothing is offered before the catalogue is open, or outside the list titled user.
    if (m_not_opened || Text32(m_selection.m_list_title) != kUserList)
        return b;
    b.add = true;
    const bool chosen = m_profile_row >= 0 && m_entry_index >= 0;
    // only the user's own sections are edited or removed; a shipped one may be copied
    b.copy = chosen;
    b.edit = b.remove = chosen && m_catalogue.IsUserEntry(m_entry_index);
    return b;
}

const CatalogueColumn& DlgProfilelistModel::SectionColumn(int column) const
{
    return m_catalogue.m_columns[m_shown_columns.at(static_cast<std::size_t>(column))];
}

std::u16string DlgProfilelistModel::Cell(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(m_entry_of_row.size()) || column < 0 || column >= SectionColumns())
        return {};
    const CatalogueEntry& e = m_catalogue.m_entries[static_cast<std::size_t>(m_entry_of_row[static_cast<std::size_t>(row)])];
    const int c = m_shown_columns[static_cast<std::size_t>(column)];
    // A shown column mapped to catalogue column 0 gives the size text. Otherwise the last shown
    // column gives the mass with two decimals, and the rest follow the type letter of their
    // catalogue key.
    if (c == 0)
        return Text32(e.m_text[0]);
    if (column == SectionColumns() - 1)
        return KCFormatString(u"%.2f", e.m_mass);
    const ProfileEditorKey k = ProfileEditorParseKey(m_catalogue.m_columns[c].m_key);
    switch (k.type) {
    case 'S': return Text32(e.m_text[k.index]);
    case 'I': return KCFormatString(u"%i", e.m_int[k.index]);
    case 'D': return KCFormatString(u"%.*f", k.decimals, e.m_real[k.index]);
    default: return {};
    }
}

// ---------------------------------------------------------------------------------------------
// Edits

CatalogueEntry DlgProfilelistModel::EditorEntry(ProfileEdit edit) const
{
    CatalogueEntry e = m_selection;
    // New starts from the selection with its texts and values cleared, so kind, list title and
    // material come along. Other edits start from the full selection.
    if (edit == ProfileEdit::New) {
        for (auto& t : e.m_text)
            std::fill(std::begin(t), std::end(t), u'\0');
        std::fill(std::begin(e.m_int), std::end(e.m_int), 0);
        std::fill(std::begin(e.m_real), std::end(e.m_real), 0.0);
    }
    return e;
}

void DlgProfilelistModel::EditorColumns(CatalogueColumn (&columns)[PROFILE_EDITOR_FIELDS]) const
{
    for (int i = 0; i < PROFILE_EDITOR_FIELDS; ++i) {
        columns[i] = m_catalogue.m_columns[i];
        // The editor gets the column titled for mass per metre under the area title. The
        // catalogue's own column keeps its title.
        if (columns[i].m_title == u"Masse kg/m")
            columns[i].m_title = u"Fläche A";
    }
}

void DlgProfilelistModel::ApplyEdit(ProfileEdit edit, const CatalogueEntry& entry)
{
    if (m_not_opened)
        return;
    // Edit overwrites the chosen entry, and only if it is one of the user's own. Any other edit
    // appends a user entry, fills it and sorts again, so the new entry gets a place in m_order.
    if (edit == ProfileEdit::Edit) {
        if (m_profile_row < 0 || !m_catalogue.IsUserEntry(m_entry_index))
            return;
        CatalogueEntry& target = m_catalogue.m_entries[static_cast<std::size_t>(m_entry_index)];
        m_selection = entry;
        m_selection.m_index = m_entry_index;
        target = m_selection;
    } else {
        m_catalogue.AddUserEntry();
        const int last = static_cast<int>(m_catalogue.m_entries.size()) - 1;
        m_selection = entry;
        m_selection.m_index = last;
        m_catalogue.m_entries.back() = m_selection;
        m_entry_index = last;
        m_catalogue.SortProfiles(1, 1, 2, 3, m_order);
    }
    // The catalogue now differs from its file, so SaveChanges will write it. FillSections keeps
    // the edited or new entry chosen when it shows in the current kind and list.
    m_modified = 1;
    m_selection.m_mass = MassOf(m_selection);
    FillSections(m_entry_index);
}

void DlgProfilelistModel::DeleteChosen()
{
    if (m_not_opened || m_profile_row < 0 || !m_catalogue.IsUserEntry(m_entry_index))
        return;
    // A failing delete changes nothing. After a delete the selection keeps its data and is found
    // again only by its size text.
    if (m_catalogue.DeleteEntry(m_entry_index) != 0)
        return;
    m_modified = 1;
    m_catalogue.SortProfiles(1, 1, 2, 3, m_order);
    FillSections();
}

// ---------------------------------------------------------------------------------------------
// Closing

DlgProfilelistModel::OkResult DlgProfilelistModel::Ok()
{
    if (m_not_opened)
        return OkResult::Cancel;
    // NeedSection lets the window ask for a section; nothing is written in that case.
    if (m_profile_row < 0)
        return OkResult::NeedSection;
    const CatalogueEntry& s = m_selection;
    const double* d = s.m_real;
    // Steps go back into m_step and sections into m_profile. A step of a kind other than 51 gets
    // only the header fields written.
    ProfileRecord& r = IsStepKind(s.m_kind) ? m_step : m_profile;
    r.m_reserved0 = s.m_reserved;
    r.m_kind = s.m_kind;
    r.m_reserved20 = 0;
    r.m_reserved28 = 0;
    SetText32(r.m_size, Text32(s.m_text[0]));
    SetText32(r.m_designation, Text32(s.m_text[1]));
    SetText32(r.m_standard, Text32(s.m_list_title));
    SetText32(r.m_material_name, Text32(s.m_material_title));
    r.m_mass = s.m_mass;
    if (IsStepKind(s.m_kind)) {
        if (s.m_kind == 51)
            for (int i = 0; i < 9; ++i)
                *StepField(r, i) = d[i];
        return OkResult::Done;
    }
    r.m_material = s.m_material;
    r.m_rotated = s.m_rotated;
    switch (s.m_kind) {
    // The D values return by kind as Begin laid them out, with square and round kinds giving h =
    // b. Example: kind 2 with D0 40 and D1 3 gives h 40, b 40 and t 3.
    case 1: case 4: case 8: case 12: case 13: r.m_h = d[0]; r.m_b = d[1]; r.m_t = d[2]; r.m_area = d[3]; break;
    case 2: case 5: case 9: case 11: r.m_h = d[0]; r.m_b = d[0]; r.m_t = d[1]; r.m_area = d[2]; break;
    case 3: r.m_h = d[0]; r.m_b = d[1]; r.m_t = 0.0; r.m_area = d[2]; break;
    case 6: case 7: r.m_h = d[0]; r.m_b = d[0]; r.m_t = 0.0; r.m_area = d[1]; break;
    case 10: r.m_h = 0.0; r.m_b = d[0]; r.m_t = 0.0; r.m_area = d[1]; break;
    case 14:
        r.m_h = d[0]; r.m_b = d[1]; r.m_t = d[4]; r.m_area = d[5];
        r.m_l1 = d[2]; r.m_l2 = d[3];
        break;
    default: break;
    }
    // Example: a rotated kind 1 section with D0 100 and D1 50 ends up with h 50 and b 100.
    if (s.m_kind != 1 && s.m_kind != 3)
        r.m_rotated = 0;
    if (r.m_rotated == 1)
        std::swap(r.m_h, r.m_b);
    return OkResult::Done;
}

bool DlgProfilelistModel::SaveChanges()
{
    // An unchanged catalogue counts as saved; otherwise WriteData must answer 0.
    if (!m_modified)
        return true;
    return m_catalogue.WriteData() == 0;
}

// ---------------------------------------------------------------------------------------------
// Sketch

namespace {

// Objects of the browser's sketch.
constexpr int kShapeObject = 10;
constexpr int kWidthObject = 11;
constexpr int kHeightObject = 12;
constexpr int kThicknessObject = 13;
constexpr int kStepObject = 21;
constexpr int kScale = 4;

struct ShapeSize {
    int w, h;
};

ShapeSize SizeOfKind(int kind)
{
    switch (kind) {
    case 2: case 6: case 9: case 11: return {11, 11};
    case 3: case 10: return {5, 23};
    case 5: case 7: return {12, 12};
    case 13: return {23, 23};
    default: return {11, 23};
    }
}

void Store(CPlotbadge& c, int object, const PbdCommandList& l)
{
    c.PBDObject(static_cast<short>(object), l.data(), static_cast<short>(l.size()));
}

}  // namespace

void DrawProfileBrowserSketch(CPlotbadge* ctrl, const DlgProfilelistModel& m)
{
    // Without a control nothing is drawn. Without a chosen section the control is only refreshed.
    if (!ctrl)
        return;
    ACSymbol symbol;
    symbol.InitProfileSymbol(ctrl);
    CPlotbadge& c = *ctrl;
    const CatalogueEntry& s = m.m_selection;
    if (m.m_profile_row < 0) {
        c.PBDRefresh();
        return;
    }
    const double* d = s.m_real;
    PbdCommandList display;
    if (s.m_kind == 51) {
        // The step's eleven text slots take eight values from the step columns plus three bare
        // labels. The dimensioned step object is placed at double scale, and unit scale is set
        // again after it.
        const std::u16string texts[11] = {
            KCFormatString(u"l3=%.0f", d[6]), KCFormatString(u"n=%.0f", d[3]), KCFormatString(u"b=%.0f", d[1]),
            KCFormatString(u"%.0f", d[2]),    KCFormatString(u"%.0f", d[5]),   KCFormatString(u"%.0f", d[4]),
            KCFormatString(u"d=%.0f", d[7]),  KCFormatString(u"%.0f", d[0]),   u"h=",
            u"l2=",                           u"l1=",
        };
        for (int i = 0; i < 11; ++i)
            c.PBDText(static_cast<short>(i), texts[i], 1, kTextColor);
        Store(c, kStepObject, GetDimensionedProfileSketch());
        display.Scale(2, 1).Object(kStepObject, 25, 8).Scale(1, 1);
        c.PBDAdd(display.data(), static_cast<short>(display.size()));
        c.PBDRefresh();
        return;
    }
    // The outline at four times its unit size, the width below it, the height at its right and
    // the thickness above it. Each object brings its own scale, which stays in force after it:
    // every placement sets unit scale first.
    double values[3] = {0.0, 0.0, 0.0};
    int count = 0;
    switch (s.m_kind) {
    // Width, height and thickness go to text slots 1 to 3. Kinds with fewer values fill fewer
    // slots and get fewer dimension symbols below.
    case 1: case 4: case 8: case 12: case 13: case 14: values[0] = d[1]; values[1] = d[0]; values[2] = d[2]; count = 3; break;
    case 2: case 5: case 9: case 11: values[0] = d[0]; values[1] = d[0]; values[2] = d[1]; count = 3; break;
    case 3: values[0] = d[1]; values[1] = d[0]; count = 2; break;
    case 6: case 7: values[0] = d[0]; values[1] = d[0]; count = 2; break;
    case 10: values[0] = d[0]; count = 1; break;
    default: break;
    }
    for (int i = 0; i < count; ++i)
        c.PBDText(static_cast<short>(i + 1), KCFormatString(u"%.1f", values[i]), 1, kTextColor);
    const ShapeSize size = SizeOfKind(s.m_kind);
    // The outline is centred on x 110. Example: the default size 11 × 23 gives x0 = 110 − 22 = 88.
    const int x0 = 110 - size.w * kScale / 2;
    const int y0 = 36;
    Store(c, kShapeObject, GetProfileShape(s.m_kind, kScale, 1));
    display.Scale(1, 1).Object(kShapeObject, x0, y0);
    if (count >= 1) {
        // The width symbol is picked by the outline's width and centred below it. Example: width
        // 11 takes symbol 51, 13 long, at x 88 − 4 = 84 and y 36 + 92 + 6 = 134.
        const int symbol_kind = size.w <= 5 ? 53 : size.w <= 12 ? 51 : 52;
        const int length = symbol_kind == 53 ? 7 : symbol_kind == 51 ? 13 : 25;
        Store(c, kWidthObject, GetProfileShape(symbol_kind, kScale, 1));
        display.Scale(1, 1).Object(kWidthObject, x0 - (length - size.w) * kScale / 2, y0 + size.h * kScale + 6);
    }
    if (count >= 2) {
        // The height symbol sits 8 to the right of the outline, centred on it. Example: height 23
        // takes symbol 57, 25 long, at x 88 + 44 + 8 = 140 and y 36 − 4 = 32.
        const int symbol_kind = size.h <= 12 ? 56 : 57;
        const int length = symbol_kind == 56 ? 13 : 25;
        Store(c, kHeightObject, GetProfileShape(symbol_kind, kScale, 1));
        display.Scale(1, 1).Object(kHeightObject, x0 + size.w * kScale + 8, y0 - (length - size.h) * kScale / 2);
    }
    if (count >= 3) {
        Store(c, kThicknessObject, GetProfileShape(61, kScale, 1));
        display.Scale(1, 1).Object(kThicknessObject, x0, y0 - 32);
    }
    // Unit scale is set once more, so the scale of the last placed object does not stay in force
    // after the list.
    display.Scale(1, 1);
    c.PBDAdd(display.data(), static_cast<short>(display.size()));
    c.PBDRefresh();
}
