#include "reports/screen_list.h"

#include "data/data_module.h"
#include "platform/db/query.h"
#include "refbooks/book_commands.h"

namespace reports {

void showScreenList(int16_t menuMode, const QString& caption, const QStringList& sql, const Binds& values,
                    const std::vector<ColumnTitle>& titles)
{
    db::Query& list = dmV->IBQuery99;
    list.close();
    list.setSql(sql);
    list.fetchInSlices = true;  // the book shows the first rows while the rest arrives
    for (const auto& [name, value] : values)
        list.paramByName(name).setValue(value);
    for (const ColumnTitle& column : titles)
        list.fieldSettings(column.field).displayLabel = column.title;
    // The book opens the list when it is shown and closes it when it closes.
    refbooks::showBook(menuMode, caption, dmV->DataSource99);
}

}  // namespace reports
