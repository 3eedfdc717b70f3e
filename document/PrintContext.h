#pragma once
// The print contexts the document holds, one for stairs of kinds 1000 and 2000 and one for the
// spiral stair. For now they hold what the document itself touches: the page settings of the
// view shown and the two binding words that tell whether the context's stair access is bound
// to the current model. Printing (output/) gives them their views, page counters and stair
// access.

// Print views (m_view).
inline constexpr int PRINT_VIEW_3D = 0;
inline constexpr int PRINT_VIEW_FLOORPLAN = 1;

class PrintContext {
public:
    virtual ~PrintContext() = default;

    // The model changed: the print and export views bind their stair access again and rebuild
    // their drawing data before they draw.
    void ClearBinding()
    {
        m_valid = 0;
        m_access_valid = 0;
    }
    bool IsBound() const { return m_valid != 0 && m_access_valid != 0; }

    int m_view = PRINT_VIEW_FLOORPLAN;  // print view shown, 0..7
    int m_printer_slot = 0;             // 0..2
    int m_scale = 20;                   // 1 : m_scale
    // Page flags, from bits 3, 4, 6 and 5 of the view's settings word.
    int m_color = 0;
    int m_title_block = 1;
    int m_centered = 1;
    int m_flag5 = 0;
    // Binding words: the context is bound, and its stair access is.
    int m_valid = 0;
    int m_access_valid = 0;
};

class PrintContextKCStair : public PrintContext {};
class PrintContextKCSpiral : public PrintContext {};
