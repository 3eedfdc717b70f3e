/*
 * Base of the railing and stair parameter dialogs: it keeps numeric fields bound to double
 * members, places controls by the current dialog factors, wraps picture controls and attaches
 * profile pickers to picture clicks. AddField registers a field and binds its focus loss to
 * CheckField. CheckField parses the text, writes the normalized text back, and then either stores
 * the value or raises the rejection flag and reports a message. OnOK consumes a pending rejection
 * once and keeps the dialog open. The placement helpers use the factors read in OnInitDialog, so
 * they need to run after it.
 */
#include "dialogs/railing/DlgParamBase.h"

#include "dialogs/railing/rules/DlgUnits.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"
#include "platform/ui/KCControlHost.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The length message receives the limits as text already formatted; the angle message receives
// them as numbers.
constexpr char16_t kLengthMessage[] = u"Das Maß muss hier zwischen %s und %s liegen.";
constexpr char16_t kAngleMessage[] = u"Das Maß muss hier zwischen %.3f° und %.3f° liegen.";
constexpr char16_t kAngleFormat[] = u"%.3f°";

}  // namespace

DlgParamBase::DlgParamBase(DlgFamily family, std::u16string_view caption, int width_du, int height_du,
                           std::span<const KCDlgItem> items)
    : KCDialog(caption, width_du, height_du, items), m_family(family)
{
    // Picture items are created with this class id, and CreateControl hosts them.
    SetPictureClass(CPLOTBADGE_CLSID);
}

DlgParamBase::~DlgParamBase()
{
    // The wrappers only drop their controls; the controls go with the windows.
    for (auto& [id, p] : m_plotbadges)
        p->Attach(nullptr);
}

bool DlgParamBase::OnInitDialog()
{
    // The factors are read here, so placement before this point uses the initial factors.
    m_factors = DlgCurrentFactors();
    for (const int id : {int(KC_IDOK), int(KC_IDCANCEL)})
        if (HasItem(id))
            SetItemText(id, id == KC_IDOK ? u"OK" : u"Abbrechen");
    // A help id of 0 means the dialog has no help button.
    if (GetHelpButton() != 0 && HasItem(GetHelpButton()))
        SetItemText(GetHelpButton(), u"Hilfe");
    return true;
}

// ---------------------------------------------------------------------------------------------
// Placement

void DlgParamBase::PlaceControl(int id, int x, int y, int width, int height)
{
    // Position and size are scaled by different factors. PlacePicture moves a picture but keeps
    // its pixel size.
    MoveItem(id, DlgApplyFactor(m_factors.DlgTxtMv, x), DlgApplyFactor(m_factors.DlgTxtMv, y),
             DlgApplyFactor(m_factors.DlgTxtScl, width), DlgApplyFactor(m_factors.DlgTxtScl, height));
}

void DlgParamBase::PlacePicture(int id, int x, int y, int width, int height)
{
    MoveItem(id, DlgApplyFactor(m_factors.DlgPbdMv, x), DlgApplyFactor(m_factors.DlgPbdMv, y), width, height);
}

// ---------------------------------------------------------------------------------------------
// Fields

DlgField& DlgParamBase::AddField(int id, double& member, double minimum, double maximum, DlgFieldKind kind)
{
    auto field = std::make_unique<DlgField>();
    field->m_id = id;
    field->m_kind = kind;
    field->m_member = &member;
    field->m_min = minimum;
    field->m_max = maximum;
    // This is the number of characters CheckField reads from the control: 63 for stair dialogs and
    // 253 otherwise.
    field->m_read_limit = m_family == DlgFamily::Stair ? 63 : 253;
    // A second field with the same id replaces the first. The reference returned lets the caller
    // go on setting the field, as with Millimetres().
    DlgField& f = *(m_fields[id] = std::move(field));
    BindKillFocus(id, [this, id] { CheckField(id); });
    return f;
}

DlgField& DlgParamBase::AddLengthField(int id, double& member, double minimum, double maximum)
{
    return AddField(id, member, minimum, maximum, DlgFieldKind::Length);
}

DlgField& DlgParamBase::AddAngleField(int id, double& member, double minimum, double maximum)
{
    return AddField(id, member, minimum, maximum, DlgFieldKind::Angle);
}

DlgField* DlgParamBase::Field(int id)
{
    const auto it = m_fields.find(id);
    return it == m_fields.end() ? nullptr : it->second.get();
}

std::u16string DlgParamBase::FormatField(DlgFieldKind kind, double value)
{
    if (kind == DlgFieldKind::Angle)
        return KCFormatString(kAngleFormat, value);
    // Lengths are scaled by the display factor and shown in the current unit's format; angles
    // always show three decimals.
    return KCFormatString(g_fmt_length_unit, value * g_display_factor);
}

std::u16string DlgParamBase::FieldText(int id, double value)
{
    const DlgField* f = Field(id);
    if (!f)
        return {};
    // The millimetre flag affects only lengths; an angle field ignores it.
    if (f->m_millimetres && f->m_kind == DlgFieldKind::Length)
        return DlgFormatMillimetres(value);
    return FormatField(f->m_kind, value);
}

void DlgParamBase::ShowField(int id)
{
    if (const DlgField* f = Field(id)) {
        // ShowField also re-enables the field, which undoes ShowFieldNotApplicable. That call
        // leaves the field empty and disabled, so CheckField skips it.
        EnableItem(id, true);
        SetItemText(id, FieldText(id, *f->m_member));
    }
}

void DlgParamBase::ShowFields()
{
    for (const auto& [id, f] : m_fields)
        ShowField(id);
}

void DlgParamBase::ShowFieldNotApplicable(int id)
{
    SetItemText(id, u"");
    EnableItem(id, false);
}

std::u16string DlgParamBase::RangeMessage(const DlgField& f) const
{
    // The cases are tried in order: millimetre lengths without a message of their own, then
    // angles, then limits printed raw with one decimal (200 → "200.0"), and last the limits in the
    // display unit.
    if (f.m_millimetres && f.m_kind == DlgFieldKind::Length && f.m_message.empty())
        return DlgMillimetreRangeMessage(f.m_min, f.m_max);
    if (f.m_kind == DlgFieldKind::Angle)
        return KCFormatString(f.m_message.empty() ? kAngleMessage : f.m_message.c_str(), f.m_min, f.m_max);
    if (f.m_limits_in_mm)
        return KCFormatString(f.m_message.c_str(), KCFormatString(u"%.1f", f.m_min), KCFormatString(u"%.1f", f.m_max));
    const std::u16string low = FormatLength(f.m_min);
    const std::u16string high = FormatLength2(f.m_max);
    return KCFormatString(f.m_message.empty() ? kLengthMessage : f.m_message.c_str(), low, high);
}

int DlgParamBase::CheckField(int id)
{
    DlgField* f = Field(id);
    // A field whose activity predicate returns false is neither read nor checked.
    if (!f || (f->m_active && !f->m_active()))
        return 0;
    // A field that does not apply (disabled) is not read: disabling the focused field takes
    // the focus from it, and its empty text would read as the reset value.
    if (const wxWindow* w = GetItem(id); w && !w->IsEnabled())
        return 0;
    // While the text still equals the kept text, the field is not parsed. After the first edit,
    // the keep flag stays cleared.
    if (f->m_keep) {
        if (GetItemText(id) == f->m_keep_text)
            return 0;
        f->m_keep = false;
    }
    const std::size_t limit = static_cast<std::size_t>(std::max(f->m_read_limit, 1));
    // The copy is cut to the read limit, but the buffer is at least KC_LENGTH_TEXT_CAP long so
    // that the parser has room for the text it writes back.
    std::vector<char16_t> text(std::max(limit + 1, KC_LENGTH_TEXT_CAP), u'\0');
    KCCopyText(text.data(), limit + 1, GetItemText(id));
    // The parser receives this value as the fallback: either the fixed reset value or the member's
    // current value.
    const double reset = f->m_fixed_reset ? f->m_reset : *f->m_member;
    double value = 0.0;
    std::optional<DlgMillimetreScope> mm;
    // The millimetre scope lives only across the parse and is ended before the text is written
    // back.
    if (f->m_millimetres)
        mm.emplace();
    const int result = f->m_kind == DlgFieldKind::Angle
                           ? ParseAngle(f->m_min, f->m_max, reset, text.data(), text.size(), &value)
                           : ParseLength(f->m_min, f->m_max, reset, text.data(), text.size(), &value);
    mm.reset();
    // The parser's text is written back even when the value is rejected.
    SetItemText(id, text.data());
    if (result == 0) {
        *f->m_member = value;
        if (f->m_accepted)
            f->m_accepted(value);
        return 0;
    }
    // A rejection raises the flag, if one is installed, so that the next OnOK stays open.
    if (m_rejection_flag)
        *m_rejection_flag = 1;
    ReportLater(id, RangeMessage(*f));
    return result;
}

void DlgParamBase::OnOK()
{
    // For example, typing 400 into a field limited to 300 and clicking OK raises the flag on focus
    // loss; this call resets it and keeps the dialog open. The next OK closes the dialog unless a
    // new rejection occurs.
    if (ConsumeRejection())
        return;
    EndDialog(KC_IDOK);
}

bool DlgParamBase::ChecksWhileClosing(int id) const
{
    const auto it = m_fields.find(id);
    // A field flagged for checking while closing is checked in addition to whatever the base class
    // checks.
    return (it != m_fields.end() && it->second->m_while_closing) || KCDialog::ChecksWhileClosing(id);
}

bool DlgParamBase::ConsumeRejection()
{
    if (!m_rejection_flag || *m_rejection_flag == 0)
        return false;
    *m_rejection_flag = 0;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Pictures

CPlotbadge& DlgParamBase::Plotbadge(int id)
{
    // The wrapper is made on first use and attached to the host's control on every call. With no
    // host yet, it waits until CreateControl attaches it.
    std::unique_ptr<CPlotbadge>& p = m_plotbadges[id];
    if (!p)
        p = std::make_unique<CPlotbadge>();
    if (KCControlHost* host = GetPictureHost(id))
        p->Attach(host->Control());
    return *p;
}

KCDispatch* DlgParamBase::CreateControl(const KCClassId& clsid, std::u16string_view, long, const KCRect& rect, int id)
{
    KCControlHost* host = CreatePicture(id, clsid, wxRect(rect.left, rect.top, rect.Width(), rect.Height()));
    KCDispatch* control = host ? host->Control() : nullptr;
    if (auto it = m_plotbadges.find(id); it != m_plotbadges.end())
        it->second->Attach(control);
    return control;
}

void DlgParamBase::DefineClickRegion(int picture_id, int region_id)
{
    const wxRect r = GetItemRect(picture_id);
    // The region covers the whole picture through two corners; a 300 × 300 picture gives (0, 0)
    // and (299, 299).
    const std::int16_t corners[] = {0, 0, static_cast<std::int16_t>(r.width - 1), static_cast<std::int16_t>(r.height - 1)};
    Plotbadge(picture_id).PBDMRegion(static_cast<short>(region_id), corners, 2);
}

void DlgParamBase::BindPictureClick(int picture_id, DlgClickForm form, std::function<void(int)> handler, int region,
                                    bool left_only)
{
    BindPictureMouseUp(picture_id, [form, handler = std::move(handler), region, left_only](int button, int, int x, int y) {
        // A mouse-up on a region arrives with y = −1 and the region id in x.
        const bool on_region = y == -1;
        switch (form) {
        case DlgClickForm::WholePicture:
            // The whole-picture form calls the handler on every release and passes −1 when no
            // region was hit.
            handler(on_region ? x : -1);
            break;
        case DlgClickForm::AnyRegion:
            if (on_region && (!left_only || button == 1))
                handler(x);
            break;
        case DlgClickForm::Region:
            // A click beside all regions carries pixel coordinates: x may then equal any
            // region id, so only y = −1 marks a region.
            if (on_region && x == region && (!left_only || button == 1))
                handler(x);
            break;
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Profile pickers

DlgProfilePicker& DlgParamBase::AddProfilePicker(int picture_id, ProfileRecord& record, int mode)
{
    auto picker = std::make_unique<DlgProfilePicker>();
    picker->m_picture = picture_id;
    picker->m_record = &record;
    picker->m_mode = mode;
    // The click is bound only for the first picker on a picture. A later picker replaces the first
    // without adding a second handler.
    const bool bound = m_pickers.count(picture_id) != 0;
    DlgProfilePicker& p = *(m_pickers[picture_id] = std::move(picker));
    if (!bound)
        BindPictureClick(picture_id, DlgClickForm::WholePicture, [this, picture_id](int) { PickProfile(picture_id); });
    return p;
}

DlgProfilePicker* DlgParamBase::Picker(int picture_id)
{
    const auto it = m_pickers.find(picture_id);
    return it == m_pickers.end() ? nullptr : it->second.get();
}

void DlgParamBase::DrawPicker(int picture_id)
{
    const auto it = m_pickers.find(picture_id);
    if (it != m_pickers.end() && it->second->m_draw)
        it->second->m_draw(Plotbadge(picture_id), *it->second->m_record);
}

bool DlgParamBase::BrowseProfile(DlgProfileBrowserRun& run)
{
    DlgProfileBrowser* browser = DlgGetProfileBrowser();
    // This returns false when no browser exists, when the dialog is closing, or when the browse
    // does not end with OK.
    return browser && !IsClosing() && browser->Run(run) == KC_IDOK;
}

void DlgParamBase::PickProfile(int picture_id)
{
    const auto it = m_pickers.find(picture_id);
    if (it == m_pickers.end())
        return;
    DlgProfilePicker& p = *it->second;
    DlgProfileBrowserRun run;
    run.m_mode = p.m_mode;
    run.m_sub_kind = p.m_sub_kind;
    run.m_sheet_only = p.m_sheet_only;
    run.m_profile = *p.m_record;
    if (!BrowseProfile(run))
        return;
    if (p.m_accept) {
        // A non-empty string from the accept check is shown to the user, and the record stays
        // unchanged.
        const std::u16string refusal = p.m_accept(run.m_profile);
        if (!refusal.empty()) {
            KCNotifyUser(refusal, u"", KC_MB_OK);
            return;
        }
    }
    *p.m_record = run.m_profile;
    // After a profile is taken, the picture is redrawn, and then the change callback runs.
    DrawPicker(picture_id);
    if (p.m_changed)
        p.m_changed();
}
