#pragma once
// The control's property page. It is registered and can be created, but there is nothing on it
// to edit, and no host shows it: it carries only its caption and its one line of text.

#include "platform/KCComponent.h"

class CPlotbadgePropPage : public KCDispatchObject {
public:
    explicit CPlotbadgePropPage(KCModuleCount* module = nullptr);

    const KCInterfaceInfo& DispatchInfo() const override;
    const KCInterfaceInfo* EventInfo() const override { return nullptr; }

    static constexpr const char16_t* Caption() { return u"General"; }
    static constexpr const char16_t* Text() { return u"Plotbadge Control besitzt keine hier editierbaren Eigenschaften"; }
    // Size of the page in dialog units.
    static constexpr int Width() { return 250; }
    static constexpr int Height() { return 62; }

protected:
    KCResult DoInvoke(int id, KCInvokeKind kind, std::span<const KCVariant> args, KCVariant& result) override;
};
