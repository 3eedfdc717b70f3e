// Golden files of a model made by hand with every kind of statement: the exchange file with
// usage tags (written at the time of the run, its time stamp normalised) and the metall S part
// list; the same bytes under a German locale.

#include <gtest/gtest.h>

#include <ctime>

#include "output/PartListWriter.h"
#include "output/StepWriter.h"
#include "tests/common/GermanLocale.h"
#include "tests/common/Golden.h"
#include "tests/output/ExportModels.h"

namespace {

using namespace exporttest;

// The time stamp of the header, in the header and in every location, as "<stamp>".
std::string Normalised(std::string text, const StepHeader& h)
{
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:%02d:%02d", h.m_year, h.m_month, h.m_day, h.m_hour,
                  h.m_minute, h.m_second);
    const std::string s = stamp;
    for (std::size_t at = text.find(s); at != std::string::npos; at = text.find(s, at))
        text.replace(at, s.size(), "<stamp>");
    return text;
}

TEST(StepGolden, MixedModel)
{
    for (int german = 0; german < 2; ++german) {
        std::unique_ptr<kctest::GermanLocale> locale;
        if (german)
            locale = std::make_unique<kctest::GermanLocale>();
        IDExportMetaData m;
        ASSERT_EQ(FillMixed(m, 1), 1);
        const StepHeader h = StepHeaderAt(u"Treppe Müller", u"Metallbau", std::time(nullptr));
        std::string text;
        ASSERT_EQ(WriteStepText(m, STEP_KIND_USAGE_TAGS, h, text), 0);
        std::string diff = kctest::CompareGolden(Normalised(text, h), "output/mixed_304.stp");
        EXPECT_TRUE(diff.empty()) << diff;
        ASSERT_EQ(WritePartListText(m, PARTLIST_KIND_METALL_S, text), 0);
        diff = kctest::CompareGolden(text, "output/mixed_203.sms");
        EXPECT_TRUE(diff.empty()) << diff;
    }
}

}  // namespace
