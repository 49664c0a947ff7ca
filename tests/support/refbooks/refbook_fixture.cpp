/*
 * Builds the two start-up book windows on top of the data module and takes them down before it. In
 * between, TearDown checks that the other reference-book windows are really gone.
 */
#include "support/refbooks/refbook_fixture.h"

#include "refbooks/drug_book.h"
#include "refbooks/group_editor.h"
#include "refbooks/release_forms.h"
#include "refbooks/requisites_dialog.h"
#include "refbooks/two_level_book.h"
#include "refbooks/universal_book.h"

void RefbookTest::SetUp()
{
    DataModuleTest::SetUp();
    un_spr = new Tun_spr;
    Form8 = new TForm8;
}

void RefbookTest::TearDown()
{
    // deleteLater only queues the deletion, so the pointers can be checked only after
    // flushDeletes.
    for (QDialog* form : std::initializer_list<QDialog*>{Lec, FV, Form12, Form20})
        if (form)
            form->deleteLater();
    gui_test::flushDeletes();
    EXPECT_EQ(Lec, nullptr);
    EXPECT_EQ(FV, nullptr);
    EXPECT_EQ(Form12, nullptr);
    EXPECT_EQ(Form20, nullptr);
    delete Form8;
    Form8 = nullptr;
    delete un_spr;
    un_spr = nullptr;
    DataModuleTest::TearDown();
}
