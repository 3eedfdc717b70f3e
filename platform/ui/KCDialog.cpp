/*
 * Builds a dialog on GTK from a template of rows. Each row is measured in dialog units, or in
 * pixels when it has KC_DS_PIXELS. CreateDialog makes the window, installs the shared CSS look,
 * creates every item in template order into m_items (keyed by id), binds the dialog keys and the
 * close box, and focuses the first item that can take focus. Program handlers are kept per id in
 * maps (click, change, kill focus, picture mouse), each run over a copy of its list. Buttons,
 * Enter, Escape and the close box all go through OkPath or CancelPath, which check the focused
 * field and flush queued reports before OnOK or OnCancel. m_closing and m_reporting keep
 * focus-loss checks from running while the dialog closes or shows a message.
 */
#include "platform/ui/KCDialog.h"
#include "platform/ui/KCWxText.h"

#include "foundation/core/KCText.h"
#include "platform/ui/KCControlHost.h"
#include "platform/ui/KCHelp.h"

#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------------------------
// Units, texts, look

int KCDlgUnitsX(int du)
{
    // Horizontal dialog units to pixels at 6/4, rounded half away from zero: 10 du gives 15 px,
    // and 3 du gives 4.5, which rounds to 5.
    return static_cast<int>(std::lround(du * 6.0 / 4.0));
}

int KCDlgUnitsY(int du)
{
    // Vertical dialog units to pixels at 13/8: 8 du gives 13 px, and 5 du gives 8.125, which
    // rounds to 8.
    return static_cast<int>(std::lround(du * 13.0 / 8.0));
}

namespace {

wxString Wx(std::u16string_view s)
{
    return KCWx(s);
}

std::u16string U16(const wxString& s)
{
    return KCFromWx(s);
}

// The text of a control that shows it as a label: a Windows line break "\r\n" is the
// toolkit's "\n".
wxString LabelText(std::u16string_view s)
{
    // Only the pair is replaced; a lone "\r" stays in the label as it is, unlike in RichTextLines.
    wxString w = Wx(s);
    w.Replace(wxT("\r\n"), wxT("\n"));
    return w;
}

// Lets the label inside a check box or radio break its lines at the control's width.
void WrapButtonLabel(wxWindow* w)
{
    // A GTK check or radio button is a bin whose single child is the label; anything else is left
    // alone. A max width of one character keeps the label's natural width small, so it wraps at
    // the width it is given instead of asking for the width of its whole text.
    GtkWidget* g = GTK_WIDGET(w->GetHandle());
    if (!g || !GTK_IS_BIN(g))
        return;
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(g));
    if (child && GTK_IS_LABEL(child)) {
        gtk_label_set_line_wrap(GTK_LABEL(child), TRUE);
        gtk_label_set_line_wrap_mode(GTK_LABEL(child), PANGO_WRAP_WORD);
        gtk_label_set_max_width_chars(GTK_LABEL(child), 1);
    }
}

const wxColour& DialogColour()
{
    // Built once, on first call, and handed out by reference.
    static const wxColour c(KC_DIALOG_RGB[0], KC_DIALOG_RGB[1], KC_DIALOG_RGB[2]);
    return c;
}

wxFont DialogFont()
{
    return wxFont(wxFontInfo(KC_DIALOG_FONT_POINTS).FaceName(KC_DIALOG_FONT_FACE));
}

// The look of every dialog built on the base, for the widgets below a window of the class
// "kc-dlg": the theme's minimum sizes and paddings give way to the template's sizes, push
// buttons are flat in the dialog colour. Field colours are set per field (they follow its
// state).
constexpr const char* kDialogCss = R"css(
.kc-dlg { background-color: #E7F1FE; }
.kc-dlg label { padding: 0; margin: 0; color: #000000; }
.kc-dlg label:disabled { color: #838383; }
.kc-dlg entry { min-height: 0; min-width: 0; margin: 0; padding: 0 2px; border: 1px solid #7A7A7A;
                border-radius: 0; box-shadow: none; }
.kc-dlg scrolledwindow { border: 1px solid #7A7A7A; }
.kc-dlg textview text { color: #000000; }
.kc-dlg button { min-height: 0; min-width: 0; margin: 0; padding: 0 2px; border: 1px solid #ADADAD;
                 border-radius: 0; box-shadow: none; text-shadow: none; -gtk-icon-shadow: none;
                 background-image: none; background-color: #E7F1FE; color: #000000; }
.kc-dlg button:hover { background-color: #E5F1FB; border-color: #0078D7; }
.kc-dlg button:active, .kc-dlg button:checked { background-color: #CCE4F7; border-color: #005499; }
.kc-dlg button.default { border: 1px solid #0078D7; box-shadow: inset 0 0 0 1px #0078D7; }
.kc-dlg button:disabled { color: #838383; background-color: #E7F1FE; border-color: #BFBFBF; }
.kc-dlg button label { padding: 0; margin: 0; }
.kc-dlg checkbutton, .kc-dlg radiobutton { min-height: 0; padding: 0; margin: 0; }
.kc-dlg checkbutton label, .kc-dlg radiobutton label { padding: 0; margin: 0; }
.kc-dlg check, .kc-dlg radio { min-width: 13px; min-height: 13px; margin: 0 4px 0 0; padding: 0; }
.kc-dlg frame > border { border: 1px solid #D5DFE5; border-radius: 0; }
.kc-dlg frame > label { padding: 0 2px; }
)css";

void InstallDialogCss()
{
    // Runs once per process; every later dialog relies on the provider already being on the
    // default screen.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // The provider is added for the whole screen at application priority, so it reaches every
    // widget under a "kc-dlg" window. The screen holds its own reference, so the local one is
    // dropped right away.
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, kDialogCss, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
}

// A bitmap that reports clicks (an icon frame of a dialog).
class KCStaticPicture : public wxWindow {
public:
    // Paints the parent's background itself (paint style, no erase), then centres the bitmap. In a
    // 32x32 client a 16x16 bitmap lands at (8,8); a bitmap larger than the client gets negative
    // offsets and is cut evenly on both sides.
    KCStaticPicture(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
        : wxWindow(parent, id, pos, size, wxBORDER_NONE)
    {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
            dc.Clear();
            if (m_bitmap.IsOk()) {
                const wxSize s = GetClientSize();
                dc.DrawBitmap(m_bitmap, (s.x - m_bitmap.GetWidth()) / 2, (s.y - m_bitmap.GetHeight()) / 2, true);
            }
        });
    }
    void SetBitmap(const wxBitmap& b)
    {
        m_bitmap = b;
        Refresh();
    }

private:
    wxBitmap m_bitmap;
};

// A static text that reports clicks: a window of its own (a GTK label has none and takes no
// clicks) that draws its label wrapped at its width, as a static text does.
class KCClickText : public wxWindow {
public:
    // Each line from KCWrapText is drawn one below the other, stepped by its text height. An empty
    // line is measured as " " so that it still takes a line's height, but it counts as zero width.
    // At width 100, a 40-pixel line goes to x 60 when right aligned and x 30 when centred.
    KCClickText(wxWindow* parent, int id, const wxString& label, const wxPoint& pos, const wxSize& size, int align)
        : wxWindow(parent, id, pos, size, wxBORDER_NONE), m_label(label), m_align(align)
    {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            dc.SetBackground(wxBrush(GetBackgroundColour()));
            dc.Clear();
            dc.SetFont(GetFont());
            // The grey is fixed here because this window paints its own text and does not take the
            // theme's disabled colour.
            dc.SetTextForeground(IsThisEnabled() ? GetForegroundColour() : wxColour(0x6D, 0x6D, 0x6D));
            const int width = GetClientSize().x;
            int y = 0;
            for (const wxString& line : KCWrapText(dc, m_label, width)) {
                wxCoord w = 0;
                wxCoord h = 0;
                dc.GetTextExtent(line.empty() ? wxString(" ") : line, &w, &h);
                if (line.empty())
                    w = 0;
                const int x = m_align == wxALIGN_RIGHT ? width - w : m_align == wxALIGN_CENTRE_HORIZONTAL ? (width - w) / 2 : 0;
                dc.DrawText(line, x, y);
                y += h;
            }
        });
    }
    void SetLabel(const wxString& label) override
    {
        m_label = label;
        Refresh();
    }
    wxString GetLabel() const override { return m_label; }
    // Returning false keeps the text out of keyboard focus and tab order, like the static text it
    // stands in for.
    bool AcceptsFocus() const override { return false; }

private:
    wxString m_label;
    int m_align;
};

bool TakesFocus(KCDlgKind k)
{
    // CreateDialog uses this to pick the first row to focus: labels, group boxes, pictures and
    // progress bars are skipped.
    return k == KCDlgKind::Edit || k == KCDlgKind::Button || k == KCDlgKind::CheckBox || k == KCDlgKind::Radio ||
           k == KCDlgKind::ListView || k == KCDlgKind::RichText;
}

// A rich text's line breaks: "\r\n" and a lone "\r" are one paragraph break each.
wxString RichTextLines(std::u16string_view s)
{
    // The pair is replaced before lone "\r"; in the other order "\r\n" would become two breaks.
    wxString w = Wx(s);
    w.Replace(wxT("\r\n"), wxT("\n"));
    w.Replace(wxT("\r"), wxT("\n"));
    return w;
}

}  // namespace

std::vector<wxString> KCWrapText(const wxDC& dc, const wxString& text, int width)
{
    // Greedy wrapping. Each "\n" paragraph is cut at spaces into words, and the '\0' escape
    // argument turns escaping off. Every paragraph gives at least one line, so an empty paragraph
    // yields an empty line.
    std::vector<wxString> lines;
    const auto fits = [&](const wxString& s) { return dc.GetTextExtent(s).x <= width; };
    for (const wxString& paragraph : wxSplit(text, '\n', '\0')) {
        wxString line;
        for (const wxString& word : wxSplit(paragraph, ' ', '\0')) {
            const wxString joined = line.empty() ? word : line + ' ' + word;
            if (fits(joined)) {
                line = joined;
                continue;
            }
            if (!line.empty())
                lines.push_back(line);
            line = word;
            // a word wider than the line is broken where it must be
            while (line.length() > 1 && !fits(line)) {
                std::size_t n = line.length() - 1;
                while (n > 1 && !fits(line.Left(n)))
                    --n;
                lines.push_back(line.Left(n));
                line = line.Mid(n);
            }
        }
        // The unfinished line is kept even when empty, so the paragraph break stays visible.
        lines.push_back(line);
    }
    return lines;
}

// ---------------------------------------------------------------------------------------------
// Items

struct KCDialog::Item {
    // The template row, copied, so that later calls still know the kind, style and position of the
    // item.
    KCDlgItem row;
    // Not owned: the dialog is the parent window and destroys it.
    wxWindow* window = nullptr;
    int checked = 0;              // plain check box: the state the program set
    RadioGroup* group = nullptr;  // radio
    int group_index = -1;
    // Edit fields and rich texts only; ApplyEditColours greys a field that has it set.
    bool read_only = false;
};

// One per run of radio rows: a run starts at the first radio or at a radio with KC_DS_GROUP.
// Members are ids in template order, and a member's group_index is its place in this list.
struct KCDialog::RadioGroup {
    std::vector<int> members;
    wxRadioButton* none = nullptr;  // hidden: checked when no member is (GTK cannot uncheck a radio)
    // Taken from the group's first member only. A plain group shows state, not what the user
    // clicked.
    bool automatic = true;
    int state = -1;                 // plain group: the index the program set
};

// Only the rows are copied here; no window or item exists until CreateDialog.
KCDialog::KCDialog(std::u16string_view caption, int width_du, int height_du, std::span<const KCDlgItem> items)
    : m_caption(caption), m_width_du(width_du), m_height_du(height_du), m_rows(items.begin(), items.end())
{
}

KCDialog::~KCDialog()
{
    // The controls go while the handlers' data still lives: a focus loss on the way checks
    // nothing.
    m_closing = true;
    // Windows are destroyed here, while the handler maps still exist. The base destructor would
    // otherwise destroy them only after this class's members are gone.
    m_reports.clear();
    DestroyChildren();
}

KCDialog::Item* KCDialog::Find(int id) const
{
    const auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : it->second.get();
}

wxWindow* KCDialog::GetItem(int id) const
{
    const Item* item = Find(id);
    return item ? item->window : nullptr;
}

bool KCDialog::CreateDialog(wxWindow* parent)
{
    // A second call does nothing, so DoModal can follow an explicit CreateDialog.
    if (m_created)
        return true;
    if (!parent)
        parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (!wxDialog::Create(parent, wxID_ANY, Wx(m_caption), wxDefaultPosition, wxDefaultSize,
                          m_frame_style ? m_frame_style : wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX))
        return false;
    m_created = true;
    // wx's own Escape handling is turned off; OnCharHook sends Escape to PressEscape instead, so a
    // cancel always passes through CancelPath.
    SetEscapeId(wxID_NONE);
    InstallDialogCss();
    ApplyStyle();
    SetClientSize(KCDlgUnitsX(m_width_du), KCDlgUnitsY(m_height_du));
    // Template order matters: radio grouping depends on the radio row before, and the default and
    // help buttons are set up as they are created.
    for (const KCDlgItem& row : m_rows)
        CreateItem(row);
    Bind(wxEVT_CHAR_HOOK, &KCDialog::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { PressCloseBox(); });
    // When OnInitDialog returns false it has set the focus itself, and the first-item search is
    // skipped.
    if (OnInitDialog()) {
        for (const KCDlgItem& row : m_rows) {
            const Item* item = Find(row.id);
            if (item && TakesFocus(row.kind) && item->window->IsShown() && item->window->IsEnabled()) {
                FocusItem(row.id, true);
                break;
            }
        }
    }
    return true;
}

int KCDialog::DoModal(wxWindow* parent)
{
    if (!CreateDialog(parent))
        return KC_IDCANCEL;
    // OnInitDialog may already have called EndDialog; its code is returned and the dialog is never
    // shown.
    if (m_ended)
        return m_result;
    CentreOnParent();
    ShowModal();
    return m_result;
}

void KCDialog::ApplyStyle()
{
    SetFont(DialogFont());
    SetBackgroundColour(DialogColour());
    // Texts are black by the dialog look (greyed where a control is disabled); a colour set on the
    // dialog would pass to every control in every state.
    if (GtkWidget* w = GTK_WIDGET(GetHandle()))
        gtk_style_context_add_class(gtk_widget_get_style_context(w), "kc-dlg");
}

void KCDialog::CreateItem(const KCDlgItem& row)
{
    const bool px = (row.style & KC_DS_PIXELS) != 0;
    const wxPoint pos = px ? wxPoint(row.x, row.y) : wxPoint(KCDlgUnitsX(row.x), KCDlgUnitsY(row.y));
    const wxSize size = px ? wxSize(row.width, row.height) : wxSize(KCDlgUnitsX(row.width), KCDlgUnitsY(row.height));
    // Edit fields keep "\r\n" as given; every other kind of text goes through LabelText.
    const wxString text = row.text ? (row.kind == KCDlgKind::Edit ? Wx(row.text) : LabelText(row.text)) : wxString();
    auto item = std::make_unique<Item>();
    item->row = row;
    wxWindow* w = nullptr;
    switch (row.kind) {
    case KCDlgKind::Label: {
        // With KC_DS_NOTIFY a label becomes a KCClickText, because a GTK label has no window to
        // take clicks.
        if (row.style & KC_DS_NOTIFY) {
            const int align = (row.style & KC_DS_RIGHT)    ? wxALIGN_RIGHT
                              : (row.style & KC_DS_CENTER) ? wxALIGN_CENTRE_HORIZONTAL
                                                           : wxALIGN_LEFT;
            auto* text_window = new KCClickText(this, row.id, text, pos, size, align);
            text_window->SetBackgroundColour(DialogColour());
            text_window->SetForegroundColour(*wxBLACK);
            text_window->Bind(wxEVT_LEFT_UP, [this, id = row.id](wxMouseEvent& e) {
                // Skip lets default mouse handling go on before the program's click handlers run.
                e.Skip();
                RunClick(id);
            });
            w = text_window;
            break;
        }
        long style = wxST_NO_AUTORESIZE;
        style |= (row.style & KC_DS_RIGHT) ? wxALIGN_RIGHT : (row.style & KC_DS_CENTER) ? wxALIGN_CENTRE_HORIZONTAL : 0;
        auto* label = new wxStaticText(this, row.id, text, pos, size, style);
        // Labels break their lines at the width of their row, as static texts do.
        if (GtkWidget* g = GTK_WIDGET(label->GetHandle()); g && GTK_IS_LABEL(g)) {
            gtk_label_set_line_wrap(GTK_LABEL(g), TRUE);
            gtk_label_set_line_wrap_mode(GTK_LABEL(g), PANGO_WRAP_WORD_CHAR);
        }
        w = label;
        break;
    }
    case KCDlgKind::Edit: {
        long style = 0;
        if (row.style & KC_DS_RIGHT)
            style |= wxTE_RIGHT;
        if (row.style & KC_DS_MULTILINE)
            style |= wxTE_MULTILINE;
        if (row.style & KC_DS_READONLY)
            style |= wxTE_READONLY;
        auto* edit = new wxTextCtrl(this, row.id, text, pos, size, style);
        // The length limit is applied to single-line fields only.
        if (row.limit > 0 && !(row.style & KC_DS_MULTILINE))
            edit->SetMaxLength(static_cast<unsigned long>(row.limit));
        item->read_only = (row.style & KC_DS_READONLY) != 0;
        // A copy of the list is iterated, so a handler may bind more handlers without breaking the
        // loop.
        edit->Bind(wxEVT_TEXT, [this, id = row.id](wxCommandEvent&) {
            if (const auto it = m_change.find(id); it != m_change.end())
                for (const Handler& h : std::vector<Handler>(it->second))
                    h();
        });
        w = edit;
        break;
    }
    case KCDlgKind::Button: {
        auto* button = new wxButton(this, row.id, text, pos, size, wxBU_EXACTFIT);
        button->Bind(wxEVT_BUTTON, [this, id = row.id](wxCommandEvent&) { PressButton(id); });
        // Cancel and Help take no focus, so that a click on them runs no check of the field left.
        if (row.id == KC_IDCANCEL || (m_help_id != 0 && row.id == m_help_id))
            gtk_widget_set_focus_on_click(GTK_WIDGET(button->GetHandle()), FALSE);
        // The default button is remembered here and made the default at the end, once its Item is
        // stored.
        if (row.style & KC_DS_DEFAULT)
            m_default_id = row.id;
        w = button;
        break;
    }
    case KCDlgKind::CheckBox: {
        auto* box = new wxCheckBox(this, row.id, text, pos, size);
        box->Bind(wxEVT_CHECKBOX, [this, id = row.id](wxCommandEvent&) { RunClick(id); });
        if (row.style & KC_DS_MULTILINE)
            WrapButtonLabel(box);
        w = box;
        break;
    }
    case KCDlgKind::Radio: {
        // A radio without KC_DS_GROUP joins the last group made, even with other rows between
        // them.
        RadioGroup* group = m_groups.empty() || (row.style & KC_DS_GROUP) ? nullptr : m_groups.back().get();
        // Only the first member gets wxRB_GROUP; each later radio without it joins the GTK group
        // of the radio made just before it.
        auto* radio = new wxRadioButton(this, row.id, text, pos, size, group ? 0 : wxRB_GROUP);
        if (!group) {
            m_groups.push_back(std::make_unique<RadioGroup>());
            group = m_groups.back().get();
            group->automatic = (row.style & KC_DS_AUTO) != 0;
            // The hidden member joins right after the first, so that the later ones join too.
            group->none = new wxRadioButton(this, wxID_ANY, wxString(), pos, wxSize(0, 0));
            group->none->Hide();
            // Checking the hidden member means no visible radio starts checked.
            group->none->SetValue(true);
        }
        item->group = group;
        item->group_index = static_cast<int>(group->members.size());
        group->members.push_back(row.id);
        radio->Bind(wxEVT_RADIOBUTTON, [this, id = row.id](wxCommandEvent&) { RunClick(id); });
        if (row.style & KC_DS_MULTILINE)
            WrapButtonLabel(radio);
        w = radio;
        break;
    }
    case KCDlgKind::GroupBox:
        w = new wxStaticBox(this, row.id, text, pos, size);
        break;
    case KCDlgKind::ListView: {
        // White as a field is; the rows show their selection also while the list has no focus.
        const long header = (row.style & KC_DS_NOHEADER) ? wxLC_NO_HEADER : 0;
        auto* list = new wxListCtrl(this, row.id, pos, size, wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SIMPLE | header);
        list->SetBackgroundColour(*wxWHITE);
        list->SetForegroundColour(*wxBLACK);
        w = list;
        break;
    }
    case KCDlgKind::RichText: {
        // White as a field is; the user reads, selects and copies, never types.
        auto* rich = new wxRichTextCtrl(this, row.id, wxEmptyString, pos, size,
                                        wxRE_MULTILINE | wxRE_READONLY | wxVSCROLL | wxBORDER_SIMPLE);
        rich->SetBackgroundColour(*wxWHITE);
        item->read_only = true;
        w = rich;
        break;
    }
    case KCDlgKind::Picture:
        // The item is stored first so that CreatePicture finds the row and keeps it. The return
        // skips the common setup below; CreatePicture binds its own focus handlers.
        m_items[row.id] = std::move(item);
        CreatePicture(row.id, m_picture_class, wxRect(pos, size));
        return;
    case KCDlgKind::StaticPicture: {
        auto* picture = new KCStaticPicture(this, row.id, pos, size);
        picture->Bind(wxEVT_LEFT_UP, [this, id = row.id](wxMouseEvent& e) {
            e.Skip();
            RunClick(id);
        });
        w = picture;
        break;
    }
    case KCDlgKind::Progress:
        w = new wxGauge(this, row.id, 100, pos, size, wxGA_HORIZONTAL | wxGA_SMOOTH);
        break;
    }
    item->window = w;
    w->SetFont(DialogFont());
    // Controls are exactly as large as their rows, whatever the theme asks for.
    w->SetMinSize(wxSize(0, 0));
    w->SetSize(wxRect(pos, size));
    w->Bind(wxEVT_SET_FOCUS, [this, id = row.id](wxFocusEvent& e) {
        e.Skip();
        m_focus_id = id;
    });
    w->Bind(wxEVT_KILL_FOCUS, [this, id = row.id](wxFocusEvent& e) {
        e.Skip();
        if (m_focus_id == id)
            m_focus_id = 0;
        // A focus loss caused by closing, by a report's message box, or by hiding the dialog runs
        // no field check.
        if (m_closing || m_reporting || !IsShown())
            return;
        RunKillFocus(id);
    });
    if (row.style & KC_DS_HIDDEN)
        w->Hide();
    if (row.style & KC_DS_DISABLED)
        w->Disable();
    // The Item moves into the map under its row id, and only then is it used for colours and the
    // default button.
    Item& stored = *(m_items[row.id] = std::move(item));
    if (row.kind == KCDlgKind::Edit)
        ApplyEditColours(stored);
    if (row.kind == KCDlgKind::Button && row.id == m_default_id)
        static_cast<wxButton*>(w)->SetDefault();
}

// Also callable for an id missing from the template; then a pixel-placed Picture row is made for
// it. The control's events are passed on only for dispatch ids -607 (to mouse-up handlers) and
// -606 (to mouse-move handlers), and only when they carry exactly four arguments, given to each
// handler as integers.
KCControlHost* KCDialog::CreatePicture(int id, const KCClassId& clsid, const wxRect& rect)
{
    auto* host = new KCControlHost(this, id, clsid, rect.GetPosition(), rect.GetSize());
    Item* item = Find(id);
    if (!item) {
        m_items[id] = std::make_unique<Item>();
        item = Find(id);
        item->row = KCDlgItem{id, KCDlgKind::Picture, nullptr, rect.x, rect.y, rect.width, rect.height, KC_DS_PIXELS};
    }
    item->window = host;
    host->Bind(KC_EVT_CONTROL, [this, id](KCControlEvent& e) {
        const auto& a = e.GetArgs();
        auto* handlers = e.GetDispId() == -607 ? &m_mouse_up : e.GetDispId() == -606 ? &m_mouse_move : nullptr;
        if (!handlers || a.size() != 4)
            return;
        if (const auto it = handlers->find(id); it != handlers->end())
            for (const MouseHandler& h : std::vector<MouseHandler>(it->second))
                h(a[0].integer, a[1].integer, a[2].integer, a[3].integer);
    });
    host->Bind(wxEVT_SET_FOCUS, [this, id](wxFocusEvent& e) {
        e.Skip();
        m_focus_id = id;
    });
    host->Bind(wxEVT_KILL_FOCUS, [this, id](wxFocusEvent& e) {
        e.Skip();
        if (m_focus_id == id)
            m_focus_id = 0;
    });
    // A failed creation is told to the user only once per dialog, however many pictures fail.
    if (!KCSucceeded(host->CreationResult()) && !m_picture_failure_told) {
        m_picture_failure_told = true;
        KCNotifyUser(KCFromUtf8(host->CreationError()), u"", KC_MB_OK);
    }
    return host;
}

KCControlHost* KCDialog::GetPictureHost(int id) const
{
    const Item* item = Find(id);
    // The kind check makes the cast valid, because CreateItem sends Picture rows only through
    // CreatePicture.
    return item && item->row.kind == KCDlgKind::Picture ? static_cast<KCControlHost*>(item->window) : nullptr;
}

void KCDialog::ApplyEditColours(Item& item)
{
    // Fields are white with black text; a disabled or read-only field takes the dialog colour.
    wxWindow* w = item.window;
    // IsThisEnabled looks at the field's own state, not its parents'.
    const bool grey = !w->IsThisEnabled() || item.read_only;
    w->SetBackgroundColour(grey ? DialogColour() : *wxWHITE);
    w->SetForegroundColour(*wxBLACK);
}

void KCDialog::SetCaption(std::u16string_view text)
{
    m_caption = text;
    if (m_created)
        SetTitle(Wx(text));
}

void KCDialog::SetItemText(int id, std::u16string_view text)
{
    Item* item = Find(id);
    if (!item || !item->window)
        return;
    if (auto* edit = dynamic_cast<wxTextCtrl*>(item->window)) {
        // ChangeValue sends no text event, so change handlers do not run when the program sets the
        // text.
        edit->ChangeValue(Wx(text));
    } else if (auto* rich = dynamic_cast<wxRichTextCtrl*>(item->window)) {
        rich->Clear();
        // The rich text is refilled with the default format, through the same path as
        // AppendRichText.
        AppendRichText(id, text, KCTextFormat{});
    } else {
        item->window->SetLabel(LabelText(text));
        if ((item->row.kind == KCDlgKind::CheckBox || item->row.kind == KCDlgKind::Radio) &&
            (item->row.style & KC_DS_MULTILINE))
            WrapButtonLabel(item->window);
    }
}

std::u16string KCDialog::GetItemText(int id) const
{
    const Item* item = Find(id);
    if (!item || !item->window)
        return {};
    if (const auto* edit = dynamic_cast<const wxTextCtrl*>(item->window))
        return U16(edit->GetValue());
    if (const auto* rich = dynamic_cast<const wxRichTextCtrl*>(item->window))
        return U16(rich->GetValue());
    return U16(item->window->GetLabel());
}

void KCDialog::AppendRichText(int id, std::u16string_view text, const KCTextFormat& format)
{
    auto* rich = dynamic_cast<wxRichTextCtrl*>(GetItem(id));
    if (!rich)
        return;
    wxRichTextAttr attr;
    // The colour is packed as 0xRRGGBB: 0x336699 gives red 0x33, green 0x66 and blue 0x99.
    attr.SetTextColour(wxColour((format.rgb >> 16) & 0xFF, (format.rgb >> 8) & 0xFF, format.rgb & 0xFF));
    attr.SetFontWeight(format.bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    attr.SetFontStyle(format.italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    attr.SetFontUnderlined(format.underline);
    // The text always goes at the end, whatever the caret or selection, and the append is left out
    // of the undo history.
    rich->SetInsertionPointEnd();
    rich->BeginSuppressUndo();
    rich->BeginStyle(attr);
    rich->WriteText(RichTextLines(text));
    rich->EndStyle();
    rich->EndSuppressUndo();
}

void KCDialog::SetCheck(int id, int state)
{
    Item* item = Find(id);
    if (!item)
        return;
    if (auto* box = dynamic_cast<wxCheckBox*>(item->window)) {
        // For a plain check box, checked is the state that RestorePlainState restores after a user
        // click.
        item->checked = state ? 1 : 0;
        box->SetValue(state != 0);
    } else if (item->group) {
        RadioGroup& g = *item->group;
        // A nonzero state selects this member. Zero clears the group only when this member is the
        // one now selected, and it does so by checking the hidden member.
        const int current = g.automatic ? GetRadioGroup(id) : g.state;
        if (state)
            ApplyGroup(g, item->group_index);
        else if (current == item->group_index)
            ApplyGroup(g, -1);
    }
}

int KCDialog::GetCheck(int id) const
{
    const Item* item = Find(id);
    if (!item)
        return 0;
    if (const auto* box = dynamic_cast<const wxCheckBox*>(item->window))
        return (item->row.style & KC_DS_AUTO) ? (box->GetValue() ? 1 : 0) : item->checked;
    if (item->group)
        return GetRadioGroup(id) == item->group_index ? 1 : 0;
    return 0;
}

void KCDialog::ApplyGroup(RadioGroup& g, int index)
{
    // Any index out of range, such as 5 in a group of three, counts as none, and the hidden member
    // is checked.
    if (index < 0 || index >= static_cast<int>(g.members.size()))
        index = -1;
    g.state = index;
    if (index < 0)
        g.none->SetValue(true);
    else if (auto* r = dynamic_cast<wxRadioButton*>(GetItem(g.members[static_cast<std::size_t>(index)])))
        r->SetValue(true);
}

void KCDialog::SetRadioGroup(int member_id, int index)
{
    if (Item* item = Find(member_id); item && item->group)
        ApplyGroup(*item->group, index);
}

int KCDialog::GetRadioGroup(int member_id) const
{
    const Item* item = Find(member_id);
    if (!item || !item->group)
        return -1;
    const RadioGroup& g = *item->group;
    // A plain group answers from state; an automatic group from the widgets, the first checked
    // member winning, or -1 when the hidden member is checked.
    if (!g.automatic)
        return g.state;
    for (std::size_t i = 0; i < g.members.size(); ++i)
        if (const auto* r = dynamic_cast<const wxRadioButton*>(GetItem(g.members[i])); r && r->GetValue())
            return static_cast<int>(i);
    return -1;
}

void KCDialog::ShowItem(int id, bool show)
{
    if (wxWindow* w = GetItem(id))
        w->Show(show);
}

void KCDialog::EnableItem(int id, bool enable)
{
    Item* item = Find(id);
    if (!item || !item->window)
        return;
    item->window->Enable(enable);
    // Edit colours depend on the enabled state, so they are worked out again after any change.
    if (item->row.kind == KCDlgKind::Edit)
        ApplyEditColours(*item);
}

void KCDialog::SetReadOnly(int id, bool read_only)
{
    Item* item = Find(id);
    if (!item)
        return;
    // Only text fields change; for every other kind the call does nothing.
    if (auto* edit = dynamic_cast<wxTextCtrl*>(item->window)) {
        item->read_only = read_only;
        edit->SetEditable(!read_only);
        ApplyEditColours(*item);
    }
}

void KCDialog::MoveItem(int id, int x, int y, int width, int height)
{
    if (wxWindow* w = GetItem(id)) {
        // Coordinates are pixels, not dialog units; wxSIZE_ALLOW_MINUS_ONE takes -1 as a real
        // value instead of "keep the current one".
        w->SetSize(x, y, width, height, wxSIZE_ALLOW_MINUS_ONE);
        w->Refresh();
    }
}

wxRect KCDialog::GetItemRect(int id) const
{
    const wxWindow* w = GetItem(id);
    return w ? w->GetRect() : wxRect();
}

void KCDialog::FocusItem(int id, bool select_all)
{
    wxWindow* w = GetItem(id);
    if (!w)
        return;
    w->SetFocus();
    // Set at once, without waiting for the focus event, so that Enter or OK right after this call
    // sees the new item.
    m_focus_id = id;
    if (auto* edit = dynamic_cast<wxTextCtrl*>(w); edit && select_all) {
        // A single-line field keeps its caret (the selection's end) in view by itself; moving
        // the position there would drop the selection.
        edit->SelectAll();
        if (edit->IsMultiLine())
            edit->ShowPosition(edit->GetLastPosition());
    }
}

void KCDialog::SetToolTip(int id, std::u16string_view text)
{
    if (wxWindow* w = GetItem(id))
        w->SetToolTip(Wx(text));
}

std::u16string KCDialog::GetToolTip(int id) const
{
    const wxWindow* w = GetItem(id);
    return w ? U16(w->GetToolTipText()) : std::u16string();
}

void KCDialog::SetDefaultButton(int id)
{
    // Called before CreateDialog, no button exists yet; CreateItem then makes the button with this
    // id the default.
    m_default_id = id;
    if (auto* b = dynamic_cast<wxButton*>(GetItem(id)))
        b->SetDefault();
}

void KCDialog::SetHelpButton(int id, int context_id)
{
    // Called before CreateDialog, CreateItem reads these values and turns off focus on click when
    // it makes the button.
    m_help_id = id;
    m_help_context = context_id;
    // Help takes no focus: a click on it runs no check of the field left.
    if (wxWindow* w = GetItem(id))
        gtk_widget_set_focus_on_click(GTK_WIDGET(w->GetHandle()), FALSE);
}

namespace {

// GTK lays the bar's filling out anew only in its next layout pass; a bar set during a long
// synchronous task is laid out and painted here.
void ShowProgress(wxGauge* gauge)
{
    // The widget is given its own allocation again only while it is mapped; Update then paints at
    // once, even with no event loop turn.
    GtkWidget* w = GTK_WIDGET(gauge->GetHandle());
    if (w && gtk_widget_get_mapped(w)) {
        GtkAllocation a;
        gtk_widget_get_allocation(w, &a);
        gtk_widget_size_allocate(w, &a);
    }
    gauge->Refresh();
    gauge->Update();
}

}  // namespace

void KCDialog::SetProgressRange(int id, int range)
{
    if (auto* g = dynamic_cast<wxGauge*>(GetItem(id))) {
        // A negative range is taken as zero.
        g->SetRange(std::max(range, 0));
        ShowProgress(g);
    }
}

void KCDialog::SetProgressPos(int id, int pos)
{
    if (auto* g = dynamic_cast<wxGauge*>(GetItem(id))) {
        // The position is clamped to the range: with range 100, 150 becomes 100 and -5 becomes 0.
        g->SetValue(std::clamp(pos, 0, g->GetRange()));
        ShowProgress(g);
    }
}

int KCDialog::GetProgressRange(int id) const
{
    const auto* g = dynamic_cast<const wxGauge*>(GetItem(id));
    return g ? g->GetRange() : 0;
}

int KCDialog::GetProgressPos(int id) const
{
    const auto* g = dynamic_cast<const wxGauge*>(GetItem(id));
    return g ? g->GetValue() : 0;
}

void KCDialog::SetItemBitmap(int id, const wxBitmap& bitmap)
{
    if (auto* p = dynamic_cast<KCStaticPicture*>(GetItem(id)))
        p->SetBitmap(bitmap);
}

// ---------------------------------------------------------------------------------------------
// Events

void KCDialog::BindClick(int id, Handler handler)
{
    // Handlers add up per id and run in the order they were bound.
    m_click[id].push_back(std::move(handler));
}

void KCDialog::BindKillFocus(int id, Handler handler)
{
    m_kill_focus[id].push_back(std::move(handler));
}

void KCDialog::SetCheckWhileClosing(int id, bool on)
{
    // The ids in this set have their kill-focus check run also on Cancel, Escape and the close
    // box.
    if (on)
        m_while_closing.insert(id);
    else
        m_while_closing.erase(id);
}

void KCDialog::BindChange(int id, Handler handler)
{
    m_change[id].push_back(std::move(handler));
}

void KCDialog::BindPictureMouseUp(int id, MouseHandler handler)
{
    m_mouse_up[id].push_back(std::move(handler));
}

void KCDialog::BindPictureMouseMove(int id, MouseHandler handler)
{
    m_mouse_move[id].push_back(std::move(handler));
}

void KCDialog::RunClick(int id)
{
    // The list is copied before the loop, so handlers may bind or remove handlers while it runs.
    if (const auto it = m_click.find(id); it != m_click.end())
        for (const Handler& h : std::vector<Handler>(it->second))
            h();
    // After the handlers, a plain box or group goes back to the state the program holds. A user
    // click changes what it shows only if a handler called SetCheck.
    if (Item* item = Find(id))
        RestorePlainState(*item);
}

void KCDialog::RestorePlainState(Item& item)
{
    if (auto* box = dynamic_cast<wxCheckBox*>(item.window); box && !(item.row.style & KC_DS_AUTO))
        box->SetValue(item.checked != 0);
    else if (item.group && !item.group->automatic)
        ApplyGroup(*item.group, item.group->state);
}

void KCDialog::RunKillFocus(int id)
{
    const auto it = m_kill_focus.find(id);
    if (it == m_kill_focus.end())
        return;
    for (const Handler& h : std::vector<Handler>(it->second))
        h();
}

// OK and Cancel take their paths and run no click handlers. Help opens its topic and then still
// runs click handlers like any other button.
void KCDialog::PressButton(int id)
{
    if (m_closing)
        return;
    if (id == KC_IDOK) {
        OkPath();
        return;
    }
    if (id == KC_IDCANCEL) {
        CancelPath();
        return;
    }
    if (id == m_help_id && m_help_id != 0)
        KCShowHelpTopic(m_help_context);
    RunClick(id);
}

void KCDialog::PressEnter()
{
    if (m_closing)
        return;
    const Item* focused = Find(m_focus_id);
    // Enter presses the focused button; from any other item it presses the default button, or OK
    // when there is none.
    if (focused && focused->row.kind == KCDlgKind::Button)
        PressButton(m_focus_id);
    else
        PressButton(m_default_id ? m_default_id : KC_IDOK);
}

void KCDialog::PressEscape()
{
    CancelPath();
}

void KCDialog::PressCloseBox()
{
    CancelPath();
}

void KCDialog::OkPath()
{
    // The focused item is checked as if the focus had left it (Enter moves no focus).
    if (m_focus_id)
        RunKillFocus(m_focus_id);
    // Reports made by the check are shown before OnOK; a check that ended the dialog stops OnOK.
    FlushReports();
    if (!m_closing)
        OnOK();
}

void KCDialog::CancelPath()
{
    if (m_closing)
        return;
    // The focused field is checked only if it chose to be, with SetCheckWhileClosing.
    if (m_focus_id && ChecksWhileClosing(m_focus_id))
        RunKillFocus(m_focus_id);
    FlushReports();
    // Set before OnCancel, so focus losses caused by closing run no checks. It is cleared again if
    // OnCancel kept the dialog open.
    m_closing = true;
    m_reports.clear();
    OnCancel();
    if (!m_ended)
        m_closing = false;
}

void KCDialog::EndDialog(int code)
{
    // From here every focus loss, press and queued report is ignored.
    m_closing = true;
    m_ended = true;
    m_result = code;
    m_reports.clear();
    SetReturnCode(code);
    // A modeless dialog is only hidden; DoModal reads m_result afterwards.
    if (IsModal())
        EndModal(code);
    else
        Hide();
}

void KCDialog::OnCharHook(wxKeyEvent& e)
{
    const int key = e.GetKeyCode();
    if (key == WXK_ESCAPE) {
        PressEscape();
        return;
    }
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
        // Enter in a multiline field goes on to the field as a line break and presses no button.
        if (const auto* edit = dynamic_cast<const wxTextCtrl*>(GetItem(m_focus_id)); edit && edit->IsMultiLine()) {
            e.Skip();
            return;
        }
        PressEnter();
        return;
    }
    e.Skip();
}

// ---------------------------------------------------------------------------------------------
// Reports

void KCDialog::ReportLater(int id, std::u16string text)
{
    // Reports queue up, and only one CallAfter is posted per batch. It shows them when the loop is
    // idle, or drops them if the dialog is closing by then.
    m_reports.push_back({id, std::move(text)});
    if (m_flush_posted)
        return;
    m_flush_posted = true;
    CallAfter([this] {
        m_flush_posted = false;
        if (m_closing)
            m_reports.clear();
        else
            FlushReports();
    });
}

void KCDialog::FlushReports()
{
    // Guard against re-entry while a message box runs its own loop. Reports added meanwhile join
    // the queue and are shown by the loop already running.
    if (m_reporting)
        return;
    m_reporting = true;
    while (!m_reports.empty()) {
        // The report is copied out before it is erased, since erasing ends the life of the
        // element. Reports are shown first in, first out, each followed by focusing its item with
        // its text selected.
        const Report r = m_reports.front();
        m_reports.erase(m_reports.begin());
        KCNotifyUser(r.text, u"", KC_MB_OK);
        FocusItem(r.id, true);
    }
    m_reporting = false;
}
