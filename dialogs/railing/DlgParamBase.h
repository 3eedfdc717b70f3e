#pragma once
// The frame under every parameter dialog of the stair, spiral stair and railing dialogs (and
// the profile browser and editor). A concrete dialog derives from DlgParamBase and gives:
//
//   - its template rows (KCDlgItem, platform/ui/KCDialog.h) and the family it belongs to
//     (DlgFamily::Stair reads at most 63 characters of a field, DlgFamily::Railing 253);
//   - public value members, which its opener writes before DoModal and reads after KC_IDOK
//     (lengths in millimetres, angles in degrees, options as ints, ProfileRecords);
//   - in its constructor: the numeric fields (AddLengthField / AddAngleField with limits, and
//     where its description says so a fixed reset value, a read limit, its own message,
//     a check while closing or an acceptance hook), the help button (SetHelp), a rejection
//     flag (SetRejectionFlag), the click handlers (BindClick, BindPictureClick) and the profile
//     pickers (AddProfilePicker);
//   - an OnInitDialog override that first calls DlgParamBase::OnInitDialog (which reads the
//     correction factors afresh, binds a CPlotbadge to every picture control and sets the
//     standard texts "OK", "Abbrechen", "Hilfe"), then sets caption and texts
//     (SetCaption / SetItemText), the default button where its description names one
//     (SetDefaultButton(KC_IDOK)), places controls (PlaceControl, PlacePicture), binds and draws
//     its pictures (ACSymbol on Plotbadge(id)), shows states and values (SetCheck, ShowFields),
//     creates tooltips (SetToolTip), and returns false when it set the focus itself (FocusItem).
//
// Fields. A length field shows its member in the current unit ("%.1f mm", or "%.2f \"" in inch
// mode); an angle field "%.3f°". When a field loses the focus (while the dialog is shown and
// not closing) its text is read and parsed with its limits and reset value; the rewritten text
// goes back into the field; an accepted value is stored in the member and the acceptance hook
// runs; a rejected one keeps the member, sets the rejection flag, and the range message
// ("Das Maß muss hier zwischen %s und %s liegen." with the limits in the current unit, or
// "Das Maß muss hier zwischen %.3f° und %.3f° liegen.") is shown once the focus event has
// returned; then the field gets the focus back with its text selected.
//
// OK. Every way to OK (the button, Enter) checks the focused field first. A rejected entry is
// reported and the dialog still ends with KC_IDOK and the member's previous value, unless the
// dialog keeps a rejection flag: then the flag is cleared and the dialog stays open. A dialog
// with further OK behaviour overrides OnOK: `if (ConsumeRejection()) return; ...;
// EndDialog(KC_IDOK);`. Cancel, Escape and the close box end with KC_IDCANCEL without any check
// (except a field marked CheckWhileClosing).
//
// Pictures. Picture rows are graphic info controls created by class id at their place; their
// size is never scaled. A picture's clicks come in three forms (BindPictureClick): the whole
// picture (every click), any region (clicks on a hot region), a given region; a click beside
// all regions gives pixel coordinates and never reaches the region forms. DefineClickRegion
// makes the whole picture one region. A profile picker runs the profile browser on a click.

#include "dialogs/railing/DlgServices.h"
#include "dialogs/stair/pictures/CPlotbadge.h"
#include "model/ProfileRecord.h"
#include "platform/ui/KCDialog.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

enum class DlgFamily {
    Stair,    // the stair dialogs: fields read up to 63 characters
    Railing,  // the spiral stair, railing and profile dialogs: up to 253 characters
};

enum class DlgFieldKind { Length, Angle };

// The range message of the fields whose limits are told as plain millimetre numbers ("%.1f"),
// whatever the unit shown (the last step and exit construction dialogs and those after them).
inline constexpr char16_t DLG_VALUE_RANGE_MM_MESSAGE[] = u"Der Wert muss zwischen %s und %s mm liegen.";

// One numeric field, set up by chained calls.
class DlgField {
public:
    DlgField& Limits(double minimum, double maximum)
    {
        m_min = minimum;
        m_max = maximum;
        return *this;
    }
    // A fixed reset value, shown when an entry is rejected (default: the member's value).
    DlgField& ResetTo(double value)
    {
        m_fixed_reset = true;
        m_reset = value;
        return *this;
    }
    // The most characters of the field's text that are read.
    DlgField& ReadLimit(int characters)
    {
        m_read_limit = characters;
        return *this;
    }
    // A message of the dialog's own: a format with two %s (the limits of a length in the
    // current unit) or two %.3f (the limits of an angle).
    DlgField& Message(std::u16string format)
    {
        m_message = std::move(format);
        return *this;
    }
    // A message whose two %s take the limits as plain millimetre numbers ("%.1f").
    DlgField& MillimetreMessage(std::u16string format)
    {
        m_message = std::move(format);
        m_limits_in_mm = true;
        return *this;
    }
    // The field is checked only while `active` holds (a field of a state the dialog is not in).
    DlgField& When(std::function<bool()> active)
    {
        m_active = std::move(active);
        return *this;
    }
    // A length field that reads and shows millimetres whatever the unit ("%.1f mm"; a typed
    // unit counts), its range message too.
    DlgField& Millimetres()
    {
        m_millimetres = true;
        return *this;
    }
    // The field is checked also when the dialog is cancelled while it has the focus.
    DlgField& CheckWhileClosing()
    {
        m_while_closing = true;
        return *this;
    }
    // Runs after an accepted value was stored (dependent fields, pictures).
    DlgField& OnAccepted(std::function<void(double)> hook)
    {
        m_accepted = std::move(hook);
        return *this;
    }
    // The field shows `text` in a format of its own that rounds the member: while the field
    // still shows exactly that text, a focus loss checks nothing and the member keeps its exact
    // value; once the text was changed, the field is read as typed.
    DlgField& KeepWhileShowing(std::u16string text)
    {
        m_keep = true;
        m_keep_text = std::move(text);
        return *this;
    }

    int Id() const { return m_id; }
    DlgFieldKind Kind() const { return m_kind; }
    double Minimum() const { return m_min; }
    double Maximum() const { return m_max; }

private:
    friend class DlgParamBase;
    int m_id = 0;
    DlgFieldKind m_kind = DlgFieldKind::Length;
    double* m_member = nullptr;
    double m_min = 0.0;
    double m_max = 0.0;
    bool m_fixed_reset = false;
    double m_reset = 0.0;
    int m_read_limit = 63;
    std::u16string m_message;
    bool m_limits_in_mm = false;
    bool m_millimetres = false;
    std::function<bool()> m_active;
    bool m_while_closing = false;
    std::function<void(double)> m_accepted;
    bool m_keep = false;
    std::u16string m_keep_text;
};

enum class DlgClickForm {
    WholePicture,  // every click on the picture
    AnyRegion,     // a click on any hot region (y = −1)
    Region,        // a click on the given region
};

// A picture that shows a profile and opens the profile browser when clicked.
class DlgProfilePicker {
public:
    DlgProfilePicker& SubKind(int value)
    {
        m_sub_kind = value;
        return *this;
    }
    DlgProfilePicker& SheetOnly(int value)
    {
        m_sheet_only = value;
        return *this;
    }
    // Checks a section chosen in the browser: an empty answer accepts it, a text rejects it
    // with that message (the picker keeps its record).
    DlgProfilePicker& Accept(std::function<std::u16string(const ProfileRecord&)> check)
    {
        m_accept = std::move(check);
        return *this;
    }
    // Draws the picker's picture of its record.
    DlgProfilePicker& Draw(std::function<void(CPlotbadge&, const ProfileRecord&)> draw)
    {
        m_draw = std::move(draw);
        return *this;
    }
    // Runs after a new section was taken (pictures that depend on it).
    DlgProfilePicker& OnChanged(std::function<void()> changed)
    {
        m_changed = std::move(changed);
        return *this;
    }

private:
    friend class DlgParamBase;
    int m_picture = 0;
    ProfileRecord* m_record = nullptr;
    int m_mode = 0;
    int m_sub_kind = 0;
    int m_sheet_only = 0;
    std::function<std::u16string(const ProfileRecord&)> m_accept;
    std::function<void(CPlotbadge&, const ProfileRecord&)> m_draw;
    std::function<void()> m_changed;
};

class DlgParamBase : public KCDialog, public CPlotbadgeParent {
public:
    DlgParamBase(DlgFamily family, std::u16string_view caption, int width_du, int height_du,
                 std::span<const KCDlgItem> items);
    ~DlgParamBase() override;

    // ---- Placement by the correction factors read at initialisation (design numbers are
    // client pixels at factor 1000)
    const DlgFactors& Factors() const { return m_factors; }
    // x, y by DlgTxtMv; width, height by DlgTxtScl.
    void PlaceControl(int id, int x, int y, int width, int height);
    // x, y by DlgPbdMv; the size stays as given.
    void PlacePicture(int id, int x, int y, int width = 64, int height = 64);

    // ---- Numeric fields
    DlgField& AddLengthField(int id, double& member, double minimum, double maximum);
    DlgField& AddAngleField(int id, double& member, double minimum, double maximum);
    DlgField* Field(int id);
    // Shows the member in the field's format (and enables the field).
    void ShowField(int id);
    void ShowFields();
    // A field that does not apply: empty and disabled.
    void ShowFieldNotApplicable(int id);
    // The check a focus loss runs: 0 accepted; −1 below, 1 above the limits (reported). A
    // disabled field, or one whose When() does not hold, is not checked (0).
    int CheckField(int id);
    // The text a field shows for a value: a length in the current unit, or "%.3f°".
    static std::u16string FormatField(DlgFieldKind kind, double value);
    // The text field `id` shows for a value (in millimetres where the field says so).
    std::u16string FieldText(int id, double value);
    // The range message of a field.
    std::u16string RangeMessage(const DlgField& field) const;
    // The dialog's rejection flag: set by every rejected entry; OK clears it and stays open.
    void SetRejectionFlag(int* flag) { m_rejection_flag = flag; }

    // ---- Help
    void SetHelp(int button_id, int context_id) { SetHelpButton(button_id, context_id); }

    // ---- Pictures
    // The wrapper of a picture control (unbound when the control could not be created; an
    // unknown id gives an unbound wrapper too).
    CPlotbadge& Plotbadge(int id);
    // The whole picture as hot region `region_id`: (0, 0) to (width − 1, height − 1).
    void DefineClickRegion(int picture_id, int region_id = 0);
    // `handler` gets the region id (−1 for a click beside all regions, whole-picture form only).
    // With `left_only` the region forms react to the left button only.
    void BindPictureClick(int picture_id, DlgClickForm form, std::function<void(int region)> handler,
                          int region = 0, bool left_only = false);
    // CPlotbadgeParent: creates a picture control in this dialog.
    KCDispatch* CreateControl(const KCClassId& clsid, std::u16string_view window_name, long style,
                              const KCRect& rect, int id) override;

    // ---- Profile pickers
    // A click on the picture runs the browser with `mode` (sub-kind and sheet-only 0 unless
    // set) and the record; on KC_IDOK the acceptance check runs, then the record is taken, the
    // picture redrawn and OnChanged called; on cancel nothing changes.
    // Adding a picker again for the same picture replaces it.
    DlgProfilePicker& AddProfilePicker(int picture_id, ProfileRecord& record, int mode);
    DlgProfilePicker* Picker(int picture_id);
    // What a click on the picker does (also for a button beside it).
    void PickProfile(int picture_id);
    // Runs the profile browser on `run` (not while the dialog closes); true when it answered
    // KC_IDOK with the chosen section in `run.m_profile`.
    bool BrowseProfile(DlgProfileBrowserRun& run);
    // Draws a picker's picture of its current record.
    void DrawPicker(int picture_id);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    // Clears a set rejection flag; true when it was set (the dialog then stays open).
    bool ConsumeRejection();
    bool ChecksWhileClosing(int id) const override;

private:
    DlgField& AddField(int id, double& member, double minimum, double maximum, DlgFieldKind kind);

    DlgFamily m_family;
    DlgFactors m_factors;
    std::map<int, std::unique_ptr<DlgField>> m_fields;
    std::map<int, std::unique_ptr<DlgProfilePicker>> m_pickers;
    std::map<int, std::unique_ptr<CPlotbadge>> m_plotbadges;
    int* m_rejection_flag = nullptr;
};
