// The query builder's results: running the assembled text or one from a
// file, the grid's presentation and ordering, the text view, the ".sql"
// files, the export and the clipboard.

#include "reports/query_builder.h"

#include "platform/db/error.h"
#include "platform/export/grid_export.h"
#include "platform/ui/check_list_box.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "reports/query_file.h"
#include "reports/query_run.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <map>

namespace {

// The hourglass while a query runs, restored on every way out.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

QString errorText(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

}  // namespace

// A message of the builder; the builder is active again when it closes.
void Tzad_krit::message(const QString& text)
{
    ui::messageBox(text, ui::MsgKind::Information, ui::mbOK, this);
    FormActivate();
}

void Tzad_krit::Button10Click()
{
    reports::OutputFields fields{};
    for (int position = 0; position < reports::kOutputFieldCount; ++position)
        fields[size_t(position)] = RxCheckListBox2->checked(position);
    const reports::QueryCriteria c = criteria();
    try {
        BusyCursor busy;
        reports::openSelect(IBQuery1, readTransaction, reports::QueryAssembly(mode(), c, fields).lines());
    } catch (const std::exception&) {
        message(QStringLiteral("Ошибка в запросе. Проверьте значения критериев!"));
        return;
    }
    presentResult();
}

void Tzad_krit::presentResult()
{
    static const std::map<QString, int> widths{{QStringLiteral("Пол"), 25},
                                               {QStringLiteral("Кат. нераб."), 70},
                                               {QStringLiteral("Диагноз"), 300},
                                               {QStringLiteral("Нас. пункт"), 150},
                                               {QStringLiteral("Адрес"), 200}};
    for (int i = 0; i < DBGridEh1->columnCount(); ++i) {
        ui::TColumnEh& column = DBGridEh1->column(i);
        if (auto width = widths.find(column.fieldName()); width != widths.end())
            column.setWidth(width->second);
    }
    if (DBGridEh1->columnCount() > 0)
        DBGridEh1->column(0).setFooter(ui::FooterValue::Text, QStringLiteral("Всего"));
    if (DBGridEh1->columnCount() > 1)
        DBGridEh1->column(1).setFooter(ui::FooterValue::Count);
    DBGridEh1->setEnabled(true);
    DBGridEh1->show();
}

// The grid's markers order by column position, so quoted Russian aliases
// with blanks and dots sort as well as plain names.
void Tzad_krit::DBGridEh1SortMarkingChanged()
{
    const bool wasOpen = IBQuery1.active();
    const QStringList lines = reports::withOrdering(IBQuery1.sql(), DBGridEh1->orderByClause());
    IBQuery1.close();
    IBQuery1.setSql(lines);
    if (wasOpen)
        IBQuery1.open();
}

void Tzad_krit::N6Click()
{
    Panel3->setGeometry(QRect(Panel1->mapTo(this, QPoint(0, 0)), Panel1->size()));
    Memo1->setPlainText(IBQuery1.sql().join(QLatin1Char('\n')));
    Panel3->show();
    Panel3->raise();
}

std::optional<QString> Tzad_krit::askFile(bool saving)
{
    QFileDialog dialog(this, saving ? QStringLiteral("Сохранение текста запроса в файл")
                                    : QStringLiteral("Открытие файла запроса"));
    dialog.setObjectName(saving ? QStringLiteral("SaveDialog1") : QStringLiteral("OpenDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(QStringLiteral("sql"));
    dialog.setNameFilter(QStringLiteral("*.sql"));
    if (ui::showModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

void Tzad_krit::N3Click()
{
    if (const auto path = askFile(true))
        reports::writeQueryFile(*path, IBQuery1.sql());
}

// Loads a chosen file into the result's text; false when the dialog was
// cancelled or the file is missing (the text stays as it was).
bool Tzad_krit::Open_Zap()
{
    const auto path = askFile(false);
    if (!path)
        return false;
    if (!QFileInfo::exists(*path)) {
        message(QStringLiteral("Не найден файл ") + *path);
        return false;
    }
    const QStringList lines = reports::readQueryFile(*path);
    IBQuery1.close();
    IBQuery1.setSql(lines);
    return true;
}

void Tzad_krit::N1Click()
{
    if (Open_Zap())
        N6Click();
}

void Tzad_krit::N4Click()
{
    Open_Zap();
    if (IBQuery1.sqlText().trimmed().isEmpty()) {
        message(QStringLiteral("Текст запроса пуст."));
        return;
    }
    try {
        BusyCursor busy;
        reports::openSelect(IBQuery1, readTransaction, IBQuery1.sql());
    } catch (const std::exception& error) {
        IBQuery1.close();
        message(errorText(error));
        return;
    }
    presentResult();
}

void Tzad_krit::Exel1Click()
{
    TO_Exel(*DBGridEh1, excelApp_, excelBook_, QStringLiteral("Закрыть EXEL?"));
    FormActivate();
}

void Tzad_krit::N2Click()
{
    if (QApplication::focusWidget() != DBGridEh1 || !IBQuery1.active() || !DBGridEh1->hasSelection())
        return;
    BusyCursor busy;
    DBGridEh1->copySelection();
}
