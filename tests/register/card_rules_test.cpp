#include "register/card_roles.h"
#include "register/card_scaling.h"

#include <gtest/gtest.h>

namespace {

TEST(CardScaling, HeightFollowsTheScreenWidthGrowsOnlyOnWideScreens)
{
    const struct {
        QSize screen;
        QSize card;
    } cases[] = {
        {{1366, 900}, {951, 725}},
        {{1920, 1080}, {1337, 870}},   // 951*1920/1366 = 1336.7, 725*1080/900 = 870
        {{1280, 1024}, {951, 825}},    // narrower: the width stays; 824.9 rounds up
        {{1024, 768}, {951, 619}},     // lower: the height shrinks (618.7)
        {{2732, 1800}, {1902, 1450}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(patients::scaledCardSize(c.screen), c.card) << c.screen.width() << "x" << c.screen.height();
}

}  // namespace
