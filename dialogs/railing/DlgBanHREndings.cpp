/*
 * Runs the handrail endings dialog over its record. The constructor binds the crank and offset
 * fields to the record's members and wires every shape radio and pictogram to ChooseShape.
 * OnInitDialog labels, places and draws the controls, then applies the opening state from
 * BanHREndingsOpen and focuses the item BanHREndingsFirstFocus names. ChooseShape applies the
 * state the rules build for the chosen shape and redraws only the large picture of that end. In
 * the spiral variant the offsets are angles, the large pictures and pictograms take their places
 * from BanSpiralHREndingsPlaces, and the parallel and not-bent boxes are hidden.
 */
#include "dialogs/railing/DlgBanHREndings.h"

#include "dialogs/railing/DlgStateApply.h"

namespace {

using D = DlgBanHREndings;

// Template 436 × 260 dialog units: the exit group in the upper half, the start group in the
// lower half (pictograms, radio buttons, options, the large picture with its two fields), the
// "unsichtbar" box at the top left.
const KCDlgItem kRows[] = {
    {BAN_HR_EXIT_LABEL, KCDlgKind::Label, u"", 20, 15, 160, 18, KC_DS_PIXELS},
    {BAN_HR_START_LABEL, KCDlgKind::Label, u"", 20, 180, 160, 18, KC_DS_PIXELS},
    {BAN_HR_EXIT_ICON_SQUARE, KCDlgKind::Picture, nullptr, 20, 60, 40, 40, KC_DS_PIXELS},
    {BAN_HR_EXIT_ICON_VERTICAL, KCDlgKind::Picture, nullptr, 120, 60, 40, 40, KC_DS_PIXELS},
    {BAN_HR_EXIT_ICON_CRANKED, KCDlgKind::Picture, nullptr, 220, 60, 40, 40, KC_DS_PIXELS},
    {BAN_HR_START_ICON_SQUARE, KCDlgKind::Picture, nullptr, 20, 225, 40, 40, KC_DS_PIXELS},
    {BAN_HR_START_ICON_VERTICAL, KCDlgKind::Picture, nullptr, 120, 225, 40, 40, KC_DS_PIXELS},
    {BAN_HR_START_ICON_CRANKED, KCDlgKind::Picture, nullptr, 220, 225, 40, 40, KC_DS_PIXELS},
    {BAN_HR_EXIT_SQUARE, KCDlgKind::Radio, u"", 20, 100, 80, 22, KC_DS_PIXELS | KC_DS_GROUP},
    {BAN_HR_EXIT_VERTICAL, KCDlgKind::Radio, u"", 120, 100, 90, 22, KC_DS_PIXELS | KC_DS_GROUP},
    {BAN_HR_EXIT_CRANKED, KCDlgKind::Radio, u"", 220, 100, 90, 22, KC_DS_PIXELS | KC_DS_GROUP},
    {BAN_HR_START_SQUARE, KCDlgKind::Radio, u"", 20, 265, 80, 22, KC_DS_PIXELS | KC_DS_GROUP},
    {BAN_HR_START_VERTICAL, KCDlgKind::Radio, u"", 120, 265, 90, 22, KC_DS_PIXELS | KC_DS_GROUP},
    {BAN_HR_START_CRANKED, KCDlgKind::Radio, u"", 220, 265, 90, 22, KC_DS_PIXELS | KC_DS_GROUP},
    {BAN_HR_EXIT_PARALLEL, KCDlgKind::CheckBox, u"", 120, 125, 90, 40, KC_DS_PIXELS | KC_DS_MULTILINE},
    {BAN_HR_START_PARALLEL, KCDlgKind::CheckBox, u"", 120, 290, 90, 40, KC_DS_PIXELS | KC_DS_MULTILINE},
    {BAN_HR_EXIT_NOT_BENT, KCDlgKind::CheckBox, u"", 320, 100, 90, 40, KC_DS_PIXELS | KC_DS_AUTO | KC_DS_MULTILINE},
    {BAN_HR_START_NOT_BENT, KCDlgKind::CheckBox, u"", 320, 265, 90, 40, KC_DS_PIXELS | KC_DS_AUTO | KC_DS_MULTILINE},
    {BAN_HR_INVISIBLE, KCDlgKind::CheckBox, u"", 200, 12, 120, 22, KC_DS_PIXELS | KC_DS_AUTO},
    {BAN_HR_EXIT_PIC, KCDlgKind::Picture, nullptr, 430, 30, 70, 120, KC_DS_PIXELS},
    {BAN_HR_START_PIC, KCDlgKind::Picture, nullptr, 430, 195, 78, 120, KC_DS_PIXELS},
    {BAN_HR_EXIT_OFFSET, KCDlgKind::Edit, u"", 423, 135, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {BAN_HR_EXIT_CRANK, KCDlgKind::Edit, u"", 483, 44, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {BAN_HR_START_OFFSET, KCDlgKind::Edit, u"", 450, 295, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {BAN_HR_START_CRANK, KCDlgKind::Edit, u"", 385, 209, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {D::ID_HELP, KCDlgKind::Button, u"", 10, 392, 80, 26, KC_DS_PIXELS},
    {KC_IDOK, KCDlgKind::Button, u"", 478, 392, 80, 26, KC_DS_PIXELS | KC_DS_DEFAULT},
    {KC_IDCANCEL, KCDlgKind::Button, u"", 564, 392, 80, 26, KC_DS_PIXELS},
};

// One pictogram and radio pair. end is 0 for the start (Antritt) and 1 for the exit (Austritt),
// the same code that ChooseShape and DrawLarge take, and shape is an HR_END_* value.
struct ShapeRow {
    int end, shape, radio, icon;
};
// The constructor and OnInitDialog both walk this table. A further shape needs one row per end
// here and a name in OnInitDialog's names array, which is indexed by shape − HR_END_SQUARE.
constexpr ShapeRow kShapes[] = {
    {1, HR_END_SQUARE, BAN_HR_EXIT_SQUARE, BAN_HR_EXIT_ICON_SQUARE},
    {1, HR_END_VERTICAL, BAN_HR_EXIT_VERTICAL, BAN_HR_EXIT_ICON_VERTICAL},
    {1, HR_END_CRANKED, BAN_HR_EXIT_CRANKED, BAN_HR_EXIT_ICON_CRANKED},
    {0, HR_END_SQUARE, BAN_HR_START_SQUARE, BAN_HR_START_ICON_SQUARE},
    {0, HR_END_VERTICAL, BAN_HR_START_VERTICAL, BAN_HR_START_ICON_VERTICAL},
    {0, HR_END_CRANKED, BAN_HR_START_CRANKED, BAN_HR_START_ICON_CRANKED},
};

}  // namespace

DlgBanHREndings::DlgBanHREndings(const DlgBanHREndingsRecord& record)
    : DlgParamBase(DlgFamily::Railing, u"", 436, 260, kRows), DlgBanHREndingsRecord(record)
{
    // Both crank fields share one upper limit, BAN_HR_SPIRAL_CRANK_MAX for the spiral railing and
    // BAN_HR_CRANK_MAX otherwise.
    SetHelp(ID_HELP, HELP_CONTEXT);
    // a crank of 0 would read back as "vertikal": crank fields start at 1 mm
    const double crank_max = m_spiral ? BAN_HR_SPIRAL_CRANK_MAX : BAN_HR_CRANK_MAX;
    AddLengthField(BAN_HR_START_CRANK, m_start_crank, HR_MIN_CRANK, crank_max);
    AddLengthField(BAN_HR_EXIT_CRANK, m_exit_crank, HR_MIN_CRANK, crank_max);
    // The offset fields store into the same members either way. Only their kind and limits change:
    // angles within the spiral start and exit limits, or lengths between BAN_ENDS_OFFSET_MIN and
    // BAN_ENDS_OFFSET_MAX.
    if (m_spiral) {
        AddAngleField(BAN_HR_START_OFFSET, m_start_offset, BAN_HR_SPIRAL_START_MIN, BAN_HR_SPIRAL_START_MAX);
        AddAngleField(BAN_HR_EXIT_OFFSET, m_exit_offset, BAN_HR_SPIRAL_EXIT_MIN, BAN_HR_SPIRAL_EXIT_MAX);
    } else {
        AddLengthField(BAN_HR_START_OFFSET, m_start_offset, BAN_ENDS_OFFSET_MIN, BAN_ENDS_OFFSET_MAX);
        AddLengthField(BAN_HR_EXIT_OFFSET, m_exit_offset, BAN_ENDS_OFFSET_MIN, BAN_ENDS_OFFSET_MAX);
    }
    // The radio and the pictogram of a row call ChooseShape with the same end and shape, so
    // clicking the picture acts like clicking the radio. Each lambda holds its own copy of the
    // row.
    for (const ShapeRow& s : kShapes) {
        BindClick(s.radio, [this, s] { ChooseShape(s.end, s.shape); });
        BindPictureClick(s.icon, DlgClickForm::WholePicture, [this, s](int) { ChooseShape(s.end, s.shape); });
    }
    // The parallel boxes have no KC_DS_AUTO flag in kRows. Each click flips the member (any
    // nonzero value counts as set) and then sets the box from it, so the member alone decides what
    // the box shows.
    BindClick(BAN_HR_START_PARALLEL, [this] {
        m_parallel_start = m_parallel_start ? 0 : 1;
        SetCheck(BAN_HR_START_PARALLEL, m_parallel_start);
    });
    BindClick(BAN_HR_EXIT_PARALLEL, [this] {
        m_parallel_exit = m_parallel_exit ? 0 : 1;
        SetCheck(BAN_HR_EXIT_PARALLEL, m_parallel_exit);
    });
    // The not-bent boxes are auto boxes, so these handlers read the box after the click and set or
    // clear one bit of m_bend_mask, bit 1 for the start and bit 2 for the exit, keeping the other
    // bits. Example: a mask of 2 with the start box checked becomes 3.
    BindClick(BAN_HR_START_NOT_BENT, [this] {
        m_bend_mask = GetCheck(BAN_HR_START_NOT_BENT) ? m_bend_mask | 1 : m_bend_mask & ~1;
    });
    BindClick(BAN_HR_EXIT_NOT_BENT, [this] {
        m_bend_mask = GetCheck(BAN_HR_EXIT_NOT_BENT) ? m_bend_mask | 2 : m_bend_mask & ~2;
    });
}

bool DlgBanHREndings::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetCaption(BanHREndingsCaption(*this));
    SetToolTip(BAN_HR_START_PIC, u"Ausführung im Antritt setzen");
    SetToolTip(BAN_HR_EXIT_PIC, u"Ausführung im Austritt setzen");
    SetItemText(BAN_HR_INVISIBLE, u"unsichtbar");
    const char16_t* names[] = {u"90°", u"vertikal", u"gekröpft"};
    // For the spiral railing each picture is placed with PlacePicture and its entry is erased from
    // the view. DlgApplyState then gets only the entries that are left.
    if (m_spiral) {
        DlgStateView places = BanSpiralHREndingsPlaces();
        for (int id : {BAN_HR_EXIT_PIC, BAN_HR_START_PIC}) {
            const auto p = places.places.at(id);
            PlacePicture(id, p[0], p[1], p[2], p[3]);
            places.places.erase(id);
        }
        for (const ShapeRow& s : kShapes) {
            const auto p = places.places.at(s.icon);
            PlacePicture(s.icon, p[0], p[1], p[2], p[3]);
            places.places.erase(s.icon);
        }
        DlgApplyState(*this, places);
        for (int id : {BAN_HR_START_PARALLEL, BAN_HR_EXIT_PARALLEL, BAN_HR_START_NOT_BENT, BAN_HR_EXIT_NOT_BENT})
            ShowItem(id, false);
    }
    // The radio text comes from names by the shape's offset from HR_END_SQUARE, so the three
    // HR_END_* values must follow HR_END_SQUARE in the order of names. The pictograms use the
    // small form of the drawing (false), unlike DrawLarge.
    for (const ShapeRow& s : kShapes) {
        SetItemText(s.radio, names[s.shape - HR_END_SQUARE]);
        if (m_spiral)
            DrawSpiralHandrailEndIcon(&Plotbadge(s.icon), s.shape, s.end);
        else
            DrawHandrailEndSymbol(s.shape, &Plotbadge(s.icon), s.end, false);
    }
    for (int id : {BAN_HR_START_PARALLEL, BAN_HR_EXIT_PARALLEL})
        SetItemText(id, u"parallel zum Nachbarlauf");
    SetItemText(BAN_HR_START_NOT_BENT, u"Anfang nicht abknicken");
    SetItemText(BAN_HR_EXIT_NOT_BENT, u"Ende nicht abknicken");
    // Both large pictures are drawn before the opening state is applied.
    DrawLarge(0);
    DrawLarge(1);
    DlgApplyState(*this, BanHREndingsOpen(*this));
    FocusItem(BanHREndingsFirstFocus(*this));
    // Returns false after FocusItem has set the focus, as DlgBanHandrail also does when it moves
    // the focus itself.
    return false;
}

void DlgBanHREndings::ChooseShape(int end, int shape)
{
    // While the dialog is closing a click changes neither the record nor the controls.
    if (IsClosing())
        return;
    // v starts empty. BanHREndingsChooseShape fills it and returns the item to focus, which gets
    // the focus only after the state is applied and the picture redrawn.
    DlgStateView v;
    const int focus = BanHREndingsChooseShape(*this, end, shape, v);
    DlgApplyState(*this, v);
    DrawLarge(end);
    FocusItem(focus);
}

// Chooses the picture and the shape by end (0 start, otherwise exit). The ordinary railing uses
// one drawer with the large flag set; the spiral railing has separate start and exit drawers.
void DlgBanHREndings::DrawLarge(int end)
{
    CPlotbadge& picture = Plotbadge(end == 0 ? BAN_HR_START_PIC : BAN_HR_EXIT_PIC);
    const int shape = end == 0 ? m_start_shape : m_exit_shape;
    if (!m_spiral)
        DrawHandrailEndSymbol(shape, &picture, end, true);
    else if (end == 0)
        DrawSpiralHandrailStartSymbol(&picture, shape);
    else
        DrawSpiralHandrailExitSymbol(&picture, shape);
}

void DlgBanHREndings::OnOK()
{
    // When ConsumeRejection returns true the dialog stays open and nothing is stored.
    if (ConsumeRejection())
        return;
    // The auto box is read only on OK, stored as 0 or 1, so Cancel leaves m_invisible unchanged.
    m_invisible = GetCheck(BAN_HR_INVISIBLE) != 0 ? 1 : 0;
    EndDialog(KC_IDOK);
}
