#include <gtest/gtest.h>

#include "output/ui/PrintView.h"

TEST(PrintViewSkeleton, Registers)
{
    SUCCEED();
}
