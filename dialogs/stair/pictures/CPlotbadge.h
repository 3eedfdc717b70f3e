#pragma once
// The program's side of a graphic info control in a dialog: a thin wrapper that calls the
// control only through its dispatch interface, by dispatch id. The program never links the
// control's library; the control lives in a window of the dialog, which owns it, and the
// wrapper refers to it from the dialog's initialisation until the dialog closes.
//
// No result of the control is looked at by the pictures: the control refuses bad input on its
// own side (indexes out of range fall back to 0, over-long lists are refused).

#include "platform/KCComponent.h"
#include "platform/KCWindowless.h"

#include <cstdint>
#include <string_view>

// The class id of the graphic info control (as dialog templates name it).
inline constexpr KCClassId CPLOTBADGE_CLSID = KCMakeClassId("{479A6706-74F6-4FBC-8BD8-49A04BFC7E86}");

// Dispatch ids of the control's members and events that the program uses.
enum CPlotbadgeDispId : int {
    CPB_RESET = 1,
    CPB_PEN = 2,
    CPB_BRUSH = 3,
    CPB_COLOR = 4,
    CPB_TEXT = 5,
    CPB_OBJECT = 6,
    CPB_REFRESH = 7,
    CPB_ADD = 8,
    CPB_REMOVE = 9,
    CPB_MREGION = 10,
    CPB_GETVERSION = 11,
    CPB_STOCK_FONT = -512,
    CPB_STOCK_REFRESH = -550,
    CPB_EVENT_MOUSEMOVE = -606,
    CPB_EVENT_MOUSEUP = -607,
};

// The window a picture control is created in (a dialog offers this).
class CPlotbadgeParent {
public:
    // Creates the control of class `clsid` as a child window at `rect` (client pixels) with
    // the given id; returns its dispatch interface, owned by that window, or null when the
    // control could not be created (the window may then stay as an empty frame).
    virtual KCDispatch* CreateControl(const KCClassId& clsid, std::u16string_view window_name, long style,
                                      const KCRect& rect, int id) = 0;

protected:
    ~CPlotbadgeParent() = default;
};

class CPlotbadge {
public:
    CPlotbadge() = default;
    explicit CPlotbadge(KCDispatch* control) : m_control(control) {}
    CPlotbadge(const CPlotbadge&) = delete;
    CPlotbadge& operator=(const CPlotbadge&) = delete;
    // Only drops the reference: the control goes with its window.
    ~CPlotbadge() { m_control = nullptr; }

    // Creates the control by its class id in `parent` and binds the wrapper to it; non-zero on
    // success.
    int Create(std::u16string_view window_name, long style, const KCRect& rect, CPlotbadgeParent* parent, int id);
    // Binds the wrapper to a control created elsewhere (null unbinds).
    void Attach(KCDispatch* control) { m_control = control; }
    KCDispatch* GetControl() const { return m_control; }
    bool IsBound() const { return m_control != nullptr; }

    // Dispatch members, by id; a call on an unbound wrapper does nothing and answers false/0.
    void PBDReset();
    bool PBDPen(short index, short width, short style, short color);
    bool PBDBrush(short index, short style, short color);
    bool PBDColor(short index, std::int32_t colorref);
    bool PBDText(short index, std::u16string_view text, short size, short color);
    // Stores `count` words of `list` in an object slot; the long array is always null, 0.
    bool PBDObject(short index, const std::int16_t* list, short count);
    void PBDRefresh();
    bool PBDAdd(const std::int16_t* list, short count);
    bool PBDRemove(short cmd_index, short cmd_name);
    // A hot region of `count` points (`points` holds 2 × count words); option bits always 0.
    std::int32_t PBDMRegion(short region, const std::int16_t* points, short count);
    double PBDGetVersion(std::u16string_view text, short length);

    // The stock members: the Font property (put) and the Refresh method.
    void SetFont(const KCFontDesc& font);
    void Refresh();

private:
    KCResult Call(int id, std::span<const KCVariant> args, KCVariant* result = nullptr);

    KCDispatch* m_control = nullptr;
};

// Some dialogs name their picture wrappers so; it is the same class.
using CPlotbadgectrl1 = CPlotbadge;
