/*
 * Runs file dialogs through a global service pointer and adds the program's rules around the
 * chooser: a default extension on saved names, and an overwrite question that sends the user back
 * to the chooser on any answer but yes. With no service set, KCRunFileDialog returns false at
 * once. Also splits filter text into (description, patterns) pairs.
 */
#include "foundation/core/KCFileDialog.h"

#include <sys/stat.h>

#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCText.h"

namespace {

KCFileDialogService* g_file_dialog = nullptr;

// A chooser never comes back more often than this for one request (a script that keeps
// answering the same existing file with "no" would otherwise never end).
constexpr int kMaxRounds = 100;

bool FileExists(const std::u16string& path)
{
    // Any entry that stat finds, a folder included, counts as existing.
    struct stat st {};
    return ::stat(KCToUtf8(path).c_str(), &st) == 0;
}

// The name part of a path has an extension (a dot after its first character).
bool HasExtension(const std::u16string& path)
{
    // Only '/' separates folders; "/a/.hidden" has start 3 and dot 3, so it has no extension, and
    // "/x.d/file" has its dot before the name and has none either.
    const std::size_t slash = path.find_last_of(u'/');
    const std::size_t start = slash == std::u16string::npos ? 0 : slash + 1;
    const std::size_t dot = path.find_last_of(u'.');
    return dot != std::u16string::npos && dot > start;
}

}  // namespace

void KCSetFileDialogService(KCFileDialogService* service) { g_file_dialog = service; }

KCFileDialogService* KCGetFileDialogService() { return g_file_dialog; }

std::u16string KCOverwriteQuestion(const std::u16string& path)
{
    return KCFormatString(u"%s ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?", path);
}

bool KCRunFileDialog(const KCFileDialogRequest& request, std::u16string& path, int* chosen_filter)
{
    if (!g_file_dialog)
        return false;
    for (int round = 0; round < kMaxRounds; ++round) {
        std::u16string chosen;
        // A cancel or an empty path ends the whole run, not just this round.
        if (!g_file_dialog->Ask(request, chosen) || chosen.empty())
            return false;
        // The extension is added before the overwrite check, so the check sees the name that will
        // be used.
        if (request.m_save && !request.m_default_ext.empty() && !HasExtension(chosen))
            chosen += u"." + request.m_default_ext;
        // Any answer other than KC_IDYES re-asks; the default notifier answers KC_IDOK, so under
        // it an existing file is never taken.
        if (request.m_save && (request.m_flags & KC_OFN_OVERWRITE_PROMPT) && FileExists(chosen) &&
            KCNotifyUser(KCOverwriteQuestion(chosen), u"", KC_MB_YESNO) != KC_IDYES)
            continue;
        path = std::move(chosen);
        if (chosen_filter) {
            const int f = g_file_dialog->ChosenFilter();
            *chosen_filter = f > 0 ? f : request.m_filter_index;
        }
        return true;
    }
    // Reached after kMaxRounds refusals; reported like a cancel.
    return false;
}

// "Text|*.a|Text 2|*.b||" splits into Text, *.a, Text 2, *.b and one empty part (a final bar adds
// none), giving two pairs; an odd last part is dropped, and the first pair with both parts empty
// ends the list.
std::vector<std::pair<std::u16string, std::u16string>> KCParseFileFilter(const std::u16string& filter)
{
    std::vector<std::u16string> parts;
    std::size_t start = 0;
    while (start < filter.size()) {
        const std::size_t bar = filter.find(u'|', start);
        if (bar == std::u16string::npos) {
            parts.push_back(filter.substr(start));
            break;
        }
        parts.push_back(filter.substr(start, bar - start));
        start = bar + 1;
    }
    std::vector<std::pair<std::u16string, std::u16string>> out;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty() && parts[i + 1].empty())
            break;
        out.emplace_back(parts[i], parts[i + 1]);
    }
    return out;
}
