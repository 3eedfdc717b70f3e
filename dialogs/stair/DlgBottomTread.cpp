/*
 * Builds the bottom tread dialog: three group boxes for the placement (before the slab, on the
 * finished floor, on the raw floor), up to nine radio and picture pairs for the options of the
 * construction type, a detail picture and three length fields. The constructor binds the fields to
 * the record and sends both radio and picture clicks to SelectOption. OnInitDialog shows, places,
 * labels and draws only the options the type offers, sets the field limits, and then selects the
 * stored option. SelectOption stores m_option_code as 10 x type + option and shows, places and
 * focuses the fields that option's table entry asks for.
 */
#include "dialogs/stair/DlgBottomTread.h"

#include "dialogs/stair/DlgBottomTreadOptions.h"

namespace {

using D = DlgBottomTread;

// The radios and pictures start hidden or at shared positions; OnInitDialog places them for the
// current type.
constexpr KCDlgItem kRows[] = {
    {D::ID_BEFORE_SLAB, KCDlgKind::GroupBox, u"", 13, 15, 90, 222},
    {D::ID_FINISHED_FLOOR, KCDlgKind::GroupBox, u"", 108, 15, 91, 222},
    {D::ID_RAW_FLOOR, KCDlgKind::GroupBox, u"", 203, 15, 91, 222},
    {1122, KCDlgKind::Radio, u"", 20, 77, 67, 15, KC_DS_GROUP | KC_DS_HIDDEN},
    {1123, KCDlgKind::Radio, u"", 20, 145, 67, 15, KC_DS_HIDDEN},
    {1124, KCDlgKind::Radio, u"", 113, 77, 67, 15, KC_DS_HIDDEN},
    {1221, KCDlgKind::Radio, u"", 207, 77, 67, 15, KC_DS_HIDDEN},
    {1410, KCDlgKind::Radio, u"", 207, 145, 67, 15, KC_DS_HIDDEN},
    {1125, KCDlgKind::Radio, u"", 207, 77, 67, 15, KC_DS_HIDDEN},
    {1126, KCDlgKind::Radio, u"", 207, 145, 67, 15, KC_DS_HIDDEN},
    {1127, KCDlgKind::Radio, u"", 207, 212, 67, 15, KC_DS_HIDDEN},
    {1412, KCDlgKind::Radio, u"", 207, 212, 67, 15, KC_DS_HIDDEN},
    {1285, KCDlgKind::Picture, nullptr, 30, 50, 64, 64, KC_DS_PIXELS},
    {1231, KCDlgKind::Picture, nullptr, 30, 160, 64, 64, KC_DS_PIXELS},
    {1232, KCDlgKind::Picture, nullptr, 170, 50, 64, 64, KC_DS_PIXELS},
    {1288, KCDlgKind::Picture, nullptr, 310, 50, 64, 64, KC_DS_PIXELS},
    {1289, KCDlgKind::Picture, nullptr, 310, 160, 64, 64, KC_DS_PIXELS},
    {1234, KCDlgKind::Picture, nullptr, 310, 50, 64, 64, KC_DS_PIXELS},
    {1290, KCDlgKind::Picture, nullptr, 310, 160, 64, 64, KC_DS_PIXELS},
    {1291, KCDlgKind::Picture, nullptr, 310, 270, 64, 64, KC_DS_PIXELS},
    {1235, KCDlgKind::Picture, nullptr, 310, 270, 64, 64, KC_DS_PIXELS},
    {D::ID_DETAIL, KCDlgKind::Picture, nullptr, 480, 120, 128, 128, KC_DS_PIXELS},
    {D::ID_FIRST, KCDlgKind::Edit, u"", 380, 117, 41, 11, KC_DS_RIGHT | KC_DS_HIDDEN},
    {D::ID_SECOND, KCDlgKind::Edit, u"", 313, 80, 41, 11, KC_DS_RIGHT | KC_DS_HIDDEN},
    {D::ID_FLOOR_LABEL, KCDlgKind::Label, u"", 320, 165, 60, 10},
    {D::ID_FLOOR, KCDlgKind::Edit, u"", 380, 163, 45, 12, KC_DS_RIGHT},
    {KC_IDOK, KCDlgKind::Button, u"", 320, 192, 105, 14},
    {KC_IDCANCEL, KCDlgKind::Button, u"", 320, 210, 105, 14},
    {D::ID_HELP, KCDlgKind::Button, u"", 320, 228, 105, 14},
};

}  // namespace

DlgBottomTread::DlgBottomTread(const DlgBottomTreadRecord& record)
    : DlgParamBase(DlgFamily::Stair, u"", 440, 250, kRows), DlgBottomTreadRecord(record)
{
    AddLengthField(ID_FIRST, m_start_dim1, 0.0, 200.0).MillimetreMessage(DLG_VALUE_RANGE_MM_MESSAGE);
    AddLengthField(ID_SECOND, m_start_dim2, 0.0, 500.0).MillimetreMessage(DLG_VALUE_RANGE_MM_MESSAGE);
    AddLengthField(ID_FLOOR, m_floor_buildup, -200.0, 10000.0).MillimetreMessage(DLG_VALUE_RANGE_MM_MESSAGE);
    SetHelp(ID_HELP, 47);
    // Option numbers run from 1 to 9, and each is bound to both its radio and its picture.
    for (int k = 0; k < 9; ++k) {
        const int option = k + 1;
        BindClick(RADIOS[k], [this, option] {
            // Radio clicks that arrive while SelectOption is running are ignored, so setting the
            // radio group does not start it again.
            if (!m_busy)
                SelectOption(option);
        });
        BindPictureClick(PICTURES[k], DlgClickForm::AnyRegion, [this, option](int) { SelectOption(option); });
    }
}

bool DlgBottomTread::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetCaption(u"Konstruktion im Antritt");
    SetDefaultButton(KC_IDOK);
    FocusItem(KC_IDOK);
    SetItemText(ID_BEFORE_SLAB, u"vor Decke");
    SetItemText(ID_FINISHED_FLOOR, u"auf Fertigfußboden FF");
    SetItemText(ID_RAW_FLOOR, u"auf Rohfußboden RF");
    SetItemText(ID_FLOOR_LABEL, u"Fußbodenaufbau");

    PlacePicture(ID_DETAIL, 480, 120, 128, 128);
    m_symbol_detail.InitTreadSymbol(&Plotbadge(ID_DETAIL));
    for (int k = 0; k < 9; ++k)
        m_symbols[k].InitTreadSymbol(&Plotbadge(PICTURES[k]));

    const int type = m_constr_type;
    if (const int count = DlgBottomTreadOptionCount(type); count > 0) {
        // Types 0 and 1 take no negative second dimension, and type 3 replaces an empty one with
        // 300.
        if (type <= 1 && m_start_dim2 < 0.0)
            m_start_dim2 = 0.0;
        if (type == 3 && m_start_dim2 < 0.000001)
            m_start_dim2 = 300.0;
        for (int k = 0; k < 9; ++k) {
            const bool shown = k < count;
            ShowItem(PICTURES[k], shown);
            ShowItem(RADIOS[k], shown);
            if (!shown)
                continue;
            // Option codes combine type and option: type 2, option 3 gives 23.
            const int code = 10 * type + k + 1;
            const DlgBottomTreadPlace p = DlgBottomTreadPlacement(type, k + 1);
            PlacePicture(PICTURES[k], p.picture_x, p.picture_y);
            PlaceControl(RADIOS[k], p.radio_x, p.radio_y, 100, 25);
            if (const DlgBottomTreadOption* o = DlgBottomTreadOptionOf(code))
                SetItemText(RADIOS[k], o->radio_text);
            m_symbols[k].DrawBottomTread(code, 0, 1);
        }
    }
    // the limits of the variant (lateral stringers may cut above the floor)
    Field(ID_FIRST)->Limits(type == 3 ? -200.0 : 0.0, 200.0);
    Field(ID_SECOND)->Limits(type == 3 ? 10.0 : 0.0, 500.0);

    // The stored code 23 with type 2 selects option 3. An option outside 1 to 9 leaves every radio
    // clear.
    SelectOption(m_option_code - 10 * type);
    if (m_focus_buildup)
        FocusItem(ID_FLOOR);
    return false;
}

void DlgBottomTread::SelectOption(int option)
{
    m_busy = 1;
    // All radios are cleared first; only an option from 1 to 9 sets one again.
    SetRadioGroup(RADIOS[0], -1);
    const int type = m_constr_type;
    m_option_code = 10 * type + option;
    // Each change of option rewrites all three field texts from the record's values.
    SetItemText(ID_FLOOR, FormatField(DlgFieldKind::Length, m_floor_buildup));
    SetItemText(ID_FIRST, FormatField(DlgFieldKind::Length, m_start_dim1));
    SetItemText(ID_SECOND, FormatField(DlgFieldKind::Length, m_start_dim2));
    const bool second_field = DlgBottomTreadSecondField(type, m_profile_kind);
    if (const DlgBottomTreadOption* o = DlgBottomTreadOptionOf(m_option_code)) {
        ShowItem(ID_FIRST, o->first);
        if (o->first)
            PlaceControl(ID_FIRST, o->first_x, o->first_y, 62, 18);
        // A second field that needs a sheet is shown only when DlgBottomTreadSecondField allows it
        // for the type and profile kind.
        const bool second = o->second && (!o->second_needs_sheet || second_field);
        ShowItem(ID_SECOND, second);
        if (second)
            PlaceControl(ID_SECOND, o->second_x, o->second_y, 62, 18);
        EnableItem(ID_FLOOR, o->floor_enabled);
        if (option >= 1 && option <= 9)
            SetRadioGroup(RADIOS[0], option - 1);
        // the second field takes the focus; where it is hidden, the first one does
        if (o->focus == DlgBottomTreadFocus::Second && second)
            FocusItem(ID_SECOND);
        else if (o->focus != DlgBottomTreadFocus::None && o->first)
            FocusItem(ID_FIRST);
    }
    m_symbol_detail.DrawBottomTread(m_option_code, 1, 2);
    for (int k = 0; k < 9; ++k) {
        // Pictures of options not offered, and option 6 without the second field, lose their click
        // region; all others get one.
        if (!OptionOffered(k + 1) || (k == 5 && !second_field))
            Plotbadge(PICTURES[k]).PBDMRegion(k, nullptr, 0);
        else
            DefineClickRegion(PICTURES[k], k);
    }
    // Clearing the flag lets radio clicks reach SelectOption again.
    m_busy = 0;
}
