#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/office/excel.h"
#include "platform/ui/form.h"
#include "reports/query_assembly.h"

#include <QDate>
#include <array>
#include <optional>

class QAction;
class QComboBox;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace ui {
class TDBGridEh;
class TDBLookupComboboxEh;
class TDateEdit;
class TRxCheckListBox;
}  // namespace ui

// The query builder "Создание запросов к базе данных (по случаям
// обращения)": criteria with their value panels and output fields make a
// selection of patients or of treatment cases; the result is shown in a
// grid, sorted, exported and copied; the query text is viewed, saved to a
// ".sql" file and run again from one. Results are read in a read-only
// transaction of the builder's own, so no text can change data or end the
// shared transaction.
class Tzad_krit : public ui::Form {
    Q_OBJECT
public:
    explicit Tzad_krit(QWidget* parent = nullptr);
    ~Tzad_krit() override;

    void FormShow() override;
    void FormActivate() override;
    void FormClose() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    // The commands.
    void Button10Click();  // "Сформировать"
    void N1Click();        // "Открыть" (hidden): load a file and show its text
    void N3Click();        // "Сохранить"
    void N4Click();        // "Выполнить": load a file and run the text
    void N6Click();        // "Текст"
    void Exel1Click();     // "Выгрузить в EXCEL"
    void N2Click();        // "Копировать в буфер"

    // The current query text; its last line is the ordering line.
    QStringList queryText() { return IBQuery1.sql(); }
    // What "Сформировать" reads from the panels at this moment.
    reports::QueryCriteria criteria() const;
    reports::QueryMode mode() const;

    db::Query IBQuery1;  // the result
    db::DataSource DataSource1{"DataSource1", &IBQuery1};
    db::Transaction readTransaction;  // the result's own, read only

    ui::TDBGridEh* DBGridEh1;
    ui::TRxCheckListBox* RxCheckListBox1;  // criteria
    QListWidget* ListBox1;                 // the criteria's values
    ui::TRxCheckListBox* RxCheckListBox2;  // output fields
    QRadioButton* RadioButtonPersons;
    QRadioButton* RadioButtonCases;
    QPushButton* Button10;
    QWidget* Panel1;  // the criteria area
    QWidget* Panel3;  // the text view
    QPlainTextEdit* Memo1;

    // The value panels' controls.
    ui::TDateEdit* DateEdit3;  // "С"
    ui::TDateEdit* DateEdit4;  // "ПО"
    QComboBox* ComboBoxSex;
    QRadioButton* AgeAtLeast;
    QRadioButton* AgeAtMost;
    QRadioButton* AgeExactly;
    QLineEdit* EditAge;
    QComboBox* ComboBoxLive;
    ui::TDBLookupComboboxEh* LookupKat;
    QComboBox* ComboBoxNerab;
    ui::TDBLookupComboboxEh* LookupRaion;
    ui::TDBLookupComboboxEh* LookupLgot;
    QCheckBox* CheckBox1;  // "Все льготниики"
    QLineEdit* EditCode;
    ui::TDBLookupComboboxEh* LookupDiag;
    QComboBox* ComboBoxTumour;
    QComboBox* ComboBoxState;
    ui::TDBLookupComboboxEh* LookupResult;
    ui::TDBLookupComboboxEh* LookupIshod;
    ui::TDBLookupComboboxEh* LookupVr;
    ui::TDBLookupComboboxEh* LookupEpid;
    ui::TDBLookupComboboxEh* LookupSoc;

    std::array<QGroupBox*, 15> panels{};  // by criterion position

private:
    void buildCommands();
    void buildLists(QWidget* area);
    void buildPanels(QWidget* area);
    QGroupBox* panel(int position, const QString& caption, QWidget* area);
    void buildGrid();

    void RadioGroup2Click();
    void setCaseFields();
    void hideResult();
    void RxCheckListBox1ClickCheck(int position);
    void Mark(int position);
    void ReMark(int position);
    void closePanel(int position);
    bool takeValue(int position, QString& valueText);
    void DBGridEh1SortMarkingChanged();
    void presentResult();
    bool Open_Zap();
    std::optional<QString> askFile(bool saving);
    void message(const QString& text);
    void runText();

    db::Query kat_, raion_, lgot_, diag7_;  // the builder's own lists
    db::DataSource katSource_{"DataSourceKat", &kat_};
    db::DataSource raionSource_{"DataSourceRaion", &raion_};
    db::DataSource lgotSource_{"DataSourceLgot", &lgot_};
    db::DataSource diagSource_{"DataSourceDiag", &diag7_};

    // Builder state: which criteria took a value, and the values stored
    // when their panels closed.
    std::array<bool, 15> critSet_{};
    QDate periodFrom_, periodTo_;
    QDate ageRefDate_;
    std::optional<qint64> doctorKey_;

    office::ExcelApplication excelApp_;
    office::ExcelWorkbook excelBook_;
};

extern Tzad_krit* zad_krit;
