/*
 * Runs the steel-section browser, a dialog that mirrors a DlgProfilelistModel into four list views
 * (kinds, lists, materials, sections), a sketch and the designation lines. Each user action goes
 * to the model first; Mirror then rewrites the widgets under the m_filling flag, so the selection
 * events its own changes raise are ignored. OnInitDialog starts the model, fills the kind list
 * once and opens the catalogue before anything is shown. OK and Cancel both save the user's
 * changes through the model. KDProfileBrowserService::Run wraps the dialog and routes step kinds
 * through the model's separate step record.
 */
#include "dialogs/railing/profiles/ui/DlgProfilelist.h"

#include "dialogs/railing/profiles/ui/DlgProfilelistEdit.h"
#include "dialogs/stair/pictures/ProfilePictures.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCText.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using D = DlgProfilelist;

// Template 508 × 260 dialog units, places in client pixels: the type list at the left with the
// sketch below it, the list of lists with its description and the materials in the middle, the
// section list at the right with the edit buttons below it, the rotation box, the hint and the
// designation lines under the middle, help, Cancel and OK at the bottom right.
const KCDlgItem kRows[] = {
    {D::ID_TYPE_LABEL, KCDlgKind::Label, u"", 10, 8, 176, 16, KC_DS_PIXELS},
    {D::ID_TYPES, KCDlgKind::ListView, u"", 10, 26, 176, 196, KC_DS_PIXELS | KC_DS_NOHEADER},
    {D::ID_SKETCH, KCDlgKind::Picture, nullptr, 10, 232, 230, 180, KC_DS_PIXELS},
    {D::ID_LIST_LABEL, KCDlgKind::Label, u"", 194, 8, 200, 16, KC_DS_PIXELS},
    {D::ID_LISTS, KCDlgKind::ListView, u"", 194, 26, 200, 100, KC_DS_PIXELS | KC_DS_NOHEADER},
    {D::ID_DESCRIPTION, KCDlgKind::Label, u"", 194, 130, 200, 32, KC_DS_PIXELS},
    {D::ID_MATERIAL_LABEL, KCDlgKind::Label, u"", 194, 164, 200, 16, KC_DS_PIXELS},
    {D::ID_MATERIALS, KCDlgKind::ListView, u"", 194, 182, 200, 62, KC_DS_PIXELS | KC_DS_NOHEADER},
    {D::ID_SECTION_LABEL, KCDlgKind::Label, u"", 402, 8, 350, 16, KC_DS_PIXELS},
    {D::ID_SECTIONS, KCDlgKind::ListView, u"", 402, 26, 350, 218, KC_DS_PIXELS},
    {D::ID_EDIT, KCDlgKind::Button, u"", 402, 250, 84, 26, KC_DS_PIXELS},
    {D::ID_NEW, KCDlgKind::Button, u"", 490, 250, 84, 26, KC_DS_PIXELS},
    {D::ID_COPY, KCDlgKind::Button, u"", 578, 250, 84, 26, KC_DS_PIXELS},
    {D::ID_DELETE, KCDlgKind::Button, u"", 666, 250, 86, 26, KC_DS_PIXELS},
    {D::ID_ROTATED, KCDlgKind::CheckBox, u"", 250, 252, 170, 22, KC_DS_PIXELS | KC_DS_AUTO},
    {D::ID_HINT, KCDlgKind::Label, u"", 250, 284, 502, 18, KC_DS_PIXELS},
    {D::ID_NORM_CAPTION, KCDlgKind::Label, u"", 250, 308, 72, 18, KC_DS_PIXELS},
    {D::ID_NORM, KCDlgKind::Label, u"", 324, 308, 428, 18, KC_DS_PIXELS},
    {D::ID_SHORT_CAPTION, KCDlgKind::Label, u"", 250, 328, 72, 18, KC_DS_PIXELS},
    {D::ID_SHORT, KCDlgKind::Label, u"", 324, 328, 428, 18, KC_DS_PIXELS},
    {D::ID_DSTV_CAPTION, KCDlgKind::Label, u"", 250, 348, 72, 18, KC_DS_PIXELS},
    {D::ID_DSTV, KCDlgKind::Label, u"", 324, 348, 428, 18, KC_DS_PIXELS},
    {D::ID_HELP, KCDlgKind::Button, u"", 508, 386, 78, 26, KC_DS_PIXELS},
    {KC_IDCANCEL, KCDlgKind::Button, u"", 591, 386, 78, 26, KC_DS_PIXELS},
    {KC_IDOK, KCDlgKind::Button, u"", 674, 386, 78, 26, KC_DS_PIXELS | KC_DS_DEFAULT},
};

// Converts UTF-16 text for wx through UTF-8, so characters such as "ö" or "°" in the captions
// survive the conversion.
wxString Wx(std::u16string_view s)
{
    return wxString::FromUTF8(KCToUtf8(s));
}

// The mask colour of the type images.
const wxColour kMask(0xFF, 0xFF, 0x00);

// A section kind's outline as a 24 × 24 image, drawn from its canned outline (paths, circles
// and rectangles; arcs and curves as their chords), centred; the grating step as a grating.
wxBitmap TypeImage(int kind)
{
    // The background is painted in kMask, which the mask built at the end makes transparent, so
    // only the drawn outline shows in the type list.
    wxBitmap b(24, 24, 24);
    wxMemoryDC dc(b);
    dc.SetBackground(wxBrush(kMask));
    dc.Clear();
    const wxPen outline(wxColour(0x20, 0x20, 0x20));
    const wxBrush steel(wxColour(0x7F, 0x9F, 0xC0));
    dc.SetPen(outline);
    dc.SetBrush(steel);
    // Kind 51 has no canned outline here; it is drawn as a 22 × 8 bar with vertical lines at x =
    // 4, 7, 10, 13, 16 and 19.
    if (kind == 51) {
        dc.DrawRectangle(1, 8, 22, 8);
        for (int x = 4; x < 22; x += 3)
            dc.DrawLine(x, 8, x, 16);
    } else {
        const PbdCommandList list = GetProfileShape(kind, 1, 1);
        const auto w = list.words();
        // the extent first, to centre the outline
        std::vector<wxPoint> path;
        struct Shape {
            std::vector<wxPoint> points;
            bool filled;
            int circle_r;
        };
        std::vector<Shape> shapes;
        double scale = 1.0;
        auto P = [&](int x, int y) {
            return wxPoint(static_cast<int>(std::lround(x * scale)), static_cast<int>(std::lround(y * scale)));
        };
        std::size_t i = 0;
        // The words are read as an opcode followed by n operands. at() yields 0 past the end, so a
        // truncated command reads zeros instead of running out of range. The walk stops at a 0
        // opcode, at the end, or at an opcode without a case, which sets n to the word count. Op
        // 16 sets the scale that every later coordinate is multiplied by, from the ratio of its
        // two operands, or 1.0 when the divisor is 0.
        while (i < w.size() && w[i] != 0) {
            const int op = w[i];
            auto at = [&](std::size_t k) { return i + 1 + k < w.size() ? static_cast<int>(w[i + 1 + k]) : 0; };
            std::size_t n = 0;
            switch (op) {
            case 16: n = 2; scale = at(1) != 0 ? static_cast<double>(at(0)) / at(1) : 1.0; break;
            case 17: case 18: case 32: n = 2; break;
            case 256: case 320: n = 1; break;
            case 512: case 576: n = 3; break;
            case 640: path.clear(); break;
            case 641: case 642: break;
            // The current path is copied into a shape here but emptied only at 640, so points
            // added afterwards extend the same path. 649 keeps its shape unfilled.
            case 648: case 649: case 650: shapes.push_back({path, op != 649, 0}); break;
            // 670 and 680 add only their last operand pair as a point, so they enter the outline
            // as a straight line to that point.
            case 652: case 660: n = 2; path.push_back(P(at(0), at(1))); break;
            case 670: n = 8; path.push_back(P(at(6), at(7))); break;
            case 680: n = 6; path.push_back(P(at(4), at(5))); break;
            // 720 and 760 become filled circles around their first pair, with the third operand as
            // radius; 721 becomes a filled rectangle spanned by two corners.
            case 720: case 760:
                n = 3;
                shapes.push_back({{P(at(0), at(1))}, true, static_cast<int>(std::lround(at(2) * scale))});
                break;
            case 721:
                n = 4;
                shapes.push_back({{P(at(0), at(1)), P(at(2), at(1)), P(at(2), at(3)), P(at(0), at(3))}, true, 0});
                break;
            case 750: n = 5; break;
            default: n = w.size(); break;  // unknown: stop
            }
            i += 1 + n;
        }
        // Circles widen the extent by their radius on each side; polygon points count as they are.
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -(1 << 20), y1 = -(1 << 20);
        for (const Shape& s : shapes)
            for (const wxPoint& p : s.points) {
                x0 = std::min(x0, p.x - s.circle_r);
                y0 = std::min(y0, p.y - s.circle_r);
                x1 = std::max(x1, p.x + s.circle_r);
                y1 = std::max(y1, p.y + s.circle_r);
            }
        if (!shapes.empty()) {
            // Example: shapes spanning x0 = 2 to x1 = 12 give dx = (24 − 10) / 2 − 2 = 5, moving
            // them to 7..17, centred in the 24 pixels; y works the same way. An outline wider than
            // 24 is only centred, not shrunk, so it overhangs both edges equally.
            const int dx = (24 - (x1 - x0)) / 2 - x0, dy = (24 - (y1 - y0)) / 2 - y0;
            for (Shape& s : shapes) {
                for (wxPoint& p : s.points)
                    p += wxPoint(dx, dy);
                dc.SetBrush(s.filled ? steel : *wxTRANSPARENT_BRUSH);
                // A shape with a radius is a circle at its single point; other shapes need at
                // least two points to be drawn as a polygon.
                if (s.circle_r > 0)
                    dc.DrawCircle(s.points[0], s.circle_r);
                else if (s.points.size() >= 2)
                    dc.DrawPolygon(static_cast<int>(s.points.size()), s.points.data());
            }
        }
    }
    // The bitmap is released from the DC before the mask is built from it.
    dc.SelectObject(wxNullBitmap);
    b.SetMask(new wxMask(b, kMask));
    return b;
}

}  // namespace

// Only stores the catalogue paths and wires the buttons; the model is started later, in
// OnInitDialog.
DlgProfilelist::DlgProfilelist(const std::filesystem::path& shipped, const std::filesystem::path& user)
    : DlgParamBase(DlgFamily::Railing, u"", 508, 260, kRows)
{
    m_model.m_path_shipped = shipped;
    m_model.m_path_user = user;
    SetHelp(ID_HELP, HELP_CONTEXT);
    // The rotation box changes only the selection, so Mirror(false) refreshes selections and texts
    // without rebuilding the section list.
    BindClick(ID_ROTATED, [this] {
        m_model.SetRotated(GetCheck(ID_ROTATED));
        Mirror(false);
    });
    BindClick(ID_EDIT, [this] { Edit(ProfileEdit::Edit); });
    BindClick(ID_NEW, [this] { Edit(ProfileEdit::New); });
    BindClick(ID_COPY, [this] { Edit(ProfileEdit::Copy); });
    BindClick(ID_DELETE, [this] { Delete(); });
}

DlgProfilelist::~DlgProfilelist() = default;

// Null when the item is missing or is not a list control; every caller checks for that.
wxListCtrl* DlgProfilelist::List(int id) const
{
    return dynamic_cast<wxListCtrl*>(GetItem(id));
}

bool DlgProfilelist::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    // Begin runs after the base has built the controls from kRows and before any model text is
    // read.
    m_model.Begin();
    SetCaption(m_model.Caption());
    SetItemText(ID_TYPE_LABEL, u"Typ");
    SetItemText(ID_LIST_LABEL, u"Norm/Liste");
    SetItemText(ID_MATERIAL_LABEL, u"Werkstoff");
    SetItemText(ID_SECTION_LABEL, m_model.SectionLabel());
    SetItemText(ID_ROTATED, u"90° gedreht");
    SetItemText(ID_NORM_CAPTION, u"Normbez.:");
    SetItemText(ID_SHORT_CAPTION, u"Kurzbez.:");
    SetItemText(ID_DSTV_CAPTION, u"DSTV:");
    SetItemText(ID_EDIT, u"Bearbeiten");
    SetItemText(ID_NEW, u"Neu");
    SetItemText(ID_COPY, u"Kopieren");
    SetItemText(ID_DELETE, u"Löschen");
    if (wxWindow* hint = GetItem(ID_HINT))
        hint->SetForegroundColour(wxColour(0xC0, 0x00, 0x00));

    for (const int id : {int(ID_TYPES), int(ID_LISTS), int(ID_MATERIALS), int(ID_SECTIONS)}) {
        wxListCtrl* list = List(id);
        if (!list)
            continue;
        // e.Skip lets the list's own handling go on. m_filling drops the events raised by Mirror's
        // Select calls, so the model hears only the user's clicks. Choosing a kind, list or
        // material rebuilds the section list; choosing a section only refreshes the rest.
        list->Bind(wxEVT_LIST_ITEM_SELECTED, [this, id](wxListEvent& e) {
            e.Skip();
            if (m_filling)
                return;
            const int row = static_cast<int>(e.GetIndex());
            switch (id) {
            case ID_TYPES: m_model.ChooseKind(row); Mirror(true); break;
            case ID_LISTS: m_model.ChooseList(row); Mirror(true); break;
            case ID_MATERIALS: m_model.ChooseMaterial(row); Mirror(true); break;
            default: m_model.ChooseSection(row); Mirror(false); break;
            }
        });
    }
    if (wxListCtrl* sections = List(ID_SECTIONS)) {
        // Activating a section (double-click or Enter) acts as OK; a header click sorts by that
        // column and rebuilds the rows.
        sections->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { PressButton(KC_IDOK); });
        sections->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& e) {
            m_model.SortByColumn(e.GetColumn());
            Mirror(true);
        });
    }
    // The kind list is filled once here; Mirror later only moves its selection.
    FillTypes();

    // A failed open is reported and a too-long path is passed over silently. In every case Mirror
    // runs, so the dialog shows whatever the model holds.
    switch (m_model.OpenCatalogue()) {
    case DlgProfilelistModel::OpenResult::Opened: m_model.FillAll(); break;
    case DlgProfilelistModel::OpenResult::Failed: KCNotifyUser(PROFILE_MSG_NOT_OPENED); break;
    case DlgProfilelistModel::OpenResult::PathTooLong: break;
    }
    Mirror(true);
    const std::u16string no_match = m_model.NoMatchMessage();
    if (!no_match.empty())
        KCNotifyUser(no_match);
    FocusItem(ID_SECTIONS);
    return false;
}

void DlgProfilelist::FillTypes()
{
    wxListCtrl* list = List(ID_TYPES);
    if (!list)
        return;
    m_filling = true;
    // the list owns its images
    auto* images = new wxImageList(24, 24, true);
    // one column as wide as the list (the longest kind name needs more than 150 pixels)
    list->InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT, list->GetClientSize().x);
    // Row i shows m_kind_rows[i], so the row index the selection handler passes to ChooseKind
    // lines up with the model's kind rows.
    for (std::size_t i = 0; i < m_model.m_kind_rows.size(); ++i) {
        const ProfileTypeRow& r = m_model.m_kind_rows[i];
        const int image = images->Add(TypeImage(r.kind));
        list->InsertItem(static_cast<long>(i), Wx(r.name), image);
    }
    list->AssignImageList(images, wxIMAGE_LIST_SMALL);
    m_filling = false;
}

// Clears every selected row other than `row`, then selects, focuses and scrolls to `row`. A row of
// -1, or one beyond the item count, leaves the list with no selection.
void DlgProfilelist::Select(wxListCtrl* list, int row)
{
    if (!list)
        return;
    for (long r = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); r >= 0;
         r = list->GetNextItem(r, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        if (r != row)
            list->SetItemState(r, 0, wxLIST_STATE_SELECTED);
    if (row >= 0 && row < list->GetItemCount()) {
        list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        list->EnsureVisible(row);
    }
}

void DlgProfilelist::FillSectionList()
{
    wxListCtrl* list = List(ID_SECTIONS);
    if (!list)
        return;
    // Columns are rebuilt as well as rows, since each section kind has its own column set.
    list->DeleteAllItems();
    list->DeleteAllColumns();
    const int columns = m_model.SectionColumns();
    // the columns' widths of the set; the size column gives up what the list lacks (down to 80
    // pixels), so that the mass stays in view
    int others = 0;
    for (int c = 1; c < columns; ++c)
        others += m_model.SectionColumn(c).m_width;
    // Example: a 350-pixel list whose other columns take 200, with a 17-pixel scrollbar, leaves
    // room = 133, so a 150-wide size column is drawn at 133. With room below 80 it stays at 80.
    const int room = list->GetClientSize().x - others - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
    for (int c = 0; c < columns; ++c) {
        const CatalogueColumn& col = m_model.SectionColumn(c);
        const int width = c == 0 ? std::max(80, std::min(col.m_width, room)) : col.m_width;
        list->InsertColumn(c, Wx(col.m_title), c == 0 ? wxLIST_FORMAT_LEFT : wxLIST_FORMAT_RIGHT, width);
    }
    // List row r is model row r, so the section list and m_entry_of_row share indices, as
    // ChooseSection relies on.
    for (std::size_t r = 0; r < m_model.m_entry_of_row.size(); ++r) {
        const long row = list->InsertItem(static_cast<long>(r), Wx(m_model.Cell(static_cast<int>(r), 0)));
        for (int c = 1; c < columns; ++c)
            list->SetItem(row, c, Wx(m_model.Cell(static_cast<int>(r), c)));
    }
}

// Rewrites the widgets from the model. The list of lists and the materials are refilled every
// time, the section list only when `sections` is true, and its selection is reapplied either way.
// m_filling covers only the selection changes; the texts, buttons and sketch come after it.
void DlgProfilelist::Mirror(bool sections)
{
    m_filling = true;
    Select(List(ID_TYPES), m_model.m_kind_row);
    if (wxListCtrl* lists = List(ID_LISTS)) {
        lists->DeleteAllItems();
        if (lists->GetColumnCount() == 0)
            lists->InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT, 200);
        for (std::size_t r = 0; r < m_model.m_list_of_row.size(); ++r)
            lists->InsertItem(static_cast<long>(r),
                              Wx(m_model.m_catalogue.m_lists[static_cast<std::size_t>(m_model.m_list_of_row[r])].m_title));
        Select(lists, m_model.m_list_row);
    }
    if (wxListCtrl* materials = List(ID_MATERIALS)) {
        materials->DeleteAllItems();
        if (materials->GetColumnCount() == 0)
            materials->InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT, 200);
        // Materials are listed only when the catalogue opened; otherwise the list stays empty.
        if (!m_model.m_not_opened)
            for (std::size_t r = 0; r < m_model.m_catalogue.m_materials.size(); ++r)
                materials->InsertItem(static_cast<long>(r), Wx(m_model.m_catalogue.m_materials[r].m_title));
        Select(materials, m_model.m_material_row);
    }
    if (sections)
        FillSectionList();
    Select(List(ID_SECTIONS), m_model.m_profile_row);
    m_filling = false;

    SetCheck(ID_ROTATED, m_model.m_selection.m_rotated == 1 ? 1 : 0);
    EnableItem(ID_ROTATED, m_model.RotationEnabled());
    SetItemText(ID_DESCRIPTION, m_model.ListDescription());
    SetItemText(ID_DSTV, m_model.Dstv());
    SetItemText(ID_SHORT, m_model.ShortName());
    SetItemText(ID_NORM, m_model.NormDesignation());
    const DlgProfilelistModel::Buttons b = m_model.EditButtons();
    EnableItem(ID_EDIT, b.edit);
    EnableItem(ID_NEW, b.add);
    EnableItem(ID_COPY, b.copy);
    EnableItem(ID_DELETE, b.remove);
    SetItemText(ID_HINT, m_model.Hint());
    DrawProfileBrowserSketch(&Plotbadge(ID_SKETCH), m_model);
}

void DlgProfilelist::Edit(ProfileEdit edit)
{
    // Does nothing when the catalogue is not open or the button for this action is off in the
    // model's current state.
    if (m_model.m_not_opened)
        return;
    const DlgProfilelistModel::Buttons b = m_model.EditButtons();
    if (!(edit == ProfileEdit::Edit ? b.edit : edit == ProfileEdit::New ? b.add : b.copy))
        return;
    // The editor works on copies of the entry and the columns. When m_editor_run is set, it
    // replaces the modal dialog and gives the answer itself. The model changes only on OK, through
    // ApplyEdit, after which the section list is rebuilt.
    DlgProfilelistEditModel editor;
    editor.m_entry = m_model.EditorEntry(edit);
    m_model.EditorColumns(editor.m_columns);
    int answer = KC_IDCANCEL;
    if (m_editor_run) {
        answer = m_editor_run(editor);
    } else {
        DlgProfilelistEdit dialog;
        // The dialog derives from DlgProfilelistEditModel, so its model part is assigned in and,
        // on OK, copied back out.
        static_cast<DlgProfilelistEditModel&>(dialog) = editor;
        answer = dialog.DoModal(this);
        if (answer == KC_IDOK)
            editor = static_cast<const DlgProfilelistEditModel&>(dialog);
    }
    if (answer != KC_IDOK)
        return;
    m_model.ApplyEdit(edit, editor.m_entry);
    Mirror(true);
}

void DlgProfilelist::Delete()
{
    // Same guard as Edit; after the model removes the chosen section, the lists are rebuilt.
    if (m_model.m_not_opened || !m_model.EditButtons().remove)
        return;
    m_model.DeleteChosen();
    Mirror(true);
}

void DlgProfilelist::OnOK()
{
    // Cancel takes the cancel path, which still saves. NeedSection keeps the dialog open with a
    // prompt. Done saves and closes with OK. A failed save is reported but does not keep the
    // dialog open.
    switch (m_model.Ok()) {
    case DlgProfilelistModel::OkResult::Cancel: OnCancel(); return;
    case DlgProfilelistModel::OkResult::NeedSection: KCNotifyUser(PROFILE_MSG_CHOOSE_ENTRY); return;
    case DlgProfilelistModel::OkResult::Done: break;
    }
    if (!m_model.SaveChanges())
        KCNotifyUser(PROFILE_MSG_NOT_SAVED);
    EndDialog(KC_IDOK);
}

void DlgProfilelist::OnCancel()
{
    // Cancelling still writes the user's changes; only the answer differs from OK.
    if (!m_model.SaveChanges())
        KCNotifyUser(PROFILE_MSG_NOT_SAVED);
    EndDialog(KC_IDCANCEL);
}

int KDProfileBrowserService::Run(DlgProfileBrowserRun& run)
{
    DlgProfilelist d(m_shipped, m_user);
    // Kinds 51 to 60 are steps. They go into m_step while m_profile is reset with kind 0, and on
    // OK the result is read back from that same record.
    const bool step = run.m_profile.m_kind >= 51 && run.m_profile.m_kind <= 60;
    d.m_model.m_mode = run.m_mode;
    d.m_model.m_sub_kind = run.m_sub_kind;
    d.m_model.m_sheet_only = run.m_sheet_only;
    if (step) {
        d.m_model.m_step = run.m_profile;
        d.m_model.m_profile = ProfileRecord{};
        d.m_model.m_profile.m_kind = 0;
    } else {
        d.m_model.m_profile = run.m_profile;
    }
    // over the dialog whose picker was clicked
    wxWindow* focus = wxWindow::FindFocus();
    // The parent is the top-level window of the focused control, else the application's top
    // window, else none.
    wxWindow* parent = focus ? wxGetTopLevelParent(focus) : nullptr;
    if (!parent && wxTheApp)
        parent = wxTheApp->GetTopWindow();
    const int answer = d.DoModal(parent);
    // Only OK writes the choice back into run; any other answer leaves run.m_profile as it was
    // given.
    if (answer == KC_IDOK)
        run.m_profile = step ? d.m_model.m_step : d.m_model.m_profile;
    return answer;
}
