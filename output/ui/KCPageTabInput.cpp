/*
 * Bridges a page tab view's wx events into its KCSheetViewInput rules and answers the rules' calls
 * from the application state. The constructor binds lambdas that capture this, so the input object
 * must live as long as the view delivers events. Each mouse event first copies the application's
 * m_mpad_supp setting into the rules.
 */
#include "output/ui/KCPageTabInput.h"

#include "app/core/KCAppState.h"
#include "document/CKalvornDoc.h"
#include "foundation/core/KCNotifier.h"
#include "output/ui/KCPageTabView.h"
#include "platform/ui/KCViewEvents.h"

void KCPageTabCalls::MovePage(int step)
{
    if (m_app.m_document)
        m_app.m_document->MovePrintPage(step);
}

bool KCPageTabCalls::AskYesNo(const char16_t* text)
{
    return KCNotifyUser(text, u"", KC_MB_YESNO) == KC_IDYES;
}

int* KCPageTabCalls::ViewState()
{
    // Null without a document; otherwise it points at the document's m_view_request, the field the
    // views test for 2 when they write the status text.
    return m_app.m_document ? &m_app.m_document->m_view_request : nullptr;
}

void KCPageTabCalls::SetStatusText(const char16_t* text)
{
    // A null text clears the status line.
    m_app.m_status_text1 = text ? text : u"";
}

void KCPageTabCalls::Repaint()
{
    m_view.Repaint();
}

KCPageTabInput::KCPageTabInput(KCPageTabView& view, KCAppState& app, bool paged)
    : m_view(view), m_app(app), m_calls(app, view), m_rules(view.Surface(), m_calls, paged)
{
    for (auto type : {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
                      wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MOUSEWHEEL}) {
        view.Bind(type, [this](wxMouseEvent& e) {
            TakeSettings();
            const KCMouseEvent m = KCMouseOf(e);
            const wxEventType t = e.GetEventType();
            if (t == wxEVT_MOTION) {
                // Motion takes the focus so that key events reach the view without a click.
                if (!m_view.HasFocus())
                    m_view.SetFocus();
                m_rules.OnMouseMove(m);
            } else if (t == wxEVT_LEFT_DOWN) {
                // A left press always takes the focus, even when the view already has it.
                m_view.SetFocus();
                m_rules.OnLButtonDown(m);
            } else if (t == wxEVT_LEFT_UP) {
                m_rules.OnLButtonUp(m);
            } else if (t == wxEVT_MIDDLE_DOWN) {
                m_rules.OnMButtonDown(m);
            } else if (t == wxEVT_MIDDLE_UP) {
                m_rules.OnMButtonUp(m);
            } else if (t == wxEVT_RIGHT_DOWN) {
                m_rules.OnRButtonDown(m);
            } else if (t == wxEVT_RIGHT_UP) {
                m_rules.OnRButtonUp(m);
            } else if (t == wxEVT_MOUSEWHEEL) {
                m_rules.OnMouseWheel(e.GetWheelRotation(), m);
            }
            // Skip lets wx go on handling the event after the rules have seen it.
            e.Skip();
        });
    }
    view.Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
        m_rules.OnKeyDown(KCKeyOf(e.GetKeyCode()));
        e.Skip();
    });
    view.Bind(wxEVT_KEY_UP, [this](wxKeyEvent& e) {
        m_rules.OnKeyUp(KCKeyOf(e.GetKeyCode()));
        e.Skip();
    });
    view.Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        m_rules.OnKillFocus();
        e.Skip();
    });
    view.Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
        // The binding covers the id range from zoom-in to zoom-auto; the loop maps the wx id back
        // to the program's command id, and an id in that range outside KC_VIEW_COMMANDS reaches no
        // rule.
        for (int id : KC_VIEW_COMMANDS)
            if (KCWxCommandId(id) == e.GetId())
                m_rules.OnCommand(id);
    }, KCWxCommandId(KC_ID_VIEW_ZOOM_IN), KCWxCommandId(KC_ID_VIEW_ZOOM_AUTO));
    view.Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        // Every command in the range is enabled; only zoom, pan and measure get a check mark,
        // taken from the rules.
        e.Enable(true);
        for (int id : {KC_ID_VIEW_ZOOM, KC_ID_VIEW_PAN, KC_ID_VIEW_MEAS})
            if (KCWxCommandId(id) == e.GetId())
                e.Check(m_rules.IsCommandChecked(id));
    }, KCWxCommandId(KC_ID_VIEW_ZOOM_IN), KCWxCommandId(KC_ID_VIEW_ZOOM_AUTO));
}

void KCPageTabInput::TakeSettings()
{
    m_rules.m_mpad_supp = m_app.m_mpad_supp;
}
