#pragma once
// An application shell for benchmarks: it keeps the application's state and refreshes nothing.

#include <string>

#include "document/KCDocShell.h"

class NullShell : public KCDocShell {
public:
    void RefreshTreePane() override {}
    void RefreshPropertiesPane() override {}
    void UpdateAllViews(int) override {}
    void ActivateDesignViews() override {}
    std::u16string GetVersionText() const override { return u""; }
};
