#pragma once
// The help service the dialogs' help buttons call: it shows the help topic of a context id.
// The application shell installs the real one; without it a help call does nothing.

class KCHelpService {
public:
    virtual ~KCHelpService() = default;
    // Shows the topic of `context_id`; the result (non-zero when shown) is not looked at by
    // the dialogs.
    virtual int ShowHelpTopic(int context_id) = 0;
};

// The service in use; null removes it.
void KCSetHelpService(KCHelpService* service);
KCHelpService* KCGetHelpService();
// Calls the service; 0 when there is none.
int KCShowHelpTopic(int context_id);
