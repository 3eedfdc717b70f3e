#pragma once
// The graphic info control: tables of colours, pens, brushes, texts and objects, a display list
// of drawing commands that every paint interprets, hot regions that report clicks, and the
// stock Font property. A windowless control: its site hands it a Cairo context to paint into
// and passes mouse and focus messages on; it is called through its dispatch interface.

#include "control/PBDInterpreter.h"
#include "control/PBDRegions.h"
#include "platform/KCComponent.h"
#include "platform/KCWindowless.h"

#include <cstdint>
#include <memory>
#include <string>

class PBDDevice;

// Dispatch ids of the control's interface and of its events.
enum PlotbadgeDispId : int {
    PBD_ID_RESET = 1,
    PBD_ID_PEN = 2,
    PBD_ID_BRUSH = 3,
    PBD_ID_COLOR = 4,
    PBD_ID_TEXT = 5,
    PBD_ID_OBJECT = 6,
    PBD_ID_REFRESH = 7,
    PBD_ID_ADD = 8,
    PBD_ID_REMOVE = 9,
    PBD_ID_MREGION = 10,
    PBD_ID_GETVERSION = 11,
    PBD_ID_STOCK_REFRESH = -550,
    PBD_ID_DOCLICK = -551,
    PBD_ID_FONT = -512,
    PBD_ID_READYSTATE = -525,
    PBD_ID_HWND = -515,
    PBD_EV_MOUSEDOWN = -605,
    PBD_EV_MOUSEMOVE = -606,
    PBD_EV_MOUSEUP = -607,
    PBD_EV_KEYDOWN = -602,
    PBD_EV_KEYUP = -604,
    PBD_EV_KEYPRESS = -603,
    PBD_EV_READYSTATECHANGE = -609,
};

class CPlotbadgeCtrl : public KCDispatchObject, public KCWindowlessControl, public KCPersistStream {
public:
    explicit CPlotbadgeCtrl(KCModuleCount* module = nullptr);

    // KCDispatch
    const KCInterfaceInfo& DispatchInfo() const override;
    const KCInterfaceInfo* EventInfo() const override;
    void* Query(const KCClassId& iid) override;

    // The dispatch methods, also callable directly. Arrays come with the number of words they
    // hold (`available`); a null array holds none.
    void PBDReset();
    bool PBDPen(short index, short linewidth, short style, short color);
    bool PBDBrush(short index, short style, short color);
    bool PBDColor(short index, std::int32_t rgb);
    bool PBDText(short index, std::u16string_view text, short size, short color);
    bool PBDObject(short index, const std::int16_t* data1, std::size_t available1, short count1,
                   const std::int32_t* data2, short count2);
    void PBDRefresh();
    bool PBDAdd(const std::int16_t* cmd_array, std::size_t available, short count);
    bool PBDRemove(short cmd_index, short cmd_name);
    std::int32_t PBDMRegion(short reg_id, const std::int16_t* reg, std::size_t available, short count,
                            std::int32_t opt);
    double PBDGetVersion(std::u16string_view vstr, short len);
    void Refresh();

    const KCFontDesc& GetFont() const { return m_font; }
    void SetFont(const KCFontDesc& font);

    // The paint: interprets the display list on a device within `bounds`.
    void OnDraw(PBDDevice& device, const KCRect& bounds);

    // KCWindowlessControl
    void SetSite(KCControlSite* site) override;
    void SetSize(int width, int height) override;
    void Draw(cairo_t* cr, const KCRect& bounds) override;
    void DrawOverlay(cairo_t* cr, const KCRect& bounds) override;
    void MouseMove(int x, int y, unsigned keys) override;
    void ButtonDown(int button, int x, int y, unsigned keys) override;
    void ButtonUp(int button, int x, int y, unsigned keys) override;
    void KeyDown(int key, unsigned keys) override;
    void KeyUp(int key, unsigned keys) override;
    void KeyChar(int ascii) override;
    void FocusLost() override;
    void CaptureLost() override;

    // KCPersistStream: the property exchange (version, then the stock Font).
    KCResult Save(std::vector<std::uint8_t>& out) override;
    KCResult Load(std::span<const std::uint8_t> data) override;

    // What tests and the site look at.
    const PBDTables& Tables() const { return *m_tables; }
    const PBDState& State() const { return m_state; }
    const PBDRegionTable& Regions() const { return m_regions; }
    std::uint32_t BackgroundColor() const { return m_background; }
    bool BackgroundOff() const { return m_background_off != 0; }
    const PbdWord* DisplayList() const { return m_display; }
    int DisplayLength() const { return m_display_length; }
    int HighlightedRegion() const { return m_highlight_id; }
    bool Highlighted() const { return m_highlight != 0; }
    bool HoldsCapture() const { return m_capture != 0; }
    // The outline of the highlighted region (count, then points).
    int HighlightOutline(const int*& xs, const int*& ys) const;

protected:
    ~CPlotbadgeCtrl() override;
    KCResult DoInvoke(int id, KCInvokeKind kind, std::span<const KCVariant> args, KCVariant& result) override;

private:
    void FireMouse(int event, int button, unsigned keys, int x, int y);
    void RemoveHighlight();
    void ReleaseCapture();
    void StockButtonUp(int button, unsigned keys, int x, int y);

    KCFontDesc m_font;  // the stock Font property
    std::uint32_t m_background = 0;
    int m_background_off = 1;
    std::unique_ptr<PBDTables> m_tables;
    PbdWord m_display[PBD_DISPLAY_WORDS] = {};
    int m_display_length = 0;
    PBDState m_state;
    PBDRegionTable m_regions;
    // Highlight of the region under the mouse.
    int m_highlight = 0;
    int m_highlight_count = 0;
    int m_highlight_x[PBD_REGION_POINTS] = {};
    int m_highlight_y[PBD_REGION_POINTS] = {};
    int m_highlight_id = -1;
    int m_capture = 0;
    int m_button_state = 0;  // buttons that went down on the control
    KCControlSite* m_site = nullptr;
    int m_width = 0;
    int m_height = 0;
};

// Font descriptions of the control's stock font default and of the three text size codes.
KCFontDesc PlotbadgeDefaultFont();
PBDFontSpec PlotbadgeFontSpec(const KCFontDesc& font);
