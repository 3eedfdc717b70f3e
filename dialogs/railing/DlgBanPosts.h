#pragma once
// The posts dialog in its two modes: "Pfostenabstände" (how the inner posts of one side part
// are spread and put on the step raster) and "Pfosten ausrichten" (the measuring reference, the
// fixing with base plate and lateral elements, the offsets, and the profiles of the base plate
// and the webs through the mounting dialog). The explanatory picture is chosen from the state
// (PostsIcons); the offset fields stand beside it. All lengths read and show millimetres
// whatever the unit. The alignment mode's state rules are DlgBanPostsRules'
// (dialogs/railing/rules), the members the record's (commands/DlgBanPostsRecord.h).

#include "commands/DlgBanMountRecord.h"
#include "commands/DlgBanPostsRecord.h"
#include "dialogs/railing/DlgParamBase.h"
#include "dialogs/railing/rules/PostsRules.h"

#include <functional>

class DlgBanPosts : public DlgParamBase, public DlgBanPostsRecord {
public:
    enum : int {
        IDD = 408,
        ID_RASTER = 1065,
        ID_DEPTH = 1066,
        ID_EXTENSION = 1067,
        ID_SHIFT = 1068,
        ID_FIT_OFFSET = 1069,
        ID_EVENLY = 1256,
        ID_USE_RASTER = 1257,
        ID_VERTICAL = 1255,
        ID_FIT = 1254,
        ID_AT_STEP = 1122,
        ID_AT_BEAM = 1123,
        ID_PLATE_NONE = 1124,
        ID_PLATE_ABOVE = 1125,
        ID_PLATE_SIDE = 1126,
        ID_MITRE = 1432,
        ID_WEB = 1433,
        ID_LATERAL_NONE = 1434,
        ID_REFERENCE_LABEL = 1030,
        ID_PLATE_LABEL = 1029,
        ID_LATERAL_LABEL = 1028,
        ID_MOUNT = 3,
        ID_PICTURE = 1551,
        ID_HELP = 1479,
        HELP_DISTANCES = 155,
        HELP_ALIGNMENT = 154,
    };
    // The picture's frame (the icons are drawn to it).
    static constexpr int kPictureSize = 300;

    explicit DlgBanPosts(const DlgBanPostsRecord& record = {});

    const DlgBanPostsRecord& Record() const { return *this; }

    // The icon the dialog shows.
    int ShownIcon() const { return m_icon; }
    // How the mounting dialog runs (the real one unless replaced).
    using MountRun = std::function<int(DlgBanMountRecord& record)>;
    void SetMountRun(MountRun run) { m_mount_run = std::move(run); }

protected:
    bool OnInitDialog() override;

private:
    void Refresh();
    void ShowIcon(int icon);
    void ChooseMount();

    DlgBanPostsRules m_rules;
    int m_icon = 0;
    MountRun m_mount_run;
};
