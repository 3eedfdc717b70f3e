#pragma once
// What printing reads and writes of the application: the per-view scales and flag words
// ("PrViewScale", "PrViewFlags"), the three printer slots, the parts-list word
// ("PrViewPLParams"), the current printer, and the owner texts and web address of the title
// block. The application owns all of it; printing holds pointers (null: not available).

#include <string>

class PrintDevice;
struct KCCurrentPrinter;

inline constexpr int KC_PRINT_SETTING_VIEWS = 10;  // entries of the scale and flag arrays
inline constexpr int KC_PRINT_SLOTS = 3;
inline constexpr int KC_OWNER_TEXTS = 11;

// Bits of a view's flag word.
inline constexpr int PRINT_FLAG_SLOT = 0x07;
inline constexpr int PRINT_FLAG_COLOR = 0x08;
inline constexpr int PRINT_FLAG_FRAME = 0x10;
inline constexpr int PRINT_FLAG_5 = 0x20;
inline constexpr int PRINT_FLAG_CENTER = 0x40;
inline constexpr int PRINT_FLAGS_DEFAULT = 0x18;

struct KCPrintSettings {
    int* m_pr_view_scale = nullptr;   // KC_PRINT_SETTING_VIEWS entries
    int* m_pr_view_flags = nullptr;   // KC_PRINT_SETTING_VIEWS entries
    PrintDevice* m_printer = nullptr; // KC_PRINT_SLOTS slots
    int* m_pl_params = nullptr;
    KCCurrentPrinter* m_current_printer = nullptr;
    const std::u16string* m_owner = nullptr;        // KC_OWNER_TEXTS texts ("Owner1".."Owner11")
    const std::u16string* m_web_address = nullptr;  // "WebAddress"
};
