// The program's rules around the file chooser: the default extension of a saved name, the
// question before an existing file is replaced, and the filter text.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "foundation/core/KCFileDialog.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCText.h"
#include "tests/common/TestData.h"

namespace {

// Chooser installs a recording file dialog and a recording notifier as the global services and
// clears both again when it is destroyed. The loop below builds a fresh one for each case, so no
// answers carry over from one case to the next.
struct Chooser {
    Chooser()
    {
        KCSetFileDialogService(&files);
        KCSetUserNotifier(&notifier);
    }
    ~Chooser()
    {
        KCSetFileDialogService(nullptr);
        KCSetUserNotifier(nullptr);
    }
    // The test fills m_answers before KCRunFileDialog runs. Each entry is one chosen path, and
    // std::nullopt stands for a cancel.
    KCRecordingFileDialog files;
    KCRecordingNotifier notifier;
};

// Builds a save request with the default extension "kc6". Flags such as KC_OFN_OVERWRITE_PROMPT
// are passed through unchanged.
KCFileDialogRequest SaveRequest(unsigned flags = 0)
{
    KCFileDialogRequest r;
    r.m_save = true;
    r.m_default_ext = u"kc6";
    r.m_flags = flags;
    return r;
}

}  // namespace

TEST(FileDialog, DefaultExtensionOnlyForASavedNameWithoutOne)
{
    struct Case {
        bool save;
        std::u16string chosen;
        std::u16string path;
    };
    // Only the last path component counts when looking for an extension. So "/p/treppe.kc5" is
    // kept as it is, while "/p/treppe" becomes "/p/treppe.kc6".
    const Case cases[] = {
        {true, u"/p/treppe", u"/p/treppe.kc6"},
        {true, u"/p/treppe.kc5", u"/p/treppe.kc5"},
        {true, u"/p.alt/treppe", u"/p.alt/treppe.kc6"},  // a dot in a folder is no extension
        {true, u"/p/.treppe", u"/p/.treppe.kc6"},        // nor the dot of a hidden name
        {false, u"/p/treppe", u"/p/treppe"},
    };
    for (const Case& c : cases) {
        Chooser ch;
        KCFileDialogRequest r = SaveRequest();
        // With m_save false the chosen name comes back unchanged, even though a default extension
        // is set.
        r.m_save = c.save;
        ch.files.m_answers = {c.chosen};
        std::u16string path;
        ASSERT_TRUE(KCRunFileDialog(r, path));
        EXPECT_EQ(KCToUtf8(path), KCToUtf8(c.path));
    }
}

TEST(FileDialog, CancelAndNoServiceAnswerFalse)
{
    std::u16string path = u"unchanged";
    // No service is installed yet at this point, so the call answers false before any Chooser
    // exists.
    EXPECT_FALSE(KCRunFileDialog(SaveRequest(), path));
    Chooser ch;
    ch.files.m_answers = {std::nullopt};
    EXPECT_FALSE(KCRunFileDialog(SaveRequest(), path));
    EXPECT_EQ(path, u"unchanged");
    // The first call had no service, so only the cancelled call was recorded as a request.
    EXPECT_EQ(ch.files.m_requests.size(), 1u);
}

TEST(FileDialog, OverwriteQuestionComesOnlyForAnExistingFile)
{
    const std::string dir = kctest::TempDir("file_dialog_overwrite");
    const std::string existing = dir + "/da.kc6";
    std::ofstream(existing) << "x";
    Chooser ch;
    ch.notifier.m_answer = KC_IDNO;
    // The first answer is the existing file. The notifier answers KC_IDNO, so the dialog is asked
    // again and the second answer is taken. That answer gets the default extension, giving
    // "/neu.kc6".
    ch.files.m_answers = {KCFromUtf8(existing), KCFromUtf8(dir + "/neu")};
    std::u16string path;
    ASSERT_TRUE(KCRunFileDialog(SaveRequest(KC_OFN_OVERWRITE_PROMPT), path));
    EXPECT_EQ(KCToUtf8(path), dir + "/neu.kc6");
    ASSERT_EQ(ch.notifier.m_messages.size(), 1u);
    EXPECT_EQ(KCToUtf8(ch.notifier.m_messages[0].text),
              existing + " ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?");
    // Without the flag an existing file is taken at once.
    ch.files.m_answers = {KCFromUtf8(existing)};
    ASSERT_TRUE(KCRunFileDialog(SaveRequest(), path));
    // The count stays at one because no question is asked without the flag.
    EXPECT_EQ(ch.notifier.m_messages.size(), 1u);
}

TEST(FileDialog, FilterPairs)
{
    // Entries alternate between label and pattern, separated by '|'. A trailing "||" or a single
    // '|' ends the list, and text without any '|' yields no pairs.
    const auto pairs = KCParseFileFilter(u"KALVORN6-Datei (*.kc6)|*.kc6|KALVORN5-Datei (*.kc5)|*.kc5||");
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].first, u"KALVORN6-Datei (*.kc6)");
    EXPECT_EQ(pairs[0].second, u"*.kc6");
    EXPECT_EQ(pairs[1].second, u"*.kc5");
    EXPECT_EQ(KCParseFileFilter(u"Kalvorn6 (*.kc6)|*.kc6|").size(), 1u);
    EXPECT_TRUE(KCParseFileFilter(u"").empty());
    EXPECT_TRUE(KCParseFileFilter(u"nur Text").empty());
}
