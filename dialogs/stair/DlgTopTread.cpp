/*
 * Builds the exit dialog from a fixed row table, binds its two length fields and click handlers,
 * and keeps the exit code, the visible controls and the exit picture in step with the user's
 * choices. OnInitDialog fills texts and checks, binds m_symbol to the picture control and ends
 * with one UpdateOption call, which recomputes m_exit_code and redraws through DrawTopTread. The
 * radios and check boxes act only for construction type 3, and OnOK copies both check states into
 * the record before closing.
 */
#include "dialogs/stair/DlgTopTread.h"

namespace {

using D = DlgTopTread;

// Rows give id, kind, text, and place and size in template units; the empty texts are filled in
// OnInitDialog and UpdateOption.
constexpr KCDlgItem kRows[] = {
    {D::ID_FITTINGS, KCDlgKind::CheckBox, u"", 17, 20, 124, 10, KC_DS_AUTO},
    {D::ID_ONE_RISE, KCDlgKind::CheckBox, u"", 17, 35, 124, 10, KC_DS_AUTO},
    {D::ID_MEASURE, KCDlgKind::Edit, u"", 43, 61, 43, 12, KC_DS_RIGHT},
    {D::ID_PICTURE, KCDlgKind::Picture, nullptr, 157, 16, 105, 87},
    {D::ID_NO_MITER, KCDlgKind::Radio, u"", 53, 124, 166, 10, KC_DS_GROUP},
    {D::ID_MITER, KCDlgKind::Radio, u"", 53, 143, 166, 10},
    {D::ID_HEIGHT_LABEL, KCDlgKind::Label, u"", 63, 159, 108, 11},
    {D::ID_HEIGHT, KCDlgKind::Edit, u"", 188, 158, 69, 13, KC_DS_RIGHT},
    {D::ID_HELP, KCDlgKind::Button, u"", 7, 180, 84, 17},
    {KC_IDOK, KCDlgKind::Button, u"", 109, 180, 84, 17},
    {KC_IDCANCEL, KCDlgKind::Button, u"", 210, 180, 84, 17},
};

}  // namespace

DlgTopTread::DlgTopTread(const DlgTopTreadRecord& record)
    : DlgParamBase(DlgFamily::Stair, u"", 301, 204, kRows), DlgTopTreadRecord(record)
{
    // The measure accepts −200 to 300 mm and is tied by When to MeasureApplies, so it counts only
    // while no check box of type 3 is ticked.
    AddLengthField(ID_MEASURE, m_exit_measure, -200.0, 300.0)
        .MillimetreMessage(DLG_VALUE_RANGE_MM_MESSAGE)
        .When([this] { return MeasureApplies(); });
    AddLengthField(ID_HEIGHT, m_exit_stringer_height, 10.0, 500.0).MillimetreMessage(DLG_VALUE_RANGE_MM_MESSAGE);
    SetRejectionFlag(&m_value_rejected);
    SetHelp(ID_HELP, 51);
    BindClick(ID_FITTINGS, [this] { ToggleFitting(ID_FITTINGS); });
    BindClick(ID_ONE_RISE, [this] { ToggleFitting(ID_ONE_RISE); });
    // Both radio handlers act only for type 3, the only type for which OnInitDialog shows the
    // radios; each stores its option and redraws with it.
    BindClick(ID_NO_MITER, [this] {
        if (m_constr_type == 3) {
            m_exit_option = 1;
            UpdateOption(1);
        }
    });
    BindClick(ID_MITER, [this] {
        if (m_constr_type == 3) {
            m_exit_option = 2;
            UpdateOption(2);
        }
    });
}

bool DlgTopTread::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    m_value_rejected = 0;
    SetCaption(u"Konstruktion im Austritt");
    SetDefaultButton(KC_IDOK);
    FocusItem(KC_IDOK);
    SetItemText(ID_HEIGHT_LABEL, u"mit Wangenhöhe im Austritt:");
    SetItemText(ID_FITTINGS, m_landing_fittings ? u"Besteck wie Podeste" : u"Besteck wie Stufen");
    SetItemText(ID_ONE_RISE, u"eine Steigung");
    SetCheck(ID_FITTINGS, m_fittings_like);
    SetCheck(ID_ONE_RISE, m_one_rise);
    // Other types hide both check boxes; for type 3 ToggleFitting applies the stored states,
    // taking ID_ONE_RISE when m_one_rise is set, and with neither ticked it moves the focus from
    // OK to the measure.
    if (m_constr_type != 3) {
        ShowItem(ID_FITTINGS, false);
        ShowItem(ID_ONE_RISE, false);
    } else {
        ToggleFitting(m_one_rise ? ID_ONE_RISE : ID_FITTINGS);
    }
    m_symbol.InitTreadSymbol(&Plotbadge(ID_PICTURE));
    // left of the exit picture, which the toolkit draws above them
    PlaceControl(ID_FITTINGS, 20, 25, 130, 18);
    PlaceControl(ID_ONE_RISE, 20, 47, 130, 18);
    ShowItem(ID_NO_MITER, false);
    ShowItem(ID_MITER, false);
    if (m_constr_type == 3) {
        SetItemText(ID_NO_MITER, u"ohne Gehrung (falls möglich)");
        SetItemText(ID_MITER, u"mit Gehrung");
        ShowItem(ID_NO_MITER, true);
        ShowItem(ID_MITER, true);
    }
    // With a construction its m_toptread gives the option, otherwise the units digit of the exit
    // code, e.g. 312 gives 2.
    UpdateOption(m_constr ? m_constr->m_toptread : m_exit_code % 10);
    return false;
}

bool DlgTopTread::MeasureApplies() const
{
    return !(m_constr_type == 3 && (GetCheck(ID_FITTINGS) || GetCheck(ID_ONE_RISE)));
}

void DlgTopTread::UpdateOption(int option)
{
    SetRadioGroup(ID_NO_MITER, -1);
    // E.g. option 2, m_ff_level 1 and m_constr_type 3 give 2 + 10 + 300 = 312.
    m_exit_code = option + 10 * m_ff_level + 100 * m_constr_type;
    SetItemText(ID_MEASURE, MeasureApplies() ? FormatField(DlgFieldKind::Length, m_exit_measure) : u"0 mm");
    SetItemText(ID_HEIGHT, FormatField(DlgFieldKind::Length, m_exit_stringer_height));
    const int code = m_exit_code;
    // Level 0 (301, 302) puts the picture at (160, 35), 128 × 128, the measure at (98, 90) and
    // shows "eine Steigung"; level 1 (311, 312) uses (160, 60), 128 × 120, (98, 65) and hides it.
    if (code == 301 || code == 302 || code == 311 || code == 312) {
        const bool below_ceiling = code < 310;
        PlacePicture(ID_PICTURE, 160, below_ceiling ? 35 : 60, 128, below_ceiling ? 128 : 120);
        ShowItem(ID_MEASURE, true);
        PlaceControl(ID_MEASURE, 98, below_ceiling ? 90 : 65, 60, 18);
        ShowItem(ID_ONE_RISE, below_ceiling);
        SetRadioGroup(ID_NO_MITER, option == 1 ? 0 : 1);
    }
    // The stringer height is asked for only with option 2 on type 3 when the construction has no
    // positive m_profile_type10_height; without a construction that test is false.
    const bool sheet_height = m_constr && m_constr->m_profile_type10_height > 0.0;
    const bool height = option == 2 && m_constr_type == 3 && !sheet_height;
    ShowItem(ID_HEIGHT_LABEL, height);
    ShowItem(ID_HEIGHT, height);
    m_symbol.DrawTopTread(m_exit_code, 1, 2, 0);
}

// The clicked box's new state decides: ticked, the measure shows "0 mm" and is disabled; unticked,
// the measure field is shown again and takes the focus.
void DlgTopTread::ToggleFitting(int id)
{
    m_fittings_like = GetCheck(ID_FITTINGS);
    m_one_rise = GetCheck(ID_ONE_RISE);
    const int other = id == ID_FITTINGS ? ID_ONE_RISE : ID_FITTINGS;
    SetCheck(other, 0);
    const bool ticked = id == ID_FITTINGS ? m_fittings_like : m_one_rise;
    if (ticked) {
        SetItemText(ID_MEASURE, u"0 mm");
        EnableItem(ID_MEASURE, false);
    } else {
        ShowField(ID_MEASURE);
        FocusItem(ID_MEASURE);
    }
}

// A pending rejection keeps the dialog open; the check states reach the record only when OK closes
// it.
void DlgTopTread::OnOK()
{
    if (ConsumeRejection())
        return;
    m_fittings_like = GetCheck(ID_FITTINGS);
    m_one_rise = GetCheck(ID_ONE_RISE);
    EndDialog(KC_IDOK);
}
