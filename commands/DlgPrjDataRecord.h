#pragma once
// What the project data dialog edits: a copy of the stair's project and client texts. The
// opener copies the stair's record in and, after OK, back.

#include "document/KCDocServices.h"
#include "model/ACProjectData.h"

struct DlgPrjDataRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgPrjData"; }

    ACProjectData m_project_data;
};
