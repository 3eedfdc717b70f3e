/*
 * Runs the rails and bars dialog on a copy of the record. The constructor binds fields and click
 * handlers, and OnInitDialog sets texts, draws the pictograms and applies the rule state. Every
 * change of end kind then goes through ChooseEnd to UpdateEnds. Which items show, which values
 * apply and where focus goes come from the rule functions (BanBoomsOpen, BanBoomsUpdateEnds,
 * BanBoomsChooseEnd and others), whose state views DlgApplyState writes to the items. The fields
 * are bound to the record's members, which Record returns.
 */
#include "dialogs/railing/DlgBanBooms.h"

#include "dialogs/railing/DlgStateApply.h"
#include "dialogs/railing/rules/BanConstrRules.h"

namespace {

using D = DlgBanBooms;

// Template 436 × 260 dialog units: the exit group in the upper half and the start group in the
// lower half (pictograms, radio buttons, options, the large picture with its fields), the bar
// field at the bottom left, the standard buttons in the last row.
const KCDlgItem kRows[] = {
    {BAN_ENDS_EXIT_LABEL, KCDlgKind::Label, u"", 15, 15, 180, 18, KC_DS_PIXELS},
    {BAN_ENDS_START_LABEL, KCDlgKind::Label, u"", 15, 180, 180, 18, KC_DS_PIXELS},
    {BAN_ENDS_EXIT_PIC_SQUARE, KCDlgKind::Picture, nullptr, 20, 30, 60, 60, KC_DS_PIXELS},
    {BAN_ENDS_EXIT_PIC_VERTICAL, KCDlgKind::Picture, nullptr, 120, 30, 60, 60, KC_DS_PIXELS},
    {BAN_ENDS_EXIT_PIC_POST, KCDlgKind::Picture, nullptr, 220, 30, 60, 60, KC_DS_PIXELS},
    {BAN_ENDS_START_PIC_SQUARE, KCDlgKind::Picture, nullptr, 20, 195, 60, 60, KC_DS_PIXELS},
    {BAN_ENDS_START_PIC_VERTICAL, KCDlgKind::Picture, nullptr, 120, 195, 60, 60, KC_DS_PIXELS},
    {BAN_ENDS_START_PIC_POST, KCDlgKind::Picture, nullptr, 220, 195, 60, 60, KC_DS_PIXELS},
    {BAN_ENDS_EXIT_SQUARE, KCDlgKind::Radio, u"", 20, 100, 80, 40, KC_DS_PIXELS | KC_DS_GROUP | KC_DS_MULTILINE},
    {BAN_ENDS_EXIT_VERTICAL, KCDlgKind::Radio, u"", 120, 100, 80, 40, KC_DS_PIXELS | KC_DS_MULTILINE},
    {BAN_ENDS_EXIT_POST, KCDlgKind::Radio, u"", 220, 100, 80, 40, KC_DS_PIXELS | KC_DS_MULTILINE},
    {BAN_ENDS_START_SQUARE, KCDlgKind::Radio, u"", 20, 265, 80, 40, KC_DS_PIXELS | KC_DS_GROUP | KC_DS_MULTILINE},
    {BAN_ENDS_START_VERTICAL, KCDlgKind::Radio, u"", 120, 265, 80, 40, KC_DS_PIXELS | KC_DS_MULTILINE},
    {BAN_ENDS_START_POST, KCDlgKind::Radio, u"", 220, 265, 80, 40, KC_DS_PIXELS | KC_DS_MULTILINE},
    {BAN_ENDS_EXIT_PARALLEL, KCDlgKind::CheckBox, u"", 120, 125, 80, 40, KC_DS_PIXELS | KC_DS_MULTILINE},
    {BAN_ENDS_START_PARALLEL, KCDlgKind::CheckBox, u"", 120, 290, 80, 40, KC_DS_PIXELS | KC_DS_MULTILINE},
    {BAN_ENDS_EXIT_NOT_BENT, KCDlgKind::CheckBox, u"", 330, 100, 80, 40, KC_DS_PIXELS | KC_DS_AUTO | KC_DS_MULTILINE},
    {BAN_ENDS_START_NOT_BENT, KCDlgKind::CheckBox, u"", 330, 265, 80, 40, KC_DS_PIXELS | KC_DS_AUTO | KC_DS_MULTILINE},
    {BAN_ENDS_EXIT_PIC, KCDlgKind::Picture, nullptr, 430, 30, 100, 100, KC_DS_PIXELS},
    {BAN_ENDS_START_PIC, KCDlgKind::Picture, nullptr, 430, 195, 100, 100, KC_DS_PIXELS},
    {BAN_ENDS_EXIT_RADIUS, KCDlgKind::Edit, u"", 430, 20, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {BAN_ENDS_START_RADIUS, KCDlgKind::Edit, u"", 430, 185, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {BAN_ENDS_EXIT_RADIUS_LABEL, KCDlgKind::Label, u"", 530, 2, 60, 18, KC_DS_PIXELS},
    {BAN_ENDS_START_RADIUS_LABEL, KCDlgKind::Label, u"", 530, 167, 60, 18, KC_DS_PIXELS},
    {BAN_ENDS_EXIT_VALUE, KCDlgKind::Edit, u"", 440, 130, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {BAN_ENDS_START_VALUE, KCDlgKind::Edit, u"", 440, 295, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {BAN_ENDS_BAR_LABEL, KCDlgKind::Label, u"", 25, 330, 90, 18, KC_DS_PIXELS},
    {BAN_ENDS_BAR_FIELD, KCDlgKind::Edit, u"", 110, 330, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {D::ID_HELP, KCDlgKind::Button, u"", 10, 392, 80, 26, KC_DS_PIXELS},
    {KC_IDCANCEL, KCDlgKind::Button, u"", 478, 392, 80, 26, KC_DS_PIXELS},
    {KC_IDOK, KCDlgKind::Button, u"", 564, 392, 80, 26, KC_DS_PIXELS | KC_DS_DEFAULT},
};

// Pairs each radio button and pictogram with its end (0 start, 1 exit) and the kind it chooses:
// -1, -2 or -3. One table drives both the click bindings and the pictogram drawing.
struct KindRow {
    int end, kind, radio, pictogram;
};
constexpr KindRow kKinds[] = {
    {0, -1, BAN_ENDS_START_SQUARE, BAN_ENDS_START_PIC_SQUARE}, {0, -2, BAN_ENDS_START_VERTICAL, BAN_ENDS_START_PIC_VERTICAL},
    {0, -3, BAN_ENDS_START_POST, BAN_ENDS_START_PIC_POST},     {1, -1, BAN_ENDS_EXIT_SQUARE, BAN_ENDS_EXIT_PIC_SQUARE},
    {1, -2, BAN_ENDS_EXIT_VERTICAL, BAN_ENDS_EXIT_PIC_VERTICAL}, {1, -3, BAN_ENDS_EXIT_POST, BAN_ENDS_EXIT_PIC_POST},
};

}  // namespace

// The radius fields are bound only for the non-spiral railing. Each is active only when its end
// allows a radius and that end's kind is above zero.
DlgBanBooms::DlgBanBooms(const DlgBanBoomsRecord& record)
    : DlgParamBase(DlgFamily::Railing, u"", 436, 260, kRows), DlgBanBoomsRecord(record)
{
    SetHelp(ID_HELP, HELP_CONTEXT);
    if (!m_spiral) {
        AddLengthField(BAN_ENDS_START_RADIUS, m_start_kind, BAN_ENDS_RADIUS_MIN, BAN_ENDS_RADIUS_MAX).When([this] {
            return (m_allowed_ends & BAN_ALLOW_START_RADIUS) && m_start_kind > 0.0;
        });
        AddLengthField(BAN_ENDS_EXIT_RADIUS, m_exit_kind, BAN_ENDS_RADIUS_MIN, BAN_ENDS_RADIUS_MAX).When([this] {
            return (m_allowed_ends & BAN_ALLOW_EXIT_RADIUS) && m_exit_kind > 0.0;
        });
    }
    BindValueFields();
    // Form 2 normalizes the typed bar count when focus leaves the field. Form 4 binds the largest
    // gap, up to 200 for the spiral and 500 otherwise. Any other form binds nothing to the field.
    const int form = BanBoomsBarForm(*this);
    if (form == 2)
        BindKillFocus(BAN_ENDS_BAR_FIELD, [this] { BarLeft(); });
    else if (form == 4)
        AddLengthField(BAN_ENDS_BAR_FIELD, m_bar_gap_max, 0.0, m_spiral ? 200.0 : 500.0);
    // Radio and pictogram both go through ChooseEnd; the last flag tells the rules which one was
    // clicked.
    for (const KindRow& k : kKinds) {
        BindClick(k.radio, [this, k] { ChooseEnd(k.end, k.kind, false); });
        BindPictureClick(k.pictogram, DlgClickForm::WholePicture, [this, k](int) { ChooseEnd(k.end, k.kind, true); });
    }
    BindClick(BAN_ENDS_START_PARALLEL, [this] {
        // The parallel option is toggled in the member and the box is set from it, rather than
        // read back from the box.
        m_parallel_start = m_parallel_start ? 0 : 1;
        SetCheck(BAN_ENDS_START_PARALLEL, m_parallel_start);
    });
    BindClick(BAN_ENDS_EXIT_PARALLEL, [this] {
        m_parallel_exit = m_parallel_exit ? 0 : 1;
        SetCheck(BAN_ENDS_EXIT_PARALLEL, m_parallel_exit);
    });
    for (int end = 0; end < 2; ++end) {
        const int id = end == 0 ? BAN_ENDS_START_NOT_BENT : BAN_ENDS_EXIT_NOT_BENT;
        BindClick(id, [this, end, id] {
            // The bend bit is looked up at click time, and the mask follows the box's new check
            // state.
            const int bit = BanBoomsBendBit(*this, end);
            m_bend_mask = GetCheck(id) ? m_bend_mask | bit : m_bend_mask & ~bit;
        });
    }
    // both ends in the post: the one post distance typed at the start shows at the exit too
    BindChange(BAN_ENDS_START_VALUE, [this] {
        if (m_start_kind == BAN_END_IN_POST && m_exit_kind == BAN_END_IN_POST)
            SetItemText(BAN_ENDS_EXIT_VALUE, GetItemText(BAN_ENDS_START_VALUE));
    });
}

void DlgBanBooms::BindValueFields()
{
    // Run again from UpdateEnds, because which member is bound and whether it is an angle are read
    // from the record's current state. Spiral ends use the spiral limits for both angles and
    // lengths.
    for (int end = 0; end < 2; ++end) {
        const int id = end == 0 ? BAN_ENDS_START_VALUE : BAN_ENDS_EXIT_VALUE;
        double& member = BanBoomsValueMember(*this, end);
        if (!m_spiral)
            AddLengthField(id, member, BAN_ENDS_OFFSET_MIN, BAN_ENDS_OFFSET_MAX);
        else if (BanBoomsValueIsAngle(*this, end))
            AddAngleField(id, member, BAN_ENDS_SPIRAL_MIN, BAN_ENDS_SPIRAL_MAX);
        else
            AddLengthField(id, member, BAN_ENDS_SPIRAL_MIN, BAN_ENDS_SPIRAL_MAX);
    }
}

bool DlgBanBooms::OnInitDialog()
{
    // The base initialization runs first, so the items exist before their texts are set.
    DlgParamBase::OnInitDialog();
    SetCaption(m_ends_mode == BAN_ENDS_FOOT_BRACKET ? u"Fußleiste" : u"Gurte / Stäbe");
    const std::pair<int, const char16_t*> texts[] = {
        {BAN_ENDS_START_SQUARE, u"90°"},          {BAN_ENDS_EXIT_SQUARE, u"90°"},
        {BAN_ENDS_START_VERTICAL, u"vertikal"},   {BAN_ENDS_EXIT_VERTICAL, u"vertikal"},
        {BAN_ENDS_START_POST, u"In letzten Pfosten"}, {BAN_ENDS_EXIT_POST, u"In letzten Pfosten"},
        {BAN_ENDS_START_PARALLEL, u"parallel zum Nachbarlauf"}, {BAN_ENDS_EXIT_PARALLEL, u"parallel zum Nachbarlauf"},
        {BAN_ENDS_START_NOT_BENT, u"Anfang nicht abknicken"},   {BAN_ENDS_EXIT_NOT_BENT, u"Ende nicht abknicken"},
        {BAN_ENDS_START_RADIUS_LABEL, u"Radius:"},               {BAN_ENDS_EXIT_RADIUS_LABEL, u"Radius:"},
    };
    for (const auto& [id, text] : texts)
        SetItemText(id, text);
    // The spiral railing hides the radius fields and moves the parallel boxes 10 pixels lower, to
    // 135 and 300 instead of 125 and 290.
    if (m_spiral) {
        ShowItem(BAN_ENDS_START_RADIUS, false);
        ShowItem(BAN_ENDS_EXIT_RADIUS, false);
        PlaceControl(BAN_ENDS_EXIT_PARALLEL, 120, 135, 80, 40);
        PlaceControl(BAN_ENDS_START_PARALLEL, 120, 300, 80, 40);
    }
    for (const KindRow& k : kKinds) {
        // A post pictogram is clickable only when the record allows a post at that end; the other
        // kinds always are.
        const bool clickable = k.kind != -3 || (m_allowed_ends & (k.end == 0 ? BAN_ALLOW_START_POST : BAN_ALLOW_EXIT_POST));
        DrawEndOptionSymbol(&Plotbadge(k.pictogram), k.kind, k.end, clickable);
    }
    // The bar label and field start hidden, so they show only if the state applied next shows
    // them.
    ShowItem(BAN_ENDS_BAR_LABEL, false);
    ShowItem(BAN_ENDS_BAR_FIELD, false);
    const DlgStateView v = BanBoomsOpen(*this);
    DlgApplyState(*this, v);
    UpdateEnds();
    // the parallel boxes the record hides stay hidden
    if (m_spiral || m_hide_parallel_start)
        ShowItem(BAN_ENDS_START_PARALLEL, false);
    if (m_spiral || m_hide_parallel_exit)
        ShowItem(BAN_ENDS_EXIT_PARALLEL, false);
    FocusItem(BanBoomsFirstFocus(*this));
    // Focus has already been placed by FocusItem before false is returned.
    return false;
}

void DlgBanBooms::UpdateEnds()
{
    // Applies the rule state, hides the parallel boxes again, rebinds the value fields, then
    // redraws both detail pictures from the kinds the rules just set.
    const DlgStateView v = BanBoomsUpdateEnds(*this);
    DlgApplyState(*this, v);
    if (m_spiral || m_hide_parallel_start)
        ShowItem(BAN_ENDS_START_PARALLEL, false);
    if (m_spiral || m_hide_parallel_exit)
        ShowItem(BAN_ENDS_EXIT_PARALLEL, false);
    BindValueFields();
    DrawEndDetailSymbol(&Plotbadge(BAN_ENDS_START_PIC), m_start_kind, 0);
    DrawEndDetailSymbol(&Plotbadge(BAN_ENDS_EXIT_PIC), m_exit_kind, 1);
}

void DlgBanBooms::ChooseEnd(int end, int kind, bool pictogram)
{
    // Ignored while the dialog is closing, so a late click changes neither the record nor the
    // items.
    if (IsClosing())
        return;
    // The rules update the record and return an item to focus, or 0 for none.
    const int focus = BanBoomsChooseEnd(*this, end, kind, pictogram);
    UpdateEnds();
    if (focus != 0)
        FocusItem(focus);
}

void DlgBanBooms::BarLeft()
{
    // Does nothing while closing or hidden, so focus leaving the field at close leaves the count
    // as it was.
    if (IsClosing() || !IsShown())
        return;
    // The typed text is parsed into the bar count and written back in its normalized text form.
    m_middle_bars = BanConstrCountOf(GetItemText(BAN_ENDS_BAR_FIELD));
    SetItemText(BAN_ENDS_BAR_FIELD, BanConstrCountText(m_middle_bars));
}
