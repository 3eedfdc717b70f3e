// wx for the whole test program.
#include "tests/platform/ui/WxTestSupport.h"

[[maybe_unused]] static auto* const g_wx =
    ::testing::AddGlobalTestEnvironment(new kctest::WxEnvironment("test_normcheck_ui"));
