#include "reports/book_chooser.h"

#include "data/data_module.h"
#include "dialogs/chooser_dialog.h"
#include "platform/ui/lookup_combo_box.h"
#include "reports/report_inputs.h"

namespace reports {

namespace {

void bindBox(db::DataSource* source, const QString& keyField)
{
    ui::TRxDBLookupCombo& box = *Form2->RxDBLookupCombo2;
    box.setListSource(source);
    box.setKeyField(keyField);
    box.setListField(QStringLiteral("NAME"));
}

// Puts the benefit kinds back into the box on every way out, an error of
// the dialog included, so that the next command finds the chooser as built.
class BookBinding {
public:
    explicit BookBinding(const ChooserBook& book) : dataset_(*book.source->dataSet())
    {
        bindBox(book.source, book.keyField);
        dataset_.close();
        dataset_.open();
    }
    BookBinding(const BookBinding&) = delete;
    BookBinding& operator=(const BookBinding&) = delete;
    ~BookBinding() { restore(); }

    void restore()
    {
        if (restored_)
            return;
        restored_ = true;
        dataset_.close();
        bindBox(&dmV->DataSource4, QStringLiteral("N_KATLGOT"));
    }

private:
    db::Query& dataset_;
    bool restored_ = false;
};

}  // namespace

void runChosenFromBook(const ChooserBook& book, const QString& prompt,
                       const std::function<void(const QString& key)>& builder)
{
    BookBinding binding(book);
    runChosen(book.menuMode, prompt, [&](const QString& key) {
        binding.restore();
        builder(key);
    });
}

}  // namespace reports
