// Measures the patient register on 200,000 cards (or as many as the first
// argument says, 1000000 for instance), in one run:
//   1. the patient list over every card (the search by residence, which
//      every card matches), each run in a process of its own: from "Поиск"
//      to the first painted rows, the longest pause of the event loop while
//      the rest arrives, the complete fetch, and the bytes a cached row (the
//      peak's growth over a search that finds nothing, divided by the rows);
//   2. a surname search in the patient list, from "Поиск" to every row in
//      the grid, against isql-fb running the same query, the two taking
//      turns;
//   3. opening a patient's card with all its datasets.
// Prints the times and the ratio; each time is the median of the runs after
// the first, the first (cold) run printed apart.

#include "child_application.h"
#include "grid_figures.h"
#include "isql.h"
#include "register_database.h"
#include "runs.h"

#include "data/data_module.h"
#include "platform/db/script_runner.h"
#include "platform/ui/db_grid.h"
#include "register/patient_card.h"
#include "register/patient_list.h"
#include "settings/shared_settings.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kRuns = 6;  // the cold run and five more
constexpr int kCardRuns = 11;
const QString kSurname = QStringLiteral("Смирнов");

// 100 surnames, two of which begin with the searched one; the search thus
// finds 2% of the register after a full scan (the "contains" half of the
// condition can use no index).
const char* const kFill = R"sql(
INSERT INTO SP_RAION (COD_RAION, NAME) VALUES (1, 'Центральный');
INSERT INTO SP_LPU (KOD_LPU, NAME) VALUES (1, 'ГКБ №1');
INSERT INTO SP_VR (COD_VR, FAM, NAM, OTCH) VALUES (1, 'Петров', 'Петр', 'Петрович');
INSERT INTO DIAG7 (NOM7, KOD, NAME) VALUES (1, 'B20.0', 'Болезнь');
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE I INTEGER = 1;
  DECLARE F VARCHAR(22);
BEGIN
  WHILE (I <= %1) DO
  BEGIN
    F = CASE MOD(:I, 100) WHEN 0 THEN 'Смирнов' WHEN 1 THEN 'Смирнова' ELSE 'Фамилия' || MOD(:I, 100) END;
    INSERT INTO KARTA (NOM, FAM, IMJA, OTCH, VOZR, POL, KOD_SNILS, COD_RAION, KOD_LPU, COD_VR, NOM_POL,
                       PR_LIVE, PRIZ_UCH, UID, ADRES)
    VALUES (:I, :F, 'Имя' || MOD(:I, 37), 'Отчество' || MOD(:I, 23),
            DATEADD(MOD(:I, 25000) DAY TO DATE '1930-01-01'), 'М', '123-456-789 01', 1, 1, 1, :I,
            '0', '0', :I, 'ул. Ленина, д. ' || MOD(:I, 200));
    I = I + 1;
  END
END^
SET TERM ; ^
)sql";

// One patient's card with a few rows in each of its tables.
const char* const kCardRows[] = {
    "INSERT INTO KAT_LGOT (NOM, N_KATLGOT, DAT_LGOT) VALUES (100, 1, '2010-01-01')",
    "INSERT INTO DIAG_PACIEN (NOM, NOM7, PR_OSN) VALUES (100, 1, '1')",
    "INSERT INTO DIAG_PACIEN (NOM, NOM7, PR_OSN) VALUES (100, 1, '0')",
    "INSERT INTO HIST_BOL (NOM, DATE_POS) VALUES (100, '2011-01-01')",
    "INSERT INTO HIST_BOL (NOM, DATE_POS) VALUES (100, '2012-01-01')",
    "INSERT INTO OSMOTR (NOM, DAT_OSM, TEXT) VALUES (100, '2011-01-02', 'Осмотр')",
    "INSERT INTO KONSILIUM (NOM, DATE_KONS) VALUES (100, '2011-01-03')",
    "INSERT INTO VACCINACIA (NOM, DATE_VAK) VALUES (100, '2011-01-04')",
    "INSERT INTO EPID_UCHET (NOM, MESTO_REG) VALUES (100, 'Новосибирск')",
    "INSERT INTO EPID_VYV (NOM, RESULT) VALUES (100, '1')",
    "INSERT INTO ADRES_BOL (NOM, PRIZ) VALUES (100, '2')",
};

void createRegisterWithCard(const QString& path, const QStringList& params, int cards)
{
    QStringList fill{QString::fromUtf8(kFill).arg(cards)};
    for (const char* sql : kCardRows)
        fill << QString::fromUtf8(sql) + QLatin1Char(';');
    createRegister(path, params, fill);
}

// The list's search with the values written in, as isql needs them.
QString isqlSearch()
{
    return QStringLiteral(
               "Select k.*,r.name as raion,lpu.name as LPU,v.fam as vrach from KARTA k left join sp_raion r on "
               "k.cod_raion=r.cod_raion left join sp_lpu lpu on k.kod_lpu=lpu.kod_lpu left join sp_vr v on "
               "k.cod_vr=v.cod_vr Where 1=1\n and (k.fam starting with '%1' or k.fam like '%%1%')\n"
               " order by k.fam,k.imja,k.otch;\n")
        .arg(kSurname);
}

void openCard(qint64 nom)
{
    TdmV& m = *dmV;
    m.IBQuery1.close();
    m.IBQuery1.paramByName(QStringLiteral("nom")).setAsInteger(nom);
    m.IBQuery1.open();
    Form3->openCardDatasets(nom);
    for (db::Query* ofPatient : {&m.IBQuery43, &m.IBQuery29, &m.IBQuery44, &m.IBQuery46, &m.IBQuery52, &m.IBQuery70,
                                 &m.IBQuery74, &m.IBQuery75, &m.IBQuery76, &m.IBQuery77, &m.IBQuery78}) {
        ofPatient->close();
        ofPatient->paramByName(QStringLiteral("nom")).setAsInteger(nom);
        ofPatient->open();
    }
    Form7->setWindowTitle(QStringLiteral("Пациент: ") + m.IBQuery1.fieldByName(QStringLiteral("FAM")).asString());
    Form7->setActivePage(0);
    Form7->show();
    QCoreApplication::processEvents();
}

// A process of the program: the list shown, "Поиск" for the residents of
// the town ("города"; with `none` for a number no card has), the rest of the
// rows fetched from the event loop. The connection is not counted.
GridTimes runEveryCard(const QString& path, const QStringList& params, bool none)
{
    ChildApplication<QApplication> app;
    TdmV module;
    connectDataModule(module, path, params);
    TForm3 list;
    Form3 = &list;
    list.resize(1200, 800);
    list.show();
    QCoreApplication::processEvents();
    list.ComboBox1->setCurrentIndex(0);
    if (none)
        list.Edit1->setText(QStringLiteral("0"));
    const GridTimes times = timeGridCommand(
        list.DBGridEh1->viewport(), [&] { list.BitBtn5Click(); }, [&] { return list.IBQuery2.fetching(); }, none);
    Form3 = nullptr;
    dmV = nullptr;
    return times;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int cards = argc > 1 ? std::atoi(argv[1]) : 200000;
    if (cards < 100)
        return 2;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.fdb"));
    const QStringList params{QStringLiteral("lc_ctype=WIN1251"), QStringLiteral("user_name=SYSDBA")};
    std::printf("Filling a register of %d cards...\n", cards);
    std::fflush(stdout);
    runInChild([&] {
        createRegisterWithCard(path, params, cards);
        return 0.0;
    });

    // 1. The list over every card, each run in a process of its own.
    const QString figuresFile = dir.filePath(QStringLiteral("figures.txt"));
    const auto listRun = [&](bool none, GridTimes& times) {
        return runGridChild(figuresFile, [&] { return runEveryCard(path, params, none); }, times);
    };
    GridTimes nothing;
    const long emptyPeak = listRun(true, nothing);
    long listPeak = 0;
    std::vector<double> listFirst, listPauses, listComplete;
    for (int i = 0; i < kRuns; ++i) {
        GridTimes t;
        listPeak = std::max(listPeak, listRun(false, t));
        listFirst.push_back(t.firstRows * 1000);
        listPauses.push_back(t.longestPause * 1000);
        listComplete.push_back(t.complete * 1000);
    }
    const Figures everyFirst = figuresOf(listFirst);
    const Figures everyPause = figuresOf(listPauses);
    const Figures everyComplete = figuresOf(listComplete);
    const double rowBytes = double(listPeak - emptyPeak) * 1024 / cards;

    QApplication app(argc, argv);

    const QString connect = QStringLiteral("SET NAMES WIN1251;\nCONNECT '%1' USER 'SYSDBA';\n").arg(path);
    const QString startScript = writeIsqlScript(dir, "start.sql", connect + "SELECT 1 FROM RDB$DATABASE;\n");
    const QString searchScript = writeIsqlScript(dir, "search.sql", connect + isqlSearch());

    TdmV module;
    connectDataModule(module, path, params);
    Form3 = new TForm3;
    Form7 = new TForm7;
    Form3->show();
    QCoreApplication::processEvents();

    // 2. From "Поиск" to every row in the grid, taking turns with isql-fb,
    // each going first in every other round. isql runs while this process
    // holds no connection (the embedded engine opens the file for one
    // process at a time), so the list connects anew before each of its
    // runs, untimed: both meet the file in the system's cache and the
    // engine's own cache empty.
    int found = 0;
    std::vector<double> ourSamples, isqlStartSamples, isqlQuerySamples;
    const auto searchOnce = [&] {
        module.IBDatabase1.open();
        Form3->FormActivate();
        Form3->Edit2->setText(kSurname);
        ourSamples.push_back(timeOnce([&] {
            Form3->BitBtn5Click();
            QCoreApplication::processEvents();
            while (Form3->IBQuery2.fetching())
                QCoreApplication::processEvents();
            found = Form3->DBGridEh1->model()->rowCount();
        }));
        module.IBDatabase1.close();
    };
    const auto isqlOnce = [&] {
        isqlStartSamples.push_back(timeOnce([&] { runIsqlScript(startScript); }));
        isqlQuerySamples.push_back(timeOnce([&] { runIsqlScript(searchScript); }));
    };
    module.IBDatabase1.close();
    for (int i = 0; i < kRuns; ++i) {
        if (i % 2 == 0) {
            searchOnce();
            isqlOnce();
        } else {
            isqlOnce();
            searchOnce();
        }
    }
    module.IBDatabase1.open();
    if (found != cards / 50)
        return 1;
    const Figures ourSearch = figuresOf(ourSamples);
    const Figures isqlStart = figuresOf(isqlStartSamples);
    const Figures isqlQuery = figuresOf(isqlQuerySamples);

    // 3. Opening a card with all its datasets.
    const Figures cardOpen = timeRuns(
        kCardRuns, [] { openCard(100); }, [] { Form7->hide(); });
    Form7->hide();

    std::printf("Patient list over all %d cards, median of %d runs (first run apart):\n", cards, kRuns - 1);
    std::printf("  first rows painted   %6.0f ms   (cold run %.0f ms); goal at most 200 - %s\n", everyFirst.median,
                everyFirst.cold, everyFirst.median <= 200 ? "met" : "MISSED");
    std::printf("  longest pause of the event loop while the rest arrives %.0f ms\n", everyPause.median);
    std::printf("  every row fetched    %6.0f ms   (cold run %.0f ms), peak memory %ld MB\n", everyComplete.median,
                everyComplete.cold, listPeak / 1024);
    std::printf("  bytes a cached row   %6.0f      (peak over a search finding nothing, %ld MB); goal at most 400 - %s\n",
                rowBytes, emptyPeak / 1024, rowBytes <= 400 ? "met" : "MISSED");
    const double isqlNet = isqlQuery.median - isqlStart.median;
    std::printf("Surname search over %d cards, %d rows found, median of %d runs (first run apart):\n", cards, found,
                kRuns - 1);
    std::printf("  list                 %6.0f ms   (cold run %.0f ms)\n", ourSearch.median, ourSearch.cold);
    std::printf("  isql-fb              %6.0f ms   (cold run %.0f ms), of which %.0f ms start-up\n", isqlQuery.median,
                isqlQuery.cold, isqlStart.median);
    const double ratio = ourSearch.median / isqlNet;
    std::printf("  ratio to isql-fb, net of its start-up %.2f (with it %.2f); goal at most 1.0 - %s\n", ratio,
                ourSearch.median / isqlQuery.median, ratio <= 1.0 ? "met" : "MISSED");
    std::printf("Opening a card with all its datasets: %.1f ms (cold run %.1f ms), median of %d runs\n",
                cardOpen.median, cardOpen.cold, kCardRuns - 1);
    delete Form7;
    Form7 = nullptr;
    delete Form3;
    Form3 = nullptr;
    dmV = nullptr;
    return 0;
}
