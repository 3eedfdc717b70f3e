/*
 * Keeps the one installed help service in a pointer, and help calls answer 0 while none is set.
 */
#include "platform/ui/KCHelp.h"

namespace {
KCHelpService* g_help = nullptr;
}

void KCSetHelpService(KCHelpService* service)
{
    g_help = service;
}

KCHelpService* KCGetHelpService()
{
    return g_help;
}

int KCShowHelpTopic(int context_id)
{
    return g_help ? g_help->ShowHelpTopic(context_id) : 0;
}
