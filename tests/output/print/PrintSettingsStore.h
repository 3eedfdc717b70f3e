#pragma once
// The application's print settings for tests and benchmarks: scales and flag words of the
// views, three printer slots, the parts-list word, the current printer, owner texts and web
// address, with the defaults of a first start.

#include <array>
#include <string>

#include "output/print/KCPrintSettings.h"
#include "output/print/PrintDevice.h"

namespace printtest {

struct PrintSettingsStore {
    PrintSettingsStore()
    {
        scale.fill(20);
        flags.fill(PRINT_FLAGS_DEFAULT);
    }
    KCPrintSettings Settings(bool with_printers = true)
    {
        KCPrintSettings s;
        s.m_pr_view_scale = scale.data();
        s.m_pr_view_flags = flags.data();
        s.m_printer = with_printers ? printers : nullptr;
        s.m_pl_params = &pl_params;
        s.m_current_printer = &current;
        s.m_owner = owner;
        s.m_web_address = &web;
        return s;
    }
    std::array<int, KC_PRINT_SETTING_VIEWS> scale;
    std::array<int, KC_PRINT_SETTING_VIEWS> flags;
    PrintDevice printers[KC_PRINT_SLOTS];
    int pl_params = 0;
    KCCurrentPrinter current;
    std::u16string owner[KC_OWNER_TEXTS];
    std::u16string web;
};

}  // namespace printtest
