// The laboratory tab's pivot: its SQL, built for the dates the patient has
// for the current method, and the grid columns the data module gives it.

#include "register/card_lab_pivot.h"

#include "data/current_row.h"
#include "data/data_module.h"
#include "platform/ui/db_grid.h"
#include "register/patient_card.h"
#include "settings/shared_settings.h"

#include <QLabel>
#include <QTabWidget>

namespace patients {

namespace {

constexpr int kFirstDateColumn = 2;  // after the indicator and the unit
// labPivotSql writes this prefix into the aliases and pivotDateColumn strips it again, so both
// must go on using the same one.
const QString kDateFieldPrefix = QStringLiteral("dat");

}  // namespace

QStringList labPivotSql(int dates)
{
    QString results;
    // Numbering starts at kFirstDateColumn: two dates give dat2 bound to :date2 and dat3 bound to
    // :date3. With no dates the select keeps just the indicator and the unit.
    for (int column = kFirstDateColumn; column < kFirstDateColumn + dates; ++column)
        results += QStringLiteral(", (select b.RESULT from LAB_ISSL_BOL b where b.N_PRLAB = r.N_PRLAB and b.NOM = r.NOM"
                                  " and b.N_LISSL = r.N_LISSL and b.DATE_ISSLED = :%1) as %2%3")
                       .arg(pivotDateParam(column), kDateFieldPrefix)
                       .arg(column);
    // The join yields a row for every stored result, so an indicator with results on three dates
    // comes three times with identical columns; distinct folds them into one.
    return {QStringLiteral("select distinct s.NAME as \"Показатель\", s.ED_IZM as \"Ед.изм.\""), results,
            QStringLiteral("from LAB_ISSL_BOL r join SP_PRIZ_LAB_ISSL s on s.N_PRLAB = r.N_PRLAB"
                           " join LAB_ISSL_PRIZ l on l.N_PRLAB = r.N_PRLAB"
                           " where l.N_LISSL = :n_lissl and r.N_LISSL = :n_lissl and r.NOM = :nom"),
            QStringLiteral("order by l.NPP")};
}

QString pivotDateParam(int column)
{
    return QStringLiteral("date%1").arg(column);
}

int pivotDateColumn(const QString& fieldName)
{
    // Case is ignored because SQL may fold an unquoted alias to upper case: "DAT4" gives 4, while
    // "dat1" and "date" give 0.
    if (!fieldName.startsWith(kDateFieldPrefix, Qt::CaseInsensitive))
        return 0;
    bool isNumber = false;
    const int column = fieldName.mid(kDateFieldPrefix.size()).toInt(&isNumber);
    return isNumber && column >= kFirstDateColumn ? column : 0;
}

QList<QDate> latestDates(const QList<QDate>& dates, int last)
{
    // Counts from the end, so the input must already be ascending: seven dates with a limit of
    // four skip the first three.
    return dates.size() > last ? dates.mid(dates.size() - last) : dates;
}

}  // namespace patients

using patients::kShownStudyDates;

// Prepares IBQuery3 but leaves it closed for the caller to open. IBQuery2 must already be open for
// the same patient and method, since its rows supply the dates; mode 1 trims them to the latest
// ones.
void TForm7::Create_Query(int mode)
{
    IBQuery3.close();
    QList<QDate> dates;
    for (IBQuery2.first(); !IBQuery2.eof(); IBQuery2.next())
        dates << IBQuery2.fieldByName(QStringLiteral("DATE_ISSLED")).asDate();
    if (mode == 1 && !dates.isEmpty()) {
        LabLastDates = kShownStudyDates;
        dates = patients::latestDates(dates, LabLastDates);
    }
    // The text has to be set before the parameters, whose names and number depend on it.
    IBQuery3.setSql(patients::labPivotSql(int(dates.size())));
    for (int i = 0; i < dates.size(); ++i)
        IBQuery3.paramByName(patients::pivotDateParam(patients::kFirstDateColumn + i)).setAsDate(dates[i]);
    IBQuery3.paramByName(QStringLiteral("n_lissl")).setValue(data::currentValue(dmV->IBQuery53, "N_LISSL"));
    IBQuery3.paramByName(QStringLiteral("nom")).setValue(data::currentValue(dmV->IBQuery1, "NOM"));
}

bool TForm7::showsLabTab() const
{
    return isActiveWindow() && PageControl1->currentWidget() == TabSheet8;
}

void TForm7::clearResultColumns()
{
    DBGridEh11->clearColumns();
}

// A date column is titled with its date. The grid draws every column
// alike, the indicator and the unit without a look of their own.
void TForm7::addResultColumn(const data::LabColumn& column)
{
    // The column is bound by field name, from which pivotDateColumn can later recover its
    // position.
    ui::TColumnEh& added = DBGridEh11->addColumn(IBQuery3.field(column.field).fieldName()).setWidth(column.width);
    if (!column.title.isEmpty())
        added.setTitle(column.title);
    added.setReadOnly(true);
}

void TForm7::setStudyCountText(const QString& text)
{
    Label86->setText(text);
}
