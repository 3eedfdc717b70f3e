// Feeds arbitrary bytes through the whole load of a project file: header and version check, the
// tree check, the stair type, the reader of the stored kind with its recalculation and the
// railing. Nothing may crash, hang, read outside the buffer or trip the sanitizers; a refused
// file simply ends the run.

#include <cstddef>
#include <cstdint>

#include "document/KCProjectFile.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCOutput.h"

namespace {

class NullSink : public KCOutputSink {
public:
    void AppendLine(KCOutputList, std::u16string_view) override {}
    void ClearList(KCOutputList) override {}
};

class NullNotifier : public KCUserNotifier {
public:
    int Notify(std::u16string_view, std::u16string_view, int) override { return KC_IDOK; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static NullSink sink;
    static NullNotifier notifier;
    KCSetOutputSink(&sink);
    KCSetOutputEnabled(1);
    KCSetUserNotifier(&notifier);
    g_debug_switch = 0;

    KCLoadedProject project;
    KCReadProjectFromMemory(data, size, project);
    return 0;
}
