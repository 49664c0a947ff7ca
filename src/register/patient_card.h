#pragma once

#include "data/window_hooks.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/form.h"
#include "register/card_shown_lists.h"

#include <QtGlobal>
#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace ui {
class TDBComboBoxEh;
class TDBDateEdit;
class TDBEdit;
class TDBGridEh;
class TDBLookupComboboxEh;
class TDBMemo;
class TDBText;
}

// The patient card: everything the register holds about one patient, on
// ten tab sheets over the data module's datasets. The patient list opens
// the patient row and the first datasets, sets NewCard and the caption and
// shows the card modally on its first tab. Every change of tab, "Сохранить"
// and closing save the card; the user's SQL role hides or locks tabs.
//
// The frame names the containers that the tabs' own controls go into and
// that the role rules lock: EpidHeaderPanel (the epidemiological tab's
// header), and on the visits page BitBtn20/BitBtn21 (visit dates),
// BitBtn27/BitBtn28 and BitBtn17 (examinations), Panel2, ExamTextGroup and
// ExamDatesGroup.
//
// The card is the data module's laboratory card: LabIs rebuilds its pivot.
class TForm7 : public ui::Form, public data::LabCard {
    Q_OBJECT
public:
    explicit TForm7(QWidget* parent = nullptr);
    ~TForm7() override;

    // Tab sheets, in page-index order of PageControl1. All owned by the form.
    QTabWidget* PageControl1;
    QWidget* TabSheet1;    // "Паспортные данные"
    QWidget* TabSheet4;    // "Диагноз"
    QWidget* TabSheet5;    // "Обращения"
    QWidget* TabSheet6;    // "Консилиум"
    QWidget* TabSheet7;    // "Вакцинация"
    QWidget* TabSheet8;    // "Лаб.иссл."
    QWidget* TabSheet9;    // "Дополн.иссл."
    QWidget* TabSheet2;    // "Назначение препаратов"
    QWidget* TabSheet3;    // "Примечания"
    QWidget* TabSheet10;   // "Эпид.учет"
    QTabWidget* PageControl3;   // on "Обращения": TabSheet14, TabSheet15
    QWidget* TabSheet14;
    QWidget* TabSheet15;
    QTabWidget* PageControl4;   // on "Назначение препаратов": TabSheet16, TabSheet17
    QWidget* TabSheet16;
    QWidget* TabSheet17;
    QTabWidget* PageControl2;   // on "Эпид.учет": TabSheet11 to TabSheet13
    QWidget* TabSheet11;
    QWidget* TabSheet12;
    QWidget* TabSheet13;
    QWidget* EpidHeaderPanel;

    // Bottom panel.
    QToolButton* RxSpeedButton4;   // "Печать"
    QMenu* PopupMenu2;             // the documents of the patient
    QPushButton* Button2;          // "Выход"
    QPushButton* Button3;          // "Отменить"
    QPushButton* Button5;          // "Сохранить"
    // Batch printing, never shown: the panel lists the documents of one
    // group of PopupMenu2 with check marks; "OK" prints the ticked ones.
    QWidget* Panel5;
    QListWidget* RxCheckListBox1;
    QToolButton* SpeedButton1;     // closes the panel
    QToolButton* SpeedButton2;     // "OK"

    // Passport tab.
    QLabel* DoctorLabel;                          // "Врач   " and the doctor
    ui::TDBEdit* DBEdit12;                        // surname
    ui::TDBEdit* DBEdit_IMJA;
    ui::TDBEdit* DBEdit_OTCH;
    ui::TDBEdit* DBEdit_UID;
    ui::TDBEdit* DBEdit_NOM_POL;                  // "№ полиса"
    ui::TDBComboBoxEh* DBComboBoxEh_PR_LIVE;      // "Житель города\села"
    ui::TDBComboBoxEh* DBComboBoxEh_PRIZ_UCH;     // "Состояние учета"
    ui::TDBLookupComboboxEh* DBLookupComboboxEh_KOD_LPU;   // "Леч.учрежд. по м/ж"
    ui::TDBLookupComboboxEh* DBLookupComboboxEh5; // patient category
    ui::TDBComboBoxEh* DBComboBoxEh_KAT_NERAB;    // category of a patient who does not work
    QLabel* LabelKatNerab;
    ui::TDBEdit* DBEdit_MES_R;
    QLabel* LabelMesR;
    ui::TDBEdit* DBEdit_DOLG;
    QLabel* LabelDolg;

    // Patient fields of the diagnosis tab.
    ui::TDBLookupComboboxEh* DBLookupComboboxEh_COD_VR;   // attending doctor
    ui::TDBEdit* DBEdit23;                        // weight
    ui::TDBEdit* DBEdit_ROST;                     // height
    ui::TDBText* DBText_PL_TELA;                  // body surface

    // Benefit categories of the patient (drug tab).
    ui::TDBGridEh* DBGridEhKatLgot;
    QPushButton* BitBtn4;                         // "Добавить категорию"
    QPushButton* BitBtn5;                         // "Удалить категорию"

    // Diagnosis group of the diagnosis tab.
    ui::TDBGridEh* DBGridEh6;                     // the diagnoses: main tick and text
    ui::TDBMemo* DBMemo_DIAG_SOPUT;               // "Сопутствующие"
    QPushButton* BitBtn29;                        // picks concomitant diseases
    QPushButton* BitBtn11;                        // "Добавить диагноз"
    QPushButton* BitBtn12;                        // "Удалить диагноз"

    // Prescriptions received and recommendations planned (drug tab).
    ui::TDBGridEh* DBGridEh1;                     // "Получено", dmV.IBQuery24
    QPushButton* BitBtn3;                         // "Новый рецепт"
    QPushButton* BitBtn7;                         // "Корректировать рецепт"
    QPushButton* BitBtn6;                         // "Удалить рецепт"
    ui::TDBGridEh* DBGridEh4;                     // "Запланировано", dmV.IBQuery27
    QPushButton* BitBtn8;                         // "Новые рек."
    QPushButton* BitBtn9;                         // "Коррект. рекоменд."
    QPushButton* BitBtn10;                        // "Удалить рек."

    // Notes tab.
    ui::TDBMemo* DBMemo_PRIMEC;

    // Visits tab: the visit dates on the left, beside the inner pages.
    ui::TDBGridEh* DBGridEhVisits;                // "Дата обращения", dmV.IBQuery43
    QPushButton* BitBtn20;                        // "Добавить запись"
    QPushButton* BitBtn21;                        // "Удалить запись"
    // The visit panel (Panel10) on "   Обращения   ".
    QWidget* Panel10;
    ui::TDBMemo* DBMemo_SHEMA_LECH;               // "Схема лечения"
    QPushButton* BitBtn46;                        // picks treatment schemes
    ui::TDBMemo* DBMemo_DIAGNOZ;                  // "Диагноз"
    QPushButton* BitBtn43;                        // "Копировать из основного"
    ui::TDBGridEh* DBGridEhVisitFeatures;         // the visit's diagnosis features, dmV.IBQuery67
    QPushButton* BitBtn44;                        // "Добавить диагноз"
    QPushButton* BitBtn45;                        // "Удалить диагноз"
    ui::TDBMemo* DBMemo_REKOM;                    // "Рекомендации"
    QPushButton* BitBtn42;                        // picks recommendations
    ui::TDBDateEdit* DBDateEdit2;                 // sick leave from
    ui::TDBDateEdit* DBDateEdit3;                 // sick leave to
    ui::TDBText* DBText_BLIST_DLIT;               // "дней"
    QToolButton* RxSpeedButton3;                  // "Печать": the documents of the visit
    QMenu* PopupMenu3;
    // Examinations on "   Осмотры   ".
    ui::TDBGridEh* DBGridEhExams;                 // "Дата осмотра", dmV.IBQuery29
    ui::TDBDateEdit* DBDateEdit_DAT_OSM;          // in Panel2
    ui::TDBMemo* DBMemo_TEXT;                     // "Текст осмотра"
    QPushButton* BitBtn17;                        // "Копировать из шаблона"
    QPushButton* BitBtn18;                        // "Печать осмотра"
    QPushButton* BitBtn27;                        // "Добавить запись"
    QPushButton* BitBtn28;                        // "Удалить запись"

    // Consilium tab.
    ui::TDBGridEh* DBGridEh5;                     // the consilia, dmV.IBQuery44
    QPushButton* BitBtn13;                        // "Добавить запись"
    QPushButton* BitBtn14;                        // "Удалить запись"

    // Vaccination tab.
    ui::TDBGridEh* DBGridEhVaccinations;          // dmV.IBQuery46, edited in the grid
    QPushButton* BitBtn22;                        // "Добавить запись"
    QPushButton* BitBtn23;                        // "Удалить запись"
    QPushButton* Button6;                         // "Печать табл."
    QPushButton* BitBtn47;                        // "Карта проф.прививок"

    // Epidemiological tab: the header's and the pages' fields of the patient
    // row, and the lists, each with its add and delete buttons.
    ui::TDBEdit* DBEdit_UID_Epid;                 // "Эпид. №"
    QPushButton* BitBtn16;                        // "V": writes the lists
    QPushButton* BitBtn1;                         // "Печать карты эпидрасследования"
    ui::TDBEdit* DBEdit_DETI;                     // "Сведения о детях"
    ui::TDBGridEh* DBGridEhAdres;                 // "Адреса", dmV.IBQuery74
    QPushButton* BitBtn30;
    QPushButton* BitBtn31;
    QPushButton* BitBtn49;                        // "Копировать из карты"
    ui::TDBGridEh* DBGridEhKontakt;               // "Контактные", dmV.IBQuery75
    QPushButton* BitBtn32;                        // adds through the contact search
    QPushButton* BitBtn33;
    ui::TDBGridEh* DBGridEhBerem;                 // "Беременности", dmV.IBQuery70
    QPushButton* BitBtn40;
    QPushButton* BitBtn41;
    ui::TDBGridEh* DBGridEhVyv;                   // "Данные по выявлению", dmV.IBQuery77
    QPushButton* BitBtn36;
    QPushButton* BitBtn37;
    ui::TDBGridEh* DBGridEhUchet;                 // "Учетные данные", left: dmV.IBQuery76
    ui::TDBGridEh* DBGridEhUchet2;                // right: the same rows, other columns
    QPushButton* BitBtn34;
    QPushButton* BitBtn35;
    ui::TDBMemo* DBMemo_PRIM_EPID;                // "Особые отметки"
    ui::TDBGridEh* DBGridEhRazZab;                // "Развитие заболевания", dmV.IBQuery78
    QPushButton* BitBtn38;
    QPushButton* BitBtn39;
    ui::TDBEdit* DBEdit_DIAG_PATAN;               // "Патологоанатомический диагноз"

    // Laboratory tab: the methods, the pivot of results by date and its commands.
    ui::TDBGridEh* DBGridEhLabMethods;            // "Виды исследования", dmV.IBQuery53
    ui::TDBGridEh* DBGridEh11;                    // "Результаты", the pivot IBQuery3
    QLabel* Label86;                              // "Всего N анализов"
    QPushButton* BitBtn19;                        // "Добавить запись"
    QPushButton* BitBtn24;                        // "Удалить запись"
    QPushButton* RxSpeedButton2;                  // "Печать результата"
    QPushButton* RxSpeedButton5;                  // "Забрать анализы из лаборатории"
    QMenu* PopupMenu1;                            // of DBGridEh1, DBGridEh4 and DBGridEh11: Exel1, Excel1

    // Additional investigations tab.
    ui::TDBGridEh* DBGridEh10;                    // "Исследования пациента", dmV.IBQuery52
    QPushButton* BitBtn25;                        // "Добавить запись"
    QPushButton* BitBtn26;                        // "Удалить запись"

    // The laboratory tab's own datasets: the study dates and the pivot.
    db::Query IBQuery2;
    db::Query IBQuery3;
    db::DataSource DataSource3;

    // Handlers.
    void FormShow() override;
    bool PageControl1Changing();    // false refuses leaving the passport tab
    void Button5Click();            // the card's save
    void Button3Click();            // "Отменить"
    void Button2Click();            // "Выход"
    bool FormCloseQuery() override;
    void FormClose() override;      // a failed save keeps the card open, unless the user discarded
    void TabSheet2Show();
    void DBEdit12Exit();
    void DBLookupComboboxEh5KeyValueChanged();
    void DBEdit23Exit();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn11Click();
    void BitBtn12Click();
    void DBGridEh6Columns1EditButtons0Click();
    void DBGridEh6DblClick();
    void BitBtn29Click();
    // A new prescription header of the patient (PrizRek says which kind);
    // false when the patient has no benefit category.
    bool New_RNakl();
    void BitBtn3Click();
    void BitBtn8Click();
    void BitBtn7Click();
    void BitBtn9Click();
    void BitBtn6Click();
    void BitBtn10Click();
    // Visits and examinations.
    void TabSheet5Show();
    void TabSheet15Show();
    void BitBtn20Click();
    void BitBtn21Click();
    void BitBtn44Click();
    void BitBtn45Click();
    void BitBtn46Click();
    void BitBtn42Click();
    void BitBtn43Click();
    // `typedField` names the date the user typed (BLIST_NACH or BLIST_END), if any.
    void DBDateEdit2Exit(const QString& typedField = QString());
    void BitBtn27Click();
    void BitBtn28Click();
    void BitBtn17Click();
    void BitBtn18Click();
    // Consilia.
    void TabSheet6Show();
    void BitBtn13Click();
    void DBGridEh5DblClick();
    void BitBtn14Click();
    // Vaccinations.
    void TabSheet7Show();
    void BitBtn22Click();
    void BitBtn23Click();
    void Button6Click();
    void BitBtn47Click();
    // Laboratory results.
    void TabSheet8Show();
    void BitBtn19Click();
    void BitBtn24Click();
    void DBGridEh11DblClick();
    void RxSpeedButton2Click();
    void Exel1Click();
    void Excel1Click();
    void RxSpeedButton5Click();
    // Puts the pivot's SQL and parameters into IBQuery3 without opening it:
    // mode 1 the last LabLastDates dates of IBQuery2 (open on the patient's
    // dates of the current method), 0 all of them.
    void Create_Query(int mode);
    // Additional investigations.
    void TabSheet9Show();
    void BitBtn25Click();
    void DBGridEh10DblClick();
    void BitBtn26Click();

    // Epidemiological registration.
    void TabSheet10Show();
    void BitBtn30Click();
    void BitBtn31Click();
    void BitBtn32Click();
    void BitBtn33Click();
    void BitBtn40Click();
    void BitBtn41Click();
    void BitBtn36Click();
    void BitBtn37Click();
    void BitBtn34Click();
    void BitBtn35Click();
    void BitBtn38Click();
    void BitBtn39Click();
    void BitBtn16Click();
    void BitBtn49Click();
    void BitBtn1Click();

    // Batch printing: MenuAdd lists the items of PopupMenu2 of one group
    // (1 the consents, 2 the referrals), SpeedButton2Click prints the
    // ticked ones in list order, SpeedButton1Click closes the panel.
    void MenuAdd(int group);
    void SpeedButton1Click();
    void SpeedButton2Click();
    // The lists of the epidemiological tab, in the order "V" writes them.
    std::vector<db::Query*> epidLists() const;

    // Puts the card on a page as the program does, without the checks and
    // the save of a change made by the user.
    void setActivePage(int index);

    // The datasets the card's save applies, in the order it applies them.
    std::vector<db::Query*> savedDatasets() const;

private:
    void FormCreate();
    void buildPages();
    void buildBottomPanel();
    void buildPatientPrintMenu();
    void buildBatchPrintPanel();
    void buildGridMenu();
    void buildPassportTab();
    void buildDiagnosisPatientFields();
    void buildBenefitCategories();
    void buildDiagnosisGroup();
    void buildDrugLists();
    void buildNotes();
    void buildVisitsTab();
    void buildVisitPanel();
    void buildVisitPrintMenu();
    void buildExaminations();
    void buildConsiliumTab();
    void buildVaccinationTab();
    void countSickLeaveDays(bool explain, const QString& typedField = QString());
    void buildEpidTab();
    void buildEpidHeader();
    void buildEpidPatientPage();
    void buildEpidRecordsPage();
    void buildEpidCoursePage();
    void pageChanged(int index);
    void selectPage(int index);   // without the show handlers
    void pageShown(int index);
    void buildLabTab();
    void buildInvestigationsTab();
    void warn(const QString& message);

    // data::LabCard
    bool showsLabTab() const override;
    db::Query& studyDates() override { return IBQuery2; }
    db::Query& pivot() override { return IBQuery3; }
    void createQuery(int mode) override { Create_Query(mode); }
    void clearResultColumns() override;
    void addResultColumn(const data::LabColumn& column) override;
    void setStudyCountText(const QString& text) override;
    // The data module's datasets the card's tabs show, then the card's own.
    std::vector<db::Query*> cardDatasets();
    void closeCardDatasets();

    int currentPage_ = 0;
    ui::TDBGridEh* menuGrid_ = nullptr;           // not owned: the grid PopupMenu1 was opened on
    std::vector<std::function<void()>> batchHandlers_;   // one per entry of RxCheckListBox1
    bool changingPage_ = false;
    qint64 removedPatient_ = 0;   // a cancelled new patient, removed by the next save
    // How the card is being closed: after "Отменить" a failed save of
    // closing does not keep it open, and is not even tried when dropping
    // the changes failed already (the connection is gone).
    enum class Closing { Normal, Discarding, DiscardFailed };
    Closing closing_ = Closing::Normal;
    patients::ShownLists shownLists_;  // what a read that failed with the connection gone left closed
};

extern TForm7* Form7;
