// The register's edit masks translated to Qt's and the values they store.

#include "platform/ui/edit_mask.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using ui::EditMask;

// The two notations swap the digit signs: 0 is a required digit in the register's masks and 9 in
// Qt's, while the other one is optional. The blank character is carried over and defaults to an
// underscore; the middle part, on saving literals, has no place in Qt's mask.
TEST(EditMask, TranslatesToQtNotation)
{
    const std::pair<const char*, const char*> cases[] = {
        {"000\\-000\\-000 00;1;_", "999-999-999 99;_"},
        {"L00.0", "A99.9;_"},
        {">LL;0;*", ">AA;*"},
        {"99/99/0000", "00.00.9999;_"},
        {"aAcC#", "nNxX#;_"},
        {"\\A9", "\\A0;_"},
    };
    for (const auto& [mask, qt] : cases)
        EXPECT_EQ(EditMask(mask).qtInputMask(), QString(qt)) << mask;
    EXPECT_TRUE(EditMask("").isEmpty());
    EXPECT_EQ(EditMask("").qtInputMask(), QString());
}

// An untouched mask stores an empty string, not its bare separators, and counts as complete, so
// the field may be left empty. A half-filled one keeps its separators and stores a space for each
// blank.
TEST(EditMask, SnilsKeepsItsLiteralsAndEmptyStoresNothing)
{
    const EditMask snils("000\\-000\\-000 00;1;_");
    EXPECT_TRUE(snils.savesLiterals());
    EXPECT_EQ(snils.storedValue("123-456-789 01"), "123-456-789 01");
    EXPECT_EQ(snils.storedValue("___-___-___ __"), "");
    EXPECT_EQ(snils.storedValue("123-45_-___ __"), "123-45 -      ");
    EXPECT_TRUE(snils.isComplete("123-456-789 01"));
    EXPECT_TRUE(snils.isComplete("___-___-___ __"));
    EXPECT_FALSE(snils.isComplete("123-45_-___ __"));
    EXPECT_EQ(snils.editText("123-456-789 01"), "123-456-789 01");
    EXPECT_EQ(snils.editText(""), "___-___-___ __");
}

// With 0 in the middle part the separators are dropped on storing and put back for editing.
TEST(EditMask, WithoutLiteralsTheValueHoldsOnlyTheTypedCharacters)
{
    const EditMask mask("000\\-000;0;_");
    EXPECT_EQ(mask.storedValue("123-456"), "123456");
    EXPECT_EQ(mask.editText("123456"), "123-456");
}

TEST(EditMask, QtBoxShowsTheEditTextAndGivesItBack)
{
    const std::pair<const char*, const char*> cases[] = {
        {"000\\-000\\-000 00;1;_", "123-456-789 01"},
        {"L00.0", "B18.1"},
        {"000\\-000;0;_", "123456"},
    };
    for (const auto& [spec, stored] : cases) {
        const EditMask mask(spec);
        QLineEdit box;
        // The mask goes in before the text, so that the box fits the text to its places.
        box.setInputMask(mask.qtInputMask());
        box.setText(mask.editText(stored));
        EXPECT_EQ(mask.storedValue(box.displayText()), QString(stored)) << spec;
        box.setText(mask.editText(""));
        EXPECT_EQ(mask.storedValue(box.displayText()), "") << spec;
    }
}

TEST(EditMask, LetterPlaceTakesCyrillicAndRequiredPlacesCount)
{
    // The last three places of L00.0 are required digits; B1 fills only one of them, so the text
    // is incomplete.
    const EditMask mask("L00.0");
    QLineEdit box;
    box.setInputMask(mask.qtInputMask());
    box.setText("Ж18.1");
    EXPECT_EQ(mask.storedValue(box.displayText()), "Ж18.1");
    box.setText("B1");
    EXPECT_FALSE(mask.isComplete(box.displayText()));
}

}  // namespace
