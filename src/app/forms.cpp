/*
 * Builds the program's forms into their global variables and tears them down again. Each creation
 * also queues a closure that deletes that form, and teardown runs this queue from its end, so a
 * form may use those created before it for its whole life.
 */
#include "app/forms.h"

#include "app/main_window.h"
#include "data/data_module.h"
#include "dialogs/chooser_dialog.h"
#include "dialogs/date_dialog.h"
#include "dialogs/months_dialog.h"
#include "dialogs/period_dialog.h"
#include "documents/admission_card_dialog.h"
#include "documents/ambulatory_card_layout.h"
#include "refbooks/drug_book.h"
#include "refbooks/group_editor.h"
#include "refbooks/release_forms.h"
#include "refbooks/two_level_book.h"
#include "refbooks/universal_book.h"
#include "register/appointment_book.h"
#include "register/contact_search.h"
#include "register/diagnosis_dialog.h"
#include "register/icd_picker.h"
#include "register/patient_card.h"
#include "register/patient_list.h"
#include "register/prescription_editor.h"

#include <functional>
#include <vector>

namespace {

std::vector<std::function<void()>>& destroyers()
{
    // Constructed on first use, so it exists before the first form is queued.
    static std::vector<std::function<void()>> instance;
    return instance;
}

// A form that frees itself on close resets its variable itself; deleting
// a null variable later is harmless.
template <typename Form>
void create(Form*& variable)
{
    variable = new Form;
    // The capture refers to the global itself, not to the pointer's present value, so a variable
    // reset meanwhile is seen as null.
    destroyers().push_back([&variable] {
        delete variable;
        variable = nullptr;
    });
}

}  // namespace

void createForms()
{
    create(Form1);
    create(dmV);
    create(Form3);
    create(Form4);
    create(Form17);
    create(Form35);
    create(Form7);
    create(Lec);
    create(Form12);
    create(Form2);
    create(un_spr);
    create(Form6);
    create(Form8);
    create(Form32);
    create(Form5);
    create(FV);
    create(Form14);
    create(Form15);
    create(Form9);
    create(Form28);
}

void destroyForms()
{
    // Leaves the queue empty, so a second call does nothing.
    while (!destroyers().empty()) {
        destroyers().back()();
        destroyers().pop_back();
    }
}
