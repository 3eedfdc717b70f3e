#pragma once
// The norm checks of a stair and of its railing against DIN 18065 and DIN EN ISO 14122-3.
//
// Every check reads the computed stair only. It zeroes the report (NORM_REPORT_SIZE entries,
// allocated by the caller), writes the report head as entry 0 and its entries after it, and
// returns the number of entries written; a railing check returns -1 when it refuses to run:
// the stair has no railing or its last computation failed, the railing of a stair with
// rectangular steps follows control points, the railing of a stair with winding steps does not,
// or the step lines of the railing cannot be made. A null report gives -1 too.

#include "normcheck/NormReport.h"

class ACStair;
class ACRectStair;
class ACSpiralStair;

// DIN 18065, stairs.
int CheckRectStairDin18065(const ACRectStair& stair, const DinLimits& limits, NormReportEntry* report);
int CheckStairDin18065(const ACStair& stair, const DinLimits& limits, NormReportEntry* report);
int CheckSpiralStairDin18065(NormReportEntry* report, const ACSpiralStair& stair, const DinLimits& limits);

// DIN 18065, railings.
int CheckRectStairBanisterDin18065(const ACRectStair& stair, const DinLimits& limits, NormReportEntry* report);
int CheckStairBanisterDin18065(const ACStair& stair, const DinLimits& limits, NormReportEntry* report);
int CheckSpiralStairBanisterDin18065(const ACSpiralStair& stair, const DinLimits& limits, NormReportEntry* report);

// DIN EN ISO 14122-3, stairs and railings.
int CheckRectStairIso14122(const ACRectStair& stair, NormReportEntry* report);
int CheckStairIso14122(const ACStair& stair, NormReportEntry* report);
int CheckSpiralStairIso14122(const ACSpiralStair& stair, NormReportEntry* report);
int CheckRectStairBanisterIso14122(const ACRectStair& stair, NormReportEntry* report);
int CheckStairBanisterIso14122(const ACStair& stair, NormReportEntry* report);
int CheckSpiralStairBanisterIso14122(const ACSpiralStair& stair, NormReportEntry* report);
