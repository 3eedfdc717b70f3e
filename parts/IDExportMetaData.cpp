#include "parts/IDExportMetaData.h"

int IDExportMetaData::BuildFromStair(IDExportMetaData&, const KIStairAccess&) { return 0; }

int IDExportMetaData::BuildFromSpiralStair(IDExportMetaData&, const KISpiralStairAccess&) { return 0; }
