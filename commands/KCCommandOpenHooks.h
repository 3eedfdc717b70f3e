#pragma once
// What opening a project asks of the editing commands, for the document's services: the stair
// of an old text project and the warning about railing connections left open.

#include "document/KCDocServices.h"

class KCCommandOpenHooks : public KCOpenProjectHooks {
public:
    int CreateStairFromOldProject(CKalvornDoc& doc) override;
    void WarnOpenConnections(CKalvornDoc& doc, int open_joints) override;
};
