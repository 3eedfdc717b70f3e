#pragma once
// The wx side of the services that headless code calls: message boxes (behind KCNotifyUser)
// and the desktop's file chooser (behind KCRunFileDialog). The application shell installs
// them at start-up; tests keep the recorders (KCRecordingNotifier, KCRecordingFileDialog).

#include <string>

#include "foundation/core/KCFileDialog.h"
#include "foundation/core/KCNotifier.h"

class wxWindow;

// A modal message box over the program's top window. Its buttons follow the type (OK, OK and
// "Abbrechen", "Ja"/"Nein"/"Abbrechen", "Ja"/"Nein"), labelled in German whatever the
// process's locale; a box without a caption carries the program's title.
class KCWxNotifier : public KCUserNotifier {
public:
    explicit KCWxNotifier(std::u16string default_caption) : m_default_caption(std::move(default_caption)) {}
    int Notify(std::u16string_view text, std::u16string_view caption, int type) override;

private:
    std::u16string m_default_caption;
};

// The desktop's file chooser with the request's title, filter (its preselected pattern) and
// first name. The read-only box has no counterpart here; the overwrite question is asked by
// KCRunFileDialog after the chooser closed.
class KCWxFileDialog : public KCFileDialogService {
public:
    bool Ask(const KCFileDialogRequest& request, std::u16string& path) override;
    int ChosenFilter() const override { return m_chosen_filter; }

private:
    int m_chosen_filter = 0;
};

// The wx filter text of a request's filter ("Text|*.a|Text 2|*.b").
std::u16string KCWxFilter(const std::u16string& filter);
