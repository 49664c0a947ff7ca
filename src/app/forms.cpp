#include "app/forms.h"

#include "app/main_window.h"
#include "data/dm_zarem.h"
#include "refbooks/chooser_dialog.h"
#include "refbooks/date_dialog.h"
#include "refbooks/months_dialog.h"
#include "refbooks/period_dialog.h"
#include "register/patient_card.h"
#include "register/patient_list.h"

#include <functional>
#include <vector>

namespace {

std::vector<std::function<void()>>& destroyers()
{
    static std::vector<std::function<void()>> instance;
    return instance;
}

// A form that frees itself on close resets its variable itself; deleting
// a null variable later is harmless.
template <typename Form>
void create(Form*& variable)
{
    variable = new Form;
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
    create(Form7);
    create(Form2);
    create(Form32);
    create(Form5);
}

void destroyForms()
{
    while (!destroyers().empty()) {
        destroyers().back()();
        destroyers().pop_back();
    }
}
