/*
 * Forwards each drawing member of the wrapper to the bound control's dispatch interface by id,
 * packing the arguments as variants in the order the control reads them. Every method member goes
 * through Call, which answers KC_E_FAIL when no control is bound. Members that answer bool are
 * true only when the invoke succeeds and the control's integer result is non-zero. Short arguments
 * are narrowed to 16 bits by S on the way.
 */
#include "dialogs/stair/pictures/CPlotbadge.h"

#include <vector>

namespace {

// The cast keeps only the low 16 bits, so an int outside the short range arrives changed.
KCVariant S(int v)
{
    return KCVariant::Short(static_cast<std::int16_t>(v));
}

}  // namespace

int CPlotbadge::Create(std::u16string_view window_name, long style, const KCRect& rect, CPlotbadgeParent* parent,
                       int id)
{
    // A null parent leaves the wrapper unbound and the call answers 0.
    m_control = parent ? parent->CreateControl(CPLOTBADGE_CLSID, window_name, style, rect, id) : nullptr;
    return m_control ? 1 : 0;
}

KCResult CPlotbadge::Call(int id, std::span<const KCVariant> args, KCVariant* result)
{
    if (!m_control)
        return KC_E_FAIL;
    KCVariant ignored;
    // Invoke always gets a result slot: when the caller wants no result, a local variant takes it
    // and is dropped.
    return m_control->Invoke(id, KCInvokeKind::Method, args, result ? result : &ignored);
}

void CPlotbadge::PBDReset()
{
    Call(CPB_RESET, {});
}

bool CPlotbadge::PBDPen(short index, short width, short style, short color)
{
    KCVariant r;
    const KCVariant args[] = {S(index), S(width), S(style), S(color)};
    return KCSucceeded(Call(CPB_PEN, args, &r)) && r.integer != 0;
}

bool CPlotbadge::PBDBrush(short index, short style, short color)
{
    KCVariant r;
    const KCVariant args[] = {S(index), S(style), S(color)};
    return KCSucceeded(Call(CPB_BRUSH, args, &r)) && r.integer != 0;
}

bool CPlotbadge::PBDColor(short index, std::int32_t colorref)
{
    KCVariant r;
    const KCVariant args[] = {S(index), KCVariant::Long(colorref)};
    return KCSucceeded(Call(CPB_COLOR, args, &r)) && r.integer != 0;
}

bool CPlotbadge::PBDText(short index, std::u16string_view text, short size, short color)
{
    KCVariant r;
    const KCVariant args[] = {S(index), KCVariant::Text(text), S(size), S(color)};
    return KCSucceeded(Call(CPB_TEXT, args, &r)) && r.integer != 0;
}

bool CPlotbadge::PBDObject(short index, const std::int16_t* list, short count)
{
    KCVariant r;
    // A null list or a count of 0 or less sends an empty array, while the count word still goes
    // through as given.
    const std::size_t n = list && count > 0 ? static_cast<std::size_t>(count) : 0;
    const KCVariant args[] = {S(index), KCVariant::ShortArray(list, n), S(count), KCVariant::LongArray(nullptr, 0),
                              S(0)};
    return KCSucceeded(Call(CPB_OBJECT, args, &r)) && r.integer != 0;
}

void CPlotbadge::PBDRefresh()
{
    Call(CPB_REFRESH, {});
}

bool CPlotbadge::PBDAdd(const std::int16_t* list, short count)
{
    KCVariant r;
    const std::size_t n = list && count > 0 ? static_cast<std::size_t>(count) : 0;
    const KCVariant args[] = {KCVariant::ShortArray(list, n), S(count)};
    return KCSucceeded(Call(CPB_ADD, args, &r)) && r.integer != 0;
}

bool CPlotbadge::PBDRemove(short cmd_index, short cmd_name)
{
    KCVariant r;
    const KCVariant args[] = {S(cmd_index), S(cmd_name)};
    return KCSucceeded(Call(CPB_REMOVE, args, &r)) && r.integer != 0;
}

std::int32_t CPlotbadge::PBDMRegion(short region, const std::int16_t* points, short count)
{
    KCVariant r;
    // The count is of points, each two words: the region {0, 0, 109, 53} with count 2 sends all 4
    // words.
    const std::size_t n = points && count > 0 ? 2 * static_cast<std::size_t>(count) : 0;
    const KCVariant args[] = {S(region), KCVariant::ShortArray(points, n), S(count), KCVariant::Long(0)};
    // -1 stands for a failed invoke; otherwise the control's own answer is passed on.
    return KCSucceeded(Call(CPB_MREGION, args, &r)) ? r.integer : -1;
}

double CPlotbadge::PBDGetVersion(std::u16string_view text, short length)
{
    KCVariant r;
    const KCVariant args[] = {KCVariant::Text(text), S(length)};
    // A failed or unbound call answers 0.0.
    return KCSucceeded(Call(CPB_GETVERSION, args, &r)) ? r.real : 0.0;
}

void CPlotbadge::SetFont(const KCFontDesc& font)
{
    // The binding is checked here because the font is put as a property, not called as a method
    // through Call.
    if (!m_control)
        return;
    const KCVariant args[] = {KCVariant::Font(font)};
    KCVariant ignored;
    m_control->Invoke(CPB_STOCK_FONT, KCInvokeKind::PropertyPut, args, &ignored);
}

void CPlotbadge::Refresh()
{
    Call(CPB_STOCK_REFRESH, {});
}
