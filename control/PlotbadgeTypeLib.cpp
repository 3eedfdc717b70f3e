/*
 * Describes the control's two interfaces as constant tables. There are parameter lists per method,
 * a member table giving dispatch id, name, invoke kind, return type and parameters for the methods
 * and properties, and a second member table for the events. PlotbadgeDispatchInfo and
 * PlotbadgeEventInfo return references to these constants, which the type library registration
 * lists.
 */
#include "control/PlotbadgeTypeLib.h"

namespace {

using T = KCVarType;
constexpr KCInvokeKind M = KCInvokeKind::Method;

constexpr KCParamInfo kPen[] = {{"index", T::Short}, {"linewidth", T::Short}, {"style", T::Short}, {"color", T::Short}};
constexpr KCParamInfo kBrush[] = {{"index", T::Short}, {"style", T::Short}, {"color", T::Short}};
constexpr KCParamInfo kColor[] = {{"index", T::Short}, {"rgb", T::Long}};
constexpr KCParamInfo kText[] = {{"index", T::Short}, {"text", T::Text}, {"size", T::Short}, {"color", T::Short}};
constexpr KCParamInfo kObject[] = {{"index", T::Short},
                                   {"data1", T::ShortArray},
                                   {"count1", T::Short},
                                   {"data2", T::LongArray},
                                   {"count2", T::Short}};
constexpr KCParamInfo kAdd[] = {{"cmd_array", T::ShortArray}, {"count", T::Short}};
constexpr KCParamInfo kRemove[] = {{"cmd_index", T::Short}, {"cmd_name", T::Short}};
constexpr KCParamInfo kRegion[] = {{"reg_id", T::Short}, {"reg", T::ShortArray}, {"count", T::Short}, {"opt", T::Long}};
constexpr KCParamInfo kVersion[] = {{"vstr", T::Text}, {"len", T::Short}};
constexpr KCParamInfo kFont[] = {{"Font", T::Font}};

// The control's own methods use ids 1 to 11, and the negative ids go with Refresh, DoClick and the
// Font, ReadyState and hWnd properties. Font appears twice because its get and put share one id
// and differ only in invoke kind.
constexpr KCMemberInfo kMembers[] = {
    {1, "PBDReset", M, T::Empty, {}},
    {2, "PBDPen", M, T::Bool, kPen},
    {3, "PBDBrush", M, T::Bool, kBrush},
    {4, "PBDColor", M, T::Bool, kColor},
    {5, "PBDText", M, T::Bool, kText},
    {6, "PBDObject", M, T::Bool, kObject},
    {7, "PBDRefresh", M, T::Empty, {}},
    {8, "PBDAdd", M, T::Bool, kAdd},
    {9, "PBDRemove", M, T::Bool, kRemove},
    {10, "PBDMRegion", M, T::Long, kRegion},
    {11, "PBDGetVersion", M, T::Double, kVersion},
    {-550, "Refresh", M, T::Empty, {}},
    {-551, "DoClick", M, T::Empty, {}},
    {-512, "Font", KCInvokeKind::PropertyGet, T::Font, {}},
    {-512, "Font", KCInvokeKind::PropertyPut, T::Empty, kFont},
    {-525, "ReadyState", KCInvokeKind::PropertyGet, T::Long, {}},
    {-515, "hWnd", KCInvokeKind::PropertyGet, T::Long, {}},
};

// The three mouse events share this one parameter list; KeyDown and KeyUp share the next.
constexpr KCParamInfo kMouse[] = {{"Button", T::Short}, {"Shift", T::Short}, {"x", T::Long}, {"y", T::Long}};
constexpr KCParamInfo kKey[] = {{"KeyCode", T::ShortArray}, {"Shift", T::Short}};
constexpr KCParamInfo kKeyPress[] = {{"KeyAscii", T::ShortArray}};

constexpr KCMemberInfo kEvents[] = {
    {-605, "MouseDown", M, T::Empty, kMouse},
    {-606, "MouseMove", M, T::Empty, kMouse},
    {-607, "MouseUp", M, T::Empty, kMouse},
    {-602, "KeyDown", M, T::Empty, kKey},
    {-604, "KeyUp", M, T::Empty, kKey},
    {-603, "KeyPress", M, T::Empty, kKeyPress},
    {-609, "ReadyStateChange", M, T::Empty, {}},
};

// Both interface descriptions are kept in German, like the library description string.
constexpr KCInterfaceInfo kDispatch{PLOTBADGE_IID_DISPATCH, "_DPlotbadge",
                                    "Dispatch-Schnittstelle für Plotbadge Control", kMembers};
constexpr KCInterfaceInfo kEventInfo{PLOTBADGE_IID_EVENTS, "_DPlotbadgeEvents",
                                     "Ereignisschnittstelle für Plotbadge Control", kEvents};

}  // namespace

const KCInterfaceInfo& PlotbadgeDispatchInfo()
{
    return kDispatch;
}

const KCInterfaceInfo& PlotbadgeEventInfo()
{
    return kEventInfo;
}
