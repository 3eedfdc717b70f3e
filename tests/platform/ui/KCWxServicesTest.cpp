// The desktop side of the file dialogs: the program's filter texts as the chooser takes them.

#include <gtest/gtest.h>

#include "platform/ui/KCWxServices.h"

TEST(WxFileDialog, FilterOfTheChooser)
{
    EXPECT_EQ(KCWxFilter(u"KALVORN6-Datei (*.kc6)|*.kc6|KALVORN5-Datei (*.kc5)|*.kc5||"),
              u"KALVORN6-Datei (*.kc6)|*.kc6|KALVORN5-Datei (*.kc5)|*.kc5");
    EXPECT_EQ(KCWxFilter(u"Kalvorn6 (*.kc6)|*.kc6|"), u"Kalvorn6 (*.kc6)|*.kc6");
    EXPECT_EQ(KCWxFilter(u""), u"");
}
