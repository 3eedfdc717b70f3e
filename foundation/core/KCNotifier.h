#pragma once
// Message boxes that computation code asks for. The computations never block on a window:
// they call KCNotifyUser, which by default writes the text to the output pane's error list;
// the application shell installs a notifier that shows a message box, tests a recorder.

#include <string>
#include <string_view>
#include <vector>

// Button sets and answers, numbered as the program's message boxes number them.
enum KCMessageType : int { KC_MB_OK = 0, KC_MB_OKCANCEL = 1, KC_MB_YESNOCANCEL = 3, KC_MB_YESNO = 4 };
enum KCMessageAnswer : int { KC_IDOK = 1, KC_IDCANCEL = 2, KC_IDYES = 6, KC_IDNO = 7 };

class KCUserNotifier {
public:
    virtual ~KCUserNotifier() = default;
    // Shows text with the given caption and button set; returns the answer.
    virtual int Notify(std::u16string_view text, std::u16string_view caption, int type) = 0;
};

// Keeps every message and answers with a preset answer (KC_IDOK unless set).
class KCRecordingNotifier : public KCUserNotifier {
public:
    struct Message {
        std::u16string text;
        std::u16string caption;
        int type;
    };
    int Notify(std::u16string_view text, std::u16string_view caption, int type) override
    {
        m_messages.push_back({std::u16string(text), std::u16string(caption), type});
        return m_answer;
    }
    std::vector<Message> m_messages;
    int m_answer = KC_IDOK;
};

// The notifier in use; null restores the default (error list, answer KC_IDOK).
void KCSetUserNotifier(KCUserNotifier* notifier);
KCUserNotifier* KCGetUserNotifier();
int KCNotifyUser(std::u16string_view text, std::u16string_view caption = u"", int type = KC_MB_OK);
