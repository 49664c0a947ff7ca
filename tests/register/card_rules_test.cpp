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
        {{1366, 900}, {951, 725}},    {{1920, 1080}, {1337, 870}},  // 951*1920/1366 = 1336.7, 725*1080/900 = 870
        {{1280, 1024}, {951, 825}},                                 // narrower: the width stays; 824.9 rounds up
        {{1024, 768}, {951, 619}},                                  // lower: the height shrinks (618.7)
        {{2732, 1800}, {1902, 1450}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(patients::scaledCardSize(c.screen), c.card) << c.screen.width() << "x" << c.screen.height();
}

// The card widens to show every tab caption whole when the screen has the
// room, and never outgrows the part of the screen windows may use.
TEST(CardScaling, WindowWidensForTheWholeTabCaptionsWithinTheScreen)
{
    const struct {
        QSize screen;
        QSize available;
        int tabsWidth;
        QSize card;
    } cases[] = {
        {{1366, 900}, {1366, 870}, 1230, {1230, 725}}, {{1366, 900}, {1366, 870}, 800, {951, 725}},
        {{1024, 768}, {1024, 740}, 1230, {1024, 619}}, {{1920, 1080}, {1920, 1050}, 1230, {1337, 870}},
        {{1366, 900}, {1366, 600}, 1230, {1230, 600}},  // a low work area bounds the height
    };
    for (const auto& c : cases)
        EXPECT_EQ(patients::cardWindowSize(c.screen, c.available, c.tabsWidth), c.card)
            << c.screen.width() << "x" << c.screen.height() << " tabs " << c.tabsWidth;
}

}  // namespace
