/*
 * Sends user messages to the installed notifier or, when none is set, to a fallback that writes
 * them to the error list and answers KC_IDOK whatever the button set.
 */
#include "foundation/core/KCNotifier.h"

#include "foundation/core/KCOutput.h"

namespace {

class ErrorListNotifier : public KCUserNotifier {
public:
    int Notify(std::u16string_view text, std::u16string_view caption, int) override
    {
        const std::u16string t(text), c(caption);
        if (c.empty())
            OutputErrorMessage(u"%s", t);
        else
            OutputErrorMessage(u"%s: %s", c, t);
        return KC_IDOK;
    }
};

ErrorListNotifier g_default_notifier;
KCUserNotifier* g_notifier = nullptr;

}  // namespace

void KCSetUserNotifier(KCUserNotifier* notifier) { g_notifier = notifier; }

KCUserNotifier* KCGetUserNotifier() { return g_notifier ? g_notifier : &g_default_notifier; }

int KCNotifyUser(std::u16string_view text, std::u16string_view caption, int type)
{
    return KCGetUserNotifier()->Notify(text, caption, type);
}
