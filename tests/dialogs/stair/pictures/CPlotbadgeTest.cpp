/*
 * Checks that each CPlotbadge member forwards exactly one dispatch call, with its fixed id, invoke
 * kind, argument types and scalar values, as recorded by a RecordingControl. An unbound wrapper
 * must return failure values and call nothing. Create asks the parent dialog to make the control
 * and binds to whatever the parent returns.
 */
#include "dialogs/stair/pictures/CPlotbadge.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/dialogs/stair/pictures/RecordingControl.h"

namespace {

using pictest::RecordedCall;
using pictest::RecordingControl;
using T = KCVarType;

// One member call, together with the dispatch id, invoke kind and argument types it must produce.
struct WrapperCase {
    const char* name;
    std::function<void(CPlotbadge&)> call;
    int id;
    KCInvokeKind kind;
    std::vector<T> types;
    // Entries line up with types. Array, text and font arguments hold a 0 placeholder that is
    // never compared.
    std::vector<int> ints;  // the values of the scalar arguments, in order (arrays skipped)
};

TEST(CPlotbadge, EveryMemberGoesByItsDispatchIdWithTheControlsParameterTypes)
{
    // A single 721 command with four operands, passed as five words.
    const std::int16_t list[] = {721, 0, 0, 10, 10};
    const std::int16_t rect[] = {0, 0, 63, 63};
    const std::vector<WrapperCase> cases = {
        {"reset", [](CPlotbadge& c) { c.PBDReset(); }, 1, KCInvokeKind::Method, {}, {}},
        {"pen", [](CPlotbadge& c) { c.PBDPen(12, 1, 2, 14); }, 2, KCInvokeKind::Method,
         {T::Short, T::Short, T::Short, T::Short}, {12, 1, 2, 14}},
        {"brush", [](CPlotbadge& c) { c.PBDBrush(17, 5, 0); }, 3, KCInvokeKind::Method, {T::Short, T::Short, T::Short},
         {17, 5, 0}},
        {"colour", [](CPlotbadge& c) { c.PBDColor(32, 0xFEF1E7); }, 4, KCInvokeKind::Method, {T::Short, T::Long},
         {32, 0xFEF1E7}},
        {"text", [](CPlotbadge& c) { c.PBDText(3, u"Höhe", 2, 0); }, 5, KCInvokeKind::Method,
         {T::Short, T::Text, T::Short, T::Short}, {3, 0, 2, 0}},
        {"object", [&](CPlotbadge& c) { c.PBDObject(7, list, 5); }, 6, KCInvokeKind::Method,
         {T::Short, T::ShortArray, T::Short, T::LongArray, T::Short}, {7, 0, 5, 0, 0}},
        {"refresh", [](CPlotbadge& c) { c.PBDRefresh(); }, 7, KCInvokeKind::Method, {}, {}},
        {"add", [&](CPlotbadge& c) { c.PBDAdd(list, 5); }, 8, KCInvokeKind::Method, {T::ShortArray, T::Short},
         {0, 5}},
        {"remove", [](CPlotbadge& c) { c.PBDRemove(2, 721); }, 9, KCInvokeKind::Method, {T::Short, T::Short},
         {2, 721}},
        {"region", [&](CPlotbadge& c) { c.PBDMRegion(4, rect, 2); }, 10, KCInvokeKind::Method,
         {T::Short, T::ShortArray, T::Short, T::Long}, {4, 0, 2, 0}},
        {"version", [](CPlotbadge& c) { c.PBDGetVersion(u"", 0); }, 11, KCInvokeKind::Method, {T::Text, T::Short},
         {0, 0}},
        {"stock font", [](CPlotbadge& c) { c.SetFont(KCFontDesc{u"System", 10, 400}); }, -512,
         KCInvokeKind::PropertyPut, {T::Font}, {0}},
        {"stock refresh", [](CPlotbadge& c) { c.Refresh(); }, -550, KCInvokeKind::Method, {}, {}},
    };
    // A fresh recorder for each case, so exactly one recorded call can be required.
    for (const WrapperCase& wc : cases) {
        SCOPED_TRACE(wc.name);
        RecordingControl rec;
        CPlotbadge ctrl(&rec);
        wc.call(ctrl);
        ASSERT_EQ(rec.calls.size(), 1u);
        const RecordedCall& c = rec.calls[0];
        EXPECT_EQ(c.check, KC_S_OK);
        EXPECT_EQ(c.id, wc.id);
        EXPECT_EQ(c.kind, wc.kind);
        ASSERT_EQ(c.args.size(), wc.types.size());
        for (std::size_t i = 0; i < c.args.size(); ++i) {
            EXPECT_EQ(c.args[i].type, wc.types[i]) << "argument " << i;
            // Only scalar arguments carry an integer to compare; arrays, text and fonts are
            // checked by type alone.
            if (c.args[i].type != T::ShortArray && c.args[i].type != T::LongArray && c.args[i].type != T::Text &&
                c.args[i].type != T::Font) {
                EXPECT_EQ(c.args[i].integer, wc.ints[i]) << "argument " << i;
            }
        }
    }
}

// PBDObject sends its words in argument 1, a null long array of length 0 in argument 3, and 0 in
// argument 4. PBDMRegion sends 0 in argument 3.
TEST(CPlotbadge, ObjectsCarryNoLongDataAndRegionsNoOptionBits)
{
    RecordingControl rec;
    CPlotbadge ctrl(&rec);
    const std::int16_t list[] = {652, 1, 2, 660, 3, 4};
    const std::int16_t rect[] = {0, 0, 63, 63};
    ctrl.PBDObject(3, list, 6);
    ctrl.PBDMRegion(0, rect, 2);
    ASSERT_EQ(rec.calls.size(), 2u);
    const RecordedCall& object = rec.calls[0];
    EXPECT_EQ(RecordingControl::Words(object, 1), (std::vector<std::int16_t>{652, 1, 2, 660, 3, 4}));
    EXPECT_EQ(object.args[3].longs, nullptr);
    EXPECT_EQ(object.args[3].length, 0u);
    EXPECT_EQ(object.Int(4), 0);
    const RecordedCall& region = rec.calls[1];
    EXPECT_EQ(RecordingControl::Words(region, 1), (std::vector<std::int16_t>{0, 0, 63, 63}));
    EXPECT_EQ(region.Int(3), 0);
}

// With no control bound, PBDColor gives false, PBDMRegion gives -1, and the void members must
// return without effect.
TEST(CPlotbadge, AnUnboundWrapperCallsNothing)
{
    CPlotbadge ctrl;
    EXPECT_FALSE(ctrl.IsBound());
    EXPECT_FALSE(ctrl.PBDColor(1, 0));
    EXPECT_EQ(ctrl.PBDMRegion(0, nullptr, 0), -1);
    ctrl.PBDReset();
    ctrl.Refresh();
    ctrl.SetFont(KCFontDesc{});
}

// A dialog window that creates controls, as the frame does.
class FakeParent : public CPlotbadgeParent {
public:
    // Records every argument of the request. It hands out its own RecordingControl only while
    // registered is true, and null otherwise.
    KCDispatch* CreateControl(const KCClassId& clsid, std::u16string_view name, long style, const KCRect& rect,
                              int id) override
    {
        asked_clsid = clsid;
        asked_name = name;
        asked_style = style;
        asked_rect = rect;
        asked_id = id;
        return registered ? &control : nullptr;
    }
    RecordingControl control;
    bool registered = true;
    KCClassId asked_clsid;
    std::u16string asked_name;
    long asked_style = 0;
    KCRect asked_rect;
    int asked_id = 0;
};

// Create returns 1 once the parent gives a control, and later calls such as PBDRefresh reach that
// control.
TEST(CPlotbadge, CreateAsksTheParentForTheControlsClassAndBindsToIt)
{
    FakeParent parent;
    CPlotbadge ctrl;
    EXPECT_EQ(ctrl.Create(u"txt_pbd1", 0x50000000, KCRect{30, 50, 94, 114}, &parent, 1231), 1);
    EXPECT_EQ(parent.asked_clsid.ToString(), "{479A6706-74F6-4FBC-8BD8-49A04BFC7E86}");
    EXPECT_EQ(parent.asked_name, u"txt_pbd1");
    EXPECT_EQ(parent.asked_style, 0x50000000);
    // The rectangle from x 30 to x 94 gives a width of 64.
    EXPECT_EQ(parent.asked_rect.Width(), 64);
    EXPECT_EQ(parent.asked_id, 1231);
    EXPECT_EQ(ctrl.GetControl(), &parent.control);
    ctrl.PBDRefresh();
    EXPECT_EQ(parent.control.refreshes, 1);

    // A parent that returns null makes Create return 0 and leaves the wrapper unbound. A null
    // parent also gives 0.
    parent.registered = false;
    CPlotbadge missing;
    EXPECT_EQ(missing.Create(u"", 0, KCRect{}, &parent, 1232), 0);
    EXPECT_FALSE(missing.IsBound());
    EXPECT_EQ(missing.Create(u"", 0, KCRect{}, nullptr, 1232), 0);
}

}  // namespace
