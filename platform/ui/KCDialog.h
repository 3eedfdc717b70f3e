#pragma once
// Base of the program's dialogs: a modal wx dialog whose controls come from a template table,
// reached by control id, with the program's look (Liberation Sans 8 pt for "MS Shell Dlg",
// the dialog colour RGB(231, 241, 254), white fields) and its closing rules.
//
// Template rows: id, kind, text, x, y, width, height in dialog units, styles. Dialog units turn
// into pixels by fixed factors, x · 6 / 4 and y · 13 / 8, rounded (the program places some
// controls in pixels and others by template, so the units must not follow the font). A row
// with KC_DS_PIXELS is placed in client pixels instead. The theme's minimum sizes are
// overridden: a control is exactly as large as its row says.
//
// Use: derive, pass the rows to the constructor, override OnInitDialog (texts, states, moves,
// handlers), OnOK and OnCancel where needed, and run DoModal, which answers KC_IDOK or
// KC_IDCANCEL. Control ids 1 and 2 are OK and Cancel.
//
// Closing:
//   - OK (a click on button 1, Enter when button 1 is the default, PressButton(1)) first runs the
//     focus-loss handlers of the item that has the focus, as if the focus had left it, then shows
//     the messages they reported (ReportLater), then calls OnOK.
//   - Cancel (button 2), Escape and the close box mark the dialog closing first, so no focus-loss
//     handler runs and no pending message is shown (except for an item marked
//     SetCheckWhileClosing that has the focus: its handlers run and report before), then call
//     OnCancel.
//   - Enter presses the focused push button, else the default button (KC_DS_DEFAULT or
//     SetDefaultButton; button 1 when none is set); in a multi-line field it starts a new line.
// Focus-loss handlers run only while the dialog is shown and not closing. They must not open a
// message box or move the focus themselves (GTK misbehaves inside a focus-out): they report
// through ReportLater, and the message comes after the focus event has returned, followed by
// the focus going back to the item with its text selected.
//
// Radio buttons: a radio with KC_DS_GROUP (or the first radio) starts a group, the radios after
// it join it. A group may have none checked (GetRadioGroup −1). Automatic radios and check boxes
// (KC_DS_AUTO) change when clicked; plain ones show, after every click, the state the program
// set (the click handler sets it with SetCheck / SetRadioGroup).

#include "foundation/core/KCNotifier.h"
#include "platform/KCClassId.h"

#include <wx/dialog.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class KCControlHost;
class wxBitmap;
class wxDC;

enum class KCDlgKind {
    Label,          // static text
    Edit,           // field
    Button,         // push button
    CheckBox,
    Radio,
    GroupBox,
    Picture,        // a graphic info control, created by the dialog's picture class id
    StaticPicture,  // a static picture (bitmap) that reports clicks
    Progress,       // progress bar
    ListView,       // a report list (wxListCtrl): columns, single selection of whole rows
    RichText,       // read-only formatted text (wxRichTextCtrl), multi-line, scrolling
};

enum KCDlgStyle : unsigned {
    KC_DS_DEFAULT = 0x0001,    // push button: the default button
    KC_DS_AUTO = 0x0002,       // check box, radio: changes its own state when clicked
    KC_DS_GROUP = 0x0004,      // radio: starts a group
    KC_DS_RIGHT = 0x0008,      // field, label: right-aligned text
    KC_DS_CENTER = 0x0010,     // label: centred text
    KC_DS_MULTILINE = 0x0020,  // field: several lines; check box, radio: the text breaks its lines
    KC_DS_READONLY = 0x0040,   // field
    KC_DS_HIDDEN = 0x0080,
    KC_DS_DISABLED = 0x0100,
    KC_DS_PIXELS = 0x0200,     // x, y, width, height are client pixels
    KC_DS_NOTIFY = 0x0400,     // label: reports clicks (drawn by the dialog, not a GTK label)
    KC_DS_NOHEADER = 0x0800,   // list: no column headers
};

struct KCDlgItem {
    int id;
    KCDlgKind kind;
    const char16_t* text;  // placeholder; texts are set in code
    int x, y, width, height;
    unsigned style = 0;
    int limit = 0;  // field: most characters that can be typed (0: no limit)
};

// The format of a piece of rich text: colour 0xRRGGBB and the three font attributes.
struct KCTextFormat {
    std::uint32_t rgb = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// Dialog units to pixels (rounded half away from zero).
int KCDlgUnitsX(int du);
int KCDlgUnitsY(int du);

// The dialog colour (red 231, green 241, blue 254) and the face of the dialog font.
inline constexpr unsigned char KC_DIALOG_RGB[3] = {231, 241, 254};
inline constexpr const char* KC_DIALOG_FONT_FACE = "Liberation Sans";
inline constexpr int KC_DIALOG_FONT_POINTS = 8;

class KCDialog : public wxDialog {
public:
    // Caption and size in dialog units; the rows are copied.
    KCDialog(std::u16string_view caption, int width_du, int height_du, std::span<const KCDlgItem> items);
    ~KCDialog() override;

    // Creates the window (once), runs OnInitDialog and the dialog modally; KC_IDOK, KC_IDCANCEL
    // or the code given to EndDialog. A dialog ended inside OnInitDialog is not shown.
    int DoModal(wxWindow* parent = nullptr);
    // Creates the window and its controls and runs OnInitDialog, without showing it.
    bool CreateDialog(wxWindow* parent = nullptr);
    // The code the dialog ended with (0 while it runs).
    int GetResult() const { return m_result; }

    // ---- Controls by id (unknown ids are ignored, reads answer empty / 0)
    wxWindow* GetItem(int id) const;
    bool HasItem(int id) const { return GetItem(id) != nullptr; }
    void SetCaption(std::u16string_view text);
    // A Windows line break "\r\n" in the text of a label, button, box or radio is a line
    // break (read back as "\n").
    void SetItemText(int id, std::u16string_view text);
    std::u16string GetItemText(int id) const;
    // Rich text: appends the text at the end in the format given, without undo. A Windows line
    // break "\r\n" (or a lone "\r") is one line break. SetItemText replaces the whole text
    // with plain black text; GetItemText reads it with "\n" line breaks.
    void AppendRichText(int id, std::u16string_view text, const KCTextFormat& format);
    // Check box or radio: 1 checked, 0 not.
    void SetCheck(int id, int state);
    int GetCheck(int id) const;
    // The group of radio `member_id`: the index of the checked radio (0 for the group's first),
    // −1 for none.
    void SetRadioGroup(int member_id, int index);
    int GetRadioGroup(int member_id) const;
    void ShowItem(int id, bool show);
    void EnableItem(int id, bool enable);
    void SetReadOnly(int id, bool read_only);
    // Client pixels.
    void MoveItem(int id, int x, int y, int width, int height);
    wxRect GetItemRect(int id) const;
    // Gives the item the focus; a field's whole text is selected and the caret shown.
    void FocusItem(int id, bool select_all = true);
    // The item that has the focus (0 for none of them).
    int GetFocusItem() const { return m_focus_id; }
    void SetToolTip(int id, std::u16string_view text);
    std::u16string GetToolTip(int id) const;
    // The default button, pressed by Enter (button 1 when none is set).
    void SetDefaultButton(int id);
    int GetDefaultButton() const { return m_default_id; }
    int GetHelpButton() const { return m_help_id; }
    // A help button: its click shows the help topic of `context_id` (KCShowHelpTopic); it takes
    // no focus when clicked. May be set before the window exists.
    void SetHelpButton(int id, int context_id);
    // Progress bar: its range (0: an empty bar) and its position, drawn at once (also while the
    // event loop does not run).
    void SetProgressRange(int id, int range);
    void SetProgressPos(int id, int pos);
    int GetProgressRange(int id) const;
    int GetProgressPos(int id) const;
    // The bitmap of a static picture.
    void SetItemBitmap(int id, const wxBitmap& bitmap);
    // The window of a picture row (null for other ids).
    KCControlHost* GetPictureHost(int id) const;

    // ---- Events by id (several handlers of one id run in the order they were bound)
    using Handler = std::function<void()>;
    // button, shift state, x, y of the control's mouse events
    using MouseHandler = std::function<void(int button, int shift, int x, int y)>;
    void BindClick(int id, Handler handler);
    void BindKillFocus(int id, Handler handler);
    // The focus-loss handlers of `id` run also on the cancel paths when `id` has the focus.
    void SetCheckWhileClosing(int id, bool on);
    // Typing in a field (not texts set by the program).
    void BindChange(int id, Handler handler);
    void BindPictureMouseUp(int id, MouseHandler handler);
    void BindPictureMouseMove(int id, MouseHandler handler);

    // ---- What the user's keys and clicks do (also for tests, which drive them)
    void PressButton(int id);
    void PressEnter();
    void PressEscape();
    void PressCloseBox();
    bool IsClosing() const { return m_closing; }
    void EndDialog(int code);

    // A message of a check of item `id`, shown after the current event has returned (or at once
    // when OK or a closing check needs it); then the item gets the focus, its text selected.
    void ReportLater(int id, std::u16string text);
    // Shows the reported messages now (one message box each).
    void FlushReports();

protected:
    // After the controls exist: texts, states, moves, handlers. true: the first control that
    // takes the focus gets it; false: the dialog has set the focus itself.
    virtual bool OnInitDialog() { return true; }
    // The OK path's last step (after the focused item was checked); ends with KC_IDOK.
    virtual void OnOK() { EndDialog(KC_IDOK); }
    // The cancel path's last step; ends with KC_IDCANCEL.
    virtual void OnCancel() { EndDialog(KC_IDCANCEL); }
    // The class id that picture rows are created with (set before CreateDialog).
    void SetPictureClass(const KCClassId& clsid) { m_picture_class = clsid; }
    // The frame's wx style (set before CreateDialog); caption, system menu and close box by
    // default.
    void SetFrameStyle(long style) { m_frame_style = style; }
    // Whether the focus-loss handlers of `id` run on the cancel paths (SetCheckWhileClosing).
    virtual bool ChecksWhileClosing(int id) const { return m_while_closing.count(id) != 0; }
    // Creates a picture control by class id at client pixels (also for pictures made in code);
    // its window stays as an empty frame when the control cannot be created, and the first such
    // failure of the dialog is told to the user (naming the class id).
    KCControlHost* CreatePicture(int id, const KCClassId& clsid, const wxRect& rect);

private:
    struct Item;
    struct RadioGroup;
    struct Report {
        int id;
        std::u16string text;
    };

    Item* Find(int id) const;
    void CreateItem(const KCDlgItem& row);
    void ApplyStyle();
    void ApplyEditColours(Item& item);
    void RunClick(int id);
    void RunKillFocus(int id);
    void RestorePlainState(Item& item);
    void ApplyGroup(RadioGroup& group, int index);
    void OkPath();
    void CancelPath();
    void OnCharHook(wxKeyEvent& e);

    std::u16string m_caption;
    int m_width_du;
    int m_height_du;
    std::vector<KCDlgItem> m_rows;
    std::map<int, std::unique_ptr<Item>> m_items;
    std::vector<std::unique_ptr<RadioGroup>> m_groups;
    std::map<int, std::vector<Handler>> m_click;
    std::map<int, std::vector<Handler>> m_kill_focus;
    std::set<int> m_while_closing;
    std::map<int, std::vector<Handler>> m_change;
    std::map<int, std::vector<MouseHandler>> m_mouse_up;
    std::map<int, std::vector<MouseHandler>> m_mouse_move;
    std::vector<Report> m_reports;
    KCClassId m_picture_class;
    bool m_created = false;
    bool m_closing = false;
    bool m_ended = false;
    bool m_reporting = false;
    bool m_flush_posted = false;
    bool m_picture_failure_told = false;
    int m_result = 0;
    int m_focus_id = 0;
    int m_default_id = 0;
    int m_help_id = 0;
    int m_help_context = 0;
    long m_frame_style = 0;
};

// The lines a text breaks into at `width` pixels in the font of `dc`: at blanks, and inside a
// word only where the word alone is wider (as static texts wrap). Line ends in the text are
// kept.
std::vector<wxString> KCWrapText(const wxDC& dc, const wxString& text, int width);
