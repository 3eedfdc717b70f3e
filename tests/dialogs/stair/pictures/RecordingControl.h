#pragma once
// A stand-in for the graphic info control: it records every dispatch call, checks each against
// the control's own type description (ids, kinds, argument types), and keeps what the calls
// leave in the control's tables and display list.

#include "control/PlotbadgeTypeLib.h"
#include "platform/KCComponent.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pictest {

struct RecordedCall {
    int id;
    KCInvokeKind kind;
    std::vector<KCVariant> args;              // arrays re-pointed into `arrays`
    std::vector<std::vector<std::int32_t>> arrays;  // copies of the array arguments (shorts or longs)
    KCResult check;                            // what the type description says of the call
    int Int(std::size_t i) const { return args.at(i).integer; }
};

class RecordingControl : public KCDispatch {
public:
    std::int32_t AddRef() override { return 1; }
    std::int32_t Release() override { return 1; }
    void* Query(const KCClassId&) override { return nullptr; }
    const KCInterfaceInfo& DispatchInfo() const override { return PlotbadgeDispatchInfo(); }
    const KCInterfaceInfo* EventInfo() const override { return &PlotbadgeEventInfo(); }
    KCResult Subscribe(KCEventHandler, int* cookie) override
    {
        *cookie = 1;
        return KC_S_OK;
    }
    KCResult Unsubscribe(int) override { return KC_S_OK; }

    KCResult Invoke(int id, KCInvokeKind kind, std::span<const KCVariant> args, KCVariant* result) override
    {
        RecordedCall c{id, kind, {args.begin(), args.end()}, {}, KCCheckCall(PlotbadgeDispatchInfo(), id, kind, args)};
        for (const KCVariant& a : args) {
            std::vector<std::int32_t> copy;
            if (a.type == KCVarType::ShortArray && a.shorts)
                copy.assign(a.shorts, a.shorts + a.length);
            if (a.type == KCVarType::LongArray && a.longs)
                copy.assign(a.longs, a.longs + a.length);
            c.arrays.push_back(std::move(copy));
        }
        calls.push_back(c);
        if (!KCSucceeded(c.check))
            return c.check;
        Apply(id, kind, args);
        if (result)
            *result = KCVariant::Bool(true);
        return KC_S_OK;
    }

    // The words of an array argument as 16-bit values.
    static std::vector<std::int16_t> Words(const RecordedCall& c, std::size_t arg)
    {
        std::vector<std::int16_t> w;
        for (std::int32_t v : c.arrays.at(arg))
            w.push_back(static_cast<std::int16_t>(v));
        return w;
    }

    std::vector<RecordedCall> calls;
    std::map<int, std::uint32_t> colors;
    std::map<int, std::array<int, 3>> pens;    // width, style, colour
    std::map<int, std::array<int, 2>> brushes; // style, colour
    std::map<int, std::vector<std::int16_t>> objects;
    std::vector<std::int16_t> display;
    KCFontDesc font;
    int resets = 0;
    int refreshes = 0;

private:
    void Apply(int id, KCInvokeKind kind, std::span<const KCVariant> a)
    {
        switch (id) {
        case 1:
            display.clear();
            ++resets;
            break;
        case 2:
            pens[a[0].integer] = {a[1].integer, a[2].integer, a[3].integer};
            break;
        case 3:
            brushes[a[0].integer] = {a[1].integer, a[2].integer};
            break;
        case 4:
            colors[a[0].integer] = static_cast<std::uint32_t>(a[1].integer);
            break;
        case 6:
            objects[a[0].integer].assign(a[1].shorts, a[1].shorts + std::min<std::size_t>(a[1].length, a[2].integer));
            break;
        case 7:
        case -550:
            ++refreshes;
            break;
        case 8:
            display.insert(display.end(), a[0].shorts, a[0].shorts + a[1].integer);
            break;
        case -512:
            if (kind == KCInvokeKind::PropertyPut)
                font = a[0].font;
            break;
        default:
            break;
        }
    }
};

}  // namespace pictest
