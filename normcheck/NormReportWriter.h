#pragma once
// Writes the entries of one report: zeroes the 1000 entries, writes the head and appends while
// there is room (an entry that does not fit is dropped silently). A DIN section remembers
// whether it found something, also a finding that was dropped, so that no "OK" follows it.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/ACLengthTolerance.h"
#include "normcheck/NormReport.h"

namespace normcheck {

// Comparisons of counts, ratios and angles against limits allow this much.
inline constexpr double kTol = 1e-6;
// Lengths (goings, rises, heights, gaps, widths) are compared at the tolerance the walking rules
// of the plan use: a value within it of its limit is no finding.
inline constexpr double kLengthTol = AC_LENGTH_TOLERANCE;

// DIN EN ISO 14122-3: the least clear width of a stair (450 is the width of a stepladder).
inline constexpr double kIsoWidthMin = 600.0;

class ReportWriter {
public:
    ReportWriter(NormReportEntry* report, std::int32_t kind, std::int32_t flags, std::int32_t side,
                 std::int32_t index)
        : m_report(report)
    {
        std::fill(report, report + NORM_REPORT_SIZE, NormReportEntry{});
        Add({kind, flags, side, 0, index, 0.0, 0.0});
    }

    void Add(const NormReportEntry& e)
    {
        if (m_count < NORM_REPORT_SIZE)
            m_report[m_count++] = e;
    }
    // An entry outside the sections (warning, hint, ISO finding).
    void Entry(std::int32_t id, double value = 0.0, double limit = 0.0, std::int32_t index = 0,
               std::int32_t flags = 0)
    {
        Add({id, flags, 0, 0, index, value, limit});
    }
    void IsoRailing(std::int32_t id, int side, int flight, double value, double limit)
    {
        Add({id, 0, side, flight, 0, value, limit});
    }

    // DIN sections: the section entry, its findings, then "OK" when it found nothing.
    void Section(std::int32_t id, double value, double limit)
    {
        Entry(id, value, limit);
        m_found = false;
    }
    void Finding(std::int32_t id, double value, double limit, std::int32_t index = 0, std::int32_t flags = 0)
    {
        m_found = true;
        Entry(id, value, limit, index, flags);
    }
    // Marks the section failed without a finding of its own.
    void Failed() { m_found = true; }
    bool Found() const { return m_found; }
    void EndSection()
    {
        if (!m_found)
            Entry(NORM_DIN_OK);
    }

    int Count() const { return m_count; }

private:
    NormReportEntry* m_report;
    int m_count = 0;
    bool m_found = false;
};

// DIN EN ISO 14122-3: the pitch of a walking line, rise over going, 20 to 45 degrees; `index`
// names the walking line. The pitch is measured from two lengths, so it is compared as they are:
// a going within kLengthTol of the going that gives the limit for the rise keeps the limit.
inline void IsoPitch(ReportWriter& w, int index, double rise, double going)
{
    if (going <= 0.0 && rise <= 0.0)
        return;
    constexpr double deg = 3.14159265358979323846 / 180.0;
    const double pitch = std::atan2(rise, going) / deg;
    if (going < rise / std::tan(45.0 * deg) - kLengthTol)
        w.Entry(NORM_ISO_PITCH_TOO_STEEP, pitch, 45.0, index);
    else if (going > rise / std::tan(20.0 * deg) + kLengthTol)
        w.Entry(NORM_ISO_PITCH_TOO_FLAT, pitch, 20.0, index);
}

// DIN EN ISO 14122-3: a landing at least every 3000 mm of height; `index` names the run.
inline void IsoClimb(ReportWriter& w, int index, double climb)
{
    if (climb > 3000.0 + kLengthTol)
        w.Entry(NORM_ISO_CLIMB_TOO_HIGH, climb, 3000.0, index);
}

// Building class of a limit record, by the rule of GetDinLimits.
inline int ClassOf(const DinLimits& limits)
{
    return limits.m_class >= 0 && limits.m_class < DIN_CLASSES ? limits.m_class : 0;
}
// Classes 2 and 3: buildings in general.
inline bool IsGeneralBuilding(int cls) { return cls >= 2; }

}  // namespace normcheck
