/*
 * Takes the user's locale with numbers kept in the "C" form, and turns traces on unless
 * KALVORN_TRACES is unset, empty or "0".
 */
#include "app/core/KCProcessSetup.h"

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "foundation/core/KCOutput.h"

void KCSetUpProgramProcess()
{
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    const char* traces = std::getenv("KALVORN_TRACES");
    g_debug_switch = traces && *traces && std::strcmp(traces, "0") != 0 ? 1 : 0;
}
