#pragma once
// The pointer, wheel, key and command rules of the views that show a paper sheet: the print view
// (page stepping by click and keys) and the export view (without it). Like the design view's
// rules they work on the view's surface and plain events; page steps, questions and the
// document's view state go through KCSheetViewCalls, so that tests hand it a recorder.

#include "foundation/draw2d/KCViewHandlers.h"

class KCSheetViewCalls : public KCViewHost {
public:
    // Moves the current page of the print view shown by `step` (clamped by the print context).
    virtual void MovePage(int step) = 0;
    // A Yes/No question; true for Yes.
    virtual bool AskYesNo(const char16_t* text) = 0;
    // The document's view state word (0 nothing, 1 fit at the next paint, 2 fit the last zoom
    // window); null without a document.
    virtual int* ViewState() = 0;
};

// The hit region of the last measurement's label.
inline constexpr int KC_SHEET_HIT_MEASUREMENT = 10;
// The page zones at the left and right edge of the print view: half the client width, at most
// this many pixels.
inline constexpr int KC_SHEET_PAGE_ZONE = 200;

class KCSheetViewInput {
public:
    // `paged`: the print view's rules (page stepping; the right button cancels the mode and the
    // measurement); else the export view's.
    KCSheetViewInput(BCGDI& surface, KCSheetViewCalls& calls, bool paged);

    void OnMouseMove(const KCMouseEvent& e);
    void OnLButtonDown(const KCMouseEvent& e);
    void OnLButtonUp(const KCMouseEvent& e);
    void OnMButtonDown(const KCMouseEvent& e);
    void OnMButtonUp(const KCMouseEvent& e);
    void OnRButtonDown(const KCMouseEvent& e);
    void OnRButtonUp(const KCMouseEvent& e);
    void OnMouseWheel(int delta, const KCMouseEvent& e);
    void OnKeyDown(KCKey key);
    void OnKeyUp(KCKey key);
    void OnKillFocus();
    // The view commands 32783, 32790, 32791, 32792, 32787 and 32788; others are ignored.
    void OnCommand(int id);
    bool IsCommandChecked(int id) const;

    double ModelX(int x) const { return KCViewModelX(m_s, x); }
    double ModelY(int y) const { return KCViewModelY(m_s, y); }

    int m_mpad_supp = 0;     // MPadSupp of the application, taken by the window before each event
    int m_measure_mode = KC_MOUSE_MEASURE;  // the mode the measure command switches on
    int m_button = 0;        // 0 none, 1 left, 2 middle, 3 right
    int m_shift = 0;
    int m_ctrl = 0;
    int m_drag_x = 0, m_drag_y = 0;
    int m_drag_valid = 0;

private:
    void Modifiers(const KCMouseEvent& e);
    void SetViewState(int state);

    BCGDI& m_s;
    KCSheetViewCalls& m_calls;
    bool m_paged;
};
