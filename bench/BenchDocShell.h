#pragma once
// An application shell for benchmarks: it keeps the application's state and refreshes nothing;
// and a user who answers every message with OK.

#include <string>

#include "document/KCDocShell.h"
#include "foundation/core/KCNotifier.h"

class NullShell : public KCDocShell {
public:
    void RefreshTreePane() override {}
    void RefreshPropertiesPane() override {}
    void UpdateAllViews(int) override {}
    void ActivateDesignViews() override {}
    std::u16string GetVersionText() const override { return u""; }
};

// Answers every message with OK.
class QuietNotifier : public KCUserNotifier {
public:
    int Notify(std::u16string_view, std::u16string_view, int) override { return KC_IDOK; }
};
