// Feeds arbitrary bytes through the whole load of a project file: header and version check, the
// tree check, the stair type, the reader of the stored kind with its recalculation and the
// railing. A stair that opens then gets what the export view and the parts list build of it:
// the parts model and the export drawing of every group. Nothing may crash, hang (a count the
// reader lets through must not make these take minutes), read outside the buffer or trip the
// sanitizers; a refused file simply ends the run.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "document/KCProjectFile.h"
#include "drawdata/IDSpiralStairData.h"
#include "drawdata/IDStairData.h"
#include "geometry/KISpiralStairAccess.h"
#include "geometry/KIStairAccess.h"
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

// The parts model and the export drawing (all groups) of an opened stair, as the export view
// builds them; a stair whose geometry does not bind has none. A stair a save of ours writes
// takes well under a second here (the stored projects about 0.1 s, fifty fill beams on all six
// railing sides of three flights about 2 s with the sanitizers), so the -timeout of 10 s of
// the test command finds a count that runs away (100000 fill beams: over 10 s) and no big stair.
void BuildExport(const KCLoadedProject& p)
{
    constexpr int kAllGroups = 0x1F;
    if (p.m_spiral_stair) {
        auto access = std::make_unique<KISpiralStairAccess>();
        if (access->Create(p.m_spiral_stair.get()) != 0 || !access->Valid())
            return;
        auto data = std::make_unique<IDSpiralStairData>();
        if (data->Recalc(*access) == 0)
            data->BuildExportDrawing(*access, kAllGroups);
        return;
    }
    auto access = std::make_unique<KIStairAccess>();
    const int bound = p.m_stair ? access->Create(p.m_stair.get())
                      : p.m_rect_stair ? access->CreateRect(p.m_rect_stair.get())
                                       : -1;
    if (bound != 0 || !access->Valid())
        return;
    auto data = std::make_unique<IDStairData>();
    if (data->Recalc(*access) == 0)
        data->BuildExportDrawing(*access, kAllGroups);
}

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
    if (!KCReadProjectFromMemory(data, size, project).Ok())
        return 0;
    BuildExport(project);
    return 0;
}
