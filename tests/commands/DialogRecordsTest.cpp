/*
 * Checks that each dialog record reports the dialog name the runner expects, and that freshly
 * built records carry the default ranges an opener leaves in place when it sets nothing.
 */
#include "commands/Dlg1DoubleRecord.h"
#include "commands/DlgFlightLimitsRecord.h"
#include "commands/DlgMeasModeStepRecord.h"
#include "commands/DlgPartListParamsRecord.h"
#include "commands/DlgPrintMarginRecord.h"
#include "commands/DlgPrintRecord.h"
#include "commands/DlgPrjDataRecord.h"
#include "commands/DlgStepRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The dialog runner picks the window by the record's name.
TEST(DialogRecords, EachNamesItsDialog)
{
    // Each record is held as a KCDialogRecord pointer beside the name it should report, so the
    // name is asked for through the base type.
    std::vector<std::pair<std::unique_ptr<KCDialogRecord>, std::string_view>> records;
    records.emplace_back(std::make_unique<Dlg1DoubleRecord>(), "Dlg1Double");
    records.emplace_back(std::make_unique<DlgFlightLimitsRecord>(), "DlgFlightLimits");
    records.emplace_back(std::make_unique<DlgStepRecord>(), "DlgStep");
    records.emplace_back(std::make_unique<DlgMeasModeStepRecord>(), "DlgMeasModeStep");
    records.emplace_back(std::make_unique<DlgPrjDataRecord>(), "DlgPrjData");
    records.emplace_back(std::make_unique<DlgPrintMarginRecord>(), "DlgPrintMargin");
    records.emplace_back(std::make_unique<DlgPrintRecord>(), "DlgPrint");
    records.emplace_back(std::make_unique<DlgPartListParamsRecord>(), "DlgPartListParams");
    for (const auto& [record, name] : records)
        EXPECT_EQ(record->DialogName(), name);
}

// What an opener that sets nothing hands over.
TEST(DialogRecords, DefaultsOfTheRanges)
{
    // Default-built records: the range bounds, the empty caption and the print-all switch checked
    // here are what a dialog gets unless its opener overwrites them.
    const Dlg1DoubleRecord one;
    EXPECT_EQ(one.m_min, -10000.0);
    EXPECT_EQ(one.m_max, 10000.0);
    EXPECT_EQ(one.m_caption, nullptr);
    const DlgMeasModeStepRecord measured;
    EXPECT_EQ(measured.m_inner_min, 0.0);
    EXPECT_EQ(measured.m_inner_max, 10000.0);
    EXPECT_EQ(measured.m_outer_min, 0.0);
    EXPECT_EQ(measured.m_outer_max, 10000.0);
    // A temporary is enough here, since only one field of it is read.
    EXPECT_EQ(DlgPrintRecord().m_print_all, 0);
}

}  // namespace
