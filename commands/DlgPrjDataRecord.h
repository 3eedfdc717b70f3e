#pragma once
// What the project data dialog edits: a copy of the stair's project and client texts. The
// opener copies the stair's record in and, after OK, back.

#include "model/ACProjectData.h"

struct DlgPrjDataRecord {
    ACProjectData m_project_data;
};
