/*
 * DesignView has to build the document before the view, because EditViewCore is given the
 * document's shell, the recorder and the settings. Tests then either paint and inspect the hit
 * regions and labels that the last paint left in m_view.m_gdi, or turn model points into pixels
 * with Px, Py and At to drive the mouse handlers directly. RecordingCalls stands in for every
 * outside call: each one becomes a line of text that tests read and clear with Take. Calls that
 * return a value give back m_yes or m_moved, so a test picks the answer before it acts.
 */
#pragma once
// The design view without a window: a document with a real default stair (the commands'
// fixture), a recorder of every call the view makes outside itself, the settings, and an
// image of 1280 × 800 pixels to paint on.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/core/KCText.h"
#include "foundation/draw2d/KCGraphics.h"
#include "tests/commands/CommandFixture.h"
#include "views/design/EditViewCore.h"

namespace designtest {

// Keeps every call as text ("EditByHitCode 0x20102"); questions answer m_yes, moves m_moved.
class RecordingCalls : public KCDesignCalls {
public:
    // Add writes the name and the code as a decimal number with one space between them, so a test
    // compares against the code's %d form.
    void EditByHitCode(int c) override { Add("EditByHitCode", c); }
    void EditRectStairItem(int c) override { Add("EditRectStairItem", c); }
    void EditSpiralStairItem(int c) override { Add("EditSpiralStairItem", c); }
    // Stations and heights go through %.0f, so they are recorded rounded to whole units: a station
    // of 149.6 appears as 150.
    void EditBanisterItem(int c, int f, double s, double y) override
    {
        m_calls.push_back(Fmt("EditBanisterItem %d %d %.0f %.0f", c, f, s, y));
    }
    void EditRectBanisterItem(int c, int f, double s, double y) override
    {
        m_calls.push_back(Fmt("EditRectBanisterItem %d %d %.0f %.0f", c, f, s, y));
    }
    void EditSpiralBanisterItem(int c, int o, double x) override
    {
        m_calls.push_back(Fmt("EditSpiralBanisterItem %d %d %.0f", c, o, x));
    }
    void ClearSelection() override { m_calls.push_back("ClearSelection"); }
    // The direction keeps one decimal, so 90.04 degrees is recorded as "SetStartDirection 90.0".
    void SetStartDirection(double deg) override { m_calls.push_back(Fmt("SetStartDirection %.1f", deg)); }
    void DeleteLastStep() override { m_calls.push_back("DeleteLastStep"); }
    void DeleteAllSteps() override { m_calls.push_back("DeleteAllSteps"); }
    void DeletePostOrControlPoint() override { m_calls.push_back("DeletePostOrControlPoint"); }
    void SelectBeam(int kind, int beam) override { m_calls.push_back(Fmt("SelectBeam %d %d", kind, beam)); }
    // The railing side is cast to int so that the value passed through the variadic Fmt matches
    // its %d.
    void SelectPost(int kind, int f, int p, KCRailingSide s) override
    {
        m_calls.push_back(Fmt("SelectPost %d %d %d %d", kind, f, p, static_cast<int>(s)));
    }
    void SelectControlPoint(int f, int p, KCRailingSide s) override
    {
        m_calls.push_back(Fmt("SelectControlPoint %d %d %d", f, p, static_cast<int>(s)));
    }
    // The recorder performs no move; it returns m_moved so the test decides whether the view sees
    // the move succeed.
    int MovePostTo(int kind, KCRailingSide s, int f, double st) override
    {
        m_calls.push_back(Fmt("MovePostTo %d %d %d %.0f", kind, static_cast<int>(s), f, st));
        return m_moved;
    }
    int MoveControlPointTo(KCRailingSide s, int f, double st) override
    {
        m_calls.push_back(Fmt("MoveControlPointTo %d %d %.0f", static_cast<int>(s), f, st));
        return m_moved;
    }
    void MovePostBy(KCRailingSide s, double d) override
    {
        m_calls.push_back(Fmt("MovePostBy %d %.0f", static_cast<int>(s), d));
    }
    void MoveControlPointBy(KCRailingSide s, double d) override
    {
        m_calls.push_back(Fmt("MoveControlPointBy %d %.0f", static_cast<int>(s), d));
    }
    void SelectSpiralPost(int p, KCRailingSide s) override
    {
        m_calls.push_back(Fmt("SelectSpiralPost %d %d", p, static_cast<int>(s)));
    }
    int MoveSpiralPostTo(KCRailingSide s, int k, double x) override
    {
        m_calls.push_back(Fmt("MoveSpiralPostTo %d %d %.0f", static_cast<int>(s), k, x));
        return m_moved;
    }
    void SelectStringerPoint(KCStringerSide s, int i, int upper) override
    {
        m_calls.push_back(Fmt("SelectStringerPoint %d %d %d", static_cast<int>(s), i, upper));
    }
    int MoveStringerPointTo(KCStringerSide s, double x) override
    {
        m_calls.push_back(Fmt("MoveStringerPointTo %d %.0f", static_cast<int>(s), x));
        return m_moved;
    }
    void MoveStringerPointBy(KCStringerSide s, double d) override
    {
        m_calls.push_back(Fmt("MoveStringerPointBy %d %.0f", static_cast<int>(s), d));
    }
    void CopyStringLinesToBanister(KCStringerSide s) override
    {
        m_calls.push_back(Fmt("CopyStringLinesToBanister %d", static_cast<int>(s)));
    }
    // The question is recorded with the prefix "Ask ", and the answer is m_yes, so by default
    // every confirmation goes ahead.
    bool AskYesNo(const char16_t* text) override
    {
        m_calls.push_back("Ask " + KCToUtf8(text));
        return m_yes;
    }
    void RefreshTree() override { m_calls.push_back("RefreshTree"); }
    void Refresh3DWindow() override { m_calls.push_back("Refresh3DWindow"); }
    // The status text and the repaints stay out of m_calls: the status keeps only the latest text
    // and a repaint only counts, so neither shows up in Take.
    void SetStatusText(const char16_t* text) override { m_status = KCToUtf8(text); }
    void Repaint() override { ++m_repaints; }

    // The calls without the repaints, then forgotten.
    std::vector<std::string> Take()
    {
        std::vector<std::string> c;
        c.swap(m_calls);
        return c;
    }

    std::vector<std::string> m_calls;
    std::string m_status;
    int m_repaints = 0;
    bool m_yes = true;
    int m_moved = 1;

private:
    void Add(const char* name, int code) { m_calls.push_back(Fmt("%s %d", name, code)); }
    template <class... A>
    static std::string Fmt(const char* f, A... a)
    {
        // snprintf truncates any text longer than 159 characters and still ends it with a
        // terminator, so a long record is cut short instead of overrunning the buffer.
        char buf[160];
        std::snprintf(buf, sizeof buf, f, a...);
        return buf;
    }
};

// The same size is used for the raster image and for the device size that Paint hands to the view.
inline constexpr int kWidth = 1280;
inline constexpr int kHeight = 800;

// A view over a document of one stair kind.
class DesignView {
public:
    // Members are initialised in declaration order, and m_doc, m_calls and m_settings are declared
    // before m_view, so the references the view takes are already built.
    explicit DesignView(const cmdtest::StairSetup& setup = {}) : m_doc(setup), m_view(m_doc.m_shell, m_calls, m_settings)
    {
    }
    CKalvornDoc& Doc() { return m_doc.Doc(); }
    ACStair& Stair() { return *Doc().m_stair; }
    // Selects view item, sub-item (selection word) and display flags.
    void Show(int item, int selection = 0, int flags = 0)
    {
        // Show only stores the three values in the document (item, tree command, sub-item flags);
        // nothing is drawn until Paint is called.
        Doc().m_stair_ref.m_view_item = item;
        Doc().m_tree_command = selection;
        Doc().m_stair_ref.m_view_sub_item = flags;
    }
    // Every paint draws onto the same m_image at the fixed 1280 × 800 device size.
    void Paint() { m_view.Paint(&m_image.Graphics(), kWidth, kHeight); }
    // The pixel of a model point.
    int Px(double x) const { return m_view.m_gdi.ModelToDeviceX(x); }
    // Both go through m_gdi's mapping as it currently stands; DocCallsTest sets the device size by
    // hand before clicking without a paint.
    int Py(double y) const { return m_view.m_gdi.ModelToDeviceY(y); }
    KCMouseEvent At(double x, double y, bool shift = false, bool ctrl = false) const
    {
        // The event carries the device pixel of the model point together with the modifier keys,
        // ready for OnMouseMove or OnLButtonUp.
        KCMouseEvent e;
        e.x = Px(x);
        e.y = Py(y);
        e.shift = shift;
        e.ctrl = ctrl;
        return e;
    }
    // A square region of `code` around a model point (the view's tests click on it).
    void AddRegion(int code, double x, double y, double half = 100.0)
    {
        BCGDI& s = m_view.m_gdi;
        // The corners go round the square in order, so a half of 100 makes a region 200 model
        // units wide centred on the point.
        BCGDIHitRegion* r = s.BeginHitRegion(code);
        s.AddHitPoint(r, x - half, y - half);
        s.AddHitPoint(r, x + half, y - half);
        s.AddHitPoint(r, x + half, y + half);
        s.AddHitPoint(r, x - half, y + half);
        s.EndHitRegion();
    }
    // Codes of the regions of the last paint.
    std::vector<int> Codes() const
    {
        std::vector<int> c;
        // Ids are listed in the order they were registered, with duplicates kept; HasCode searches
        // this list.
        for (int i = 0; i < m_view.m_gdi.m_region_count; ++i)
            c.push_back(m_view.m_gdi.m_regions[i].id);
        return c;
    }
    bool HasCode(int code) const
    {
        const std::vector<int> c = Codes();
        return std::find(c.begin(), c.end(), code) != c.end();
    }
    const BCGDIHitRegion* Region(int code) const
    {
        // Region returns the first region carrying the code, or nullptr when the paint registered
        // none.
        for (int i = 0; i < m_view.m_gdi.m_region_count; ++i)
            if (m_view.m_gdi.m_regions[i].id == code)
                return &m_view.m_gdi.m_regions[i];
        return nullptr;
    }
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> l;
        // Label texts are converted to UTF-8 so that HasLabel can compare them with std::string
        // equality.
        for (int i = 0; i < m_view.m_gdi.m_label_count; ++i)
            l.push_back(KCToUtf8(m_view.m_gdi.m_labels[i].text));
        return l;
    }
    bool HasLabel(const char16_t* text) const
    {
        const std::vector<std::string> l = Labels();
        return std::find(l.begin(), l.end(), KCToUtf8(text)) != l.end();
    }

    cmdtest::CommandDoc m_doc;
    RecordingCalls m_calls;
    KCDesignSettings m_settings;
    EditViewCore m_view;
    KCRasterImage m_image{kWidth, kHeight};
};

}  // namespace designtest
