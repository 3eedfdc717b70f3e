/*
 * Checks the defaults of a new print context: floor plan view, slot 0, scale 20.
 */
#include <gtest/gtest.h>

#include "document/PrintContext.h"
#include "output/print/KCPrintOperations.h"

TEST(PrintOperations, NewContextShowsTheFloorPlan)
{
    PrintContextKCStair pc;
    EXPECT_EQ(pc.m_view, PRINT_VIEW_FLOORPLAN);
    EXPECT_EQ(pc.m_printer_slot, 0);
    EXPECT_EQ(pc.m_scale, 20);
}
