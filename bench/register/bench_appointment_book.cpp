// Measures the appointment book's view of all doctors on a register with
// 7,000 doctors, 40 time slots a day and 70,000 appointments on the day
// shown: from "По всем врачам" to the view painted, and from picking
// another day to the view painted again. Each time is the median of the
// runs after the first, the first (cold) run printed apart. Goal: at most
// 2 s.

#include "register_database.h"
#include "runs.h"

#include "data/data_module.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "register/appointment_book.h"
#include "settings/shared_settings.h"

#include <QApplication>
#include <QDate>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kDoctors = 7000;
constexpr int kSlots = 40;
constexpr int kRuns = 6;  // the cold run and five more
constexpr double kGoalMs = 2000;

// Slots every quarter of an hour from 08:00; doctors with surnames that
// repeat; tomorrow (the day the book opens on) each doctor sees ten of
// 20,000 patients, the day after one.
const char* const kFill = R"sql(
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE I INTEGER = 1;
  DECLARE P INTEGER = 0;
BEGIN
  WHILE (I <= 40) DO
  BEGIN
    INSERT INTO SP_TIME_PRIEM (N_TP, TIME_PRIEM)
      VALUES (:I, LPAD(8 + (:I - 1) / 4, 2, '0') || ':' || LPAD(15 * MOD(:I - 1, 4), 2, '0'));
    I = I + 1;
  END
  I = 1;
  WHILE (I <= 20000) DO
  BEGIN
    INSERT INTO KARTA (NOM, FAM, IMJA, OTCH, PRIZ_UCH)
      VALUES (:I, 'Фамилия' || MOD(:I, 997), 'Имя' || MOD(:I, 37), 'Отчество' || MOD(:I, 23), '0');
    I = I + 1;
  END
  I = 1;
  WHILE (I <= 7000) DO
  BEGIN
    INSERT INTO SP_VR (COD_VR, FAM, NAM, OTCH) VALUES (:I, 'Врач' || MOD(:I, 3001), 'Имя', 'Отчество');
    P = 0;
    WHILE (P < 10) DO
    BEGIN
      INSERT INTO PRIEM (N_PR, N_TP, DAT_PR, COD_VR, NOM)
        VALUES (:I * 11 + :P, 1 + MOD(:I + 4 * :P, 40), CURRENT_DATE + 1, :I, 1 + MOD(:I * 10 + :P, 20000));
      P = P + 1;
    END
    INSERT INTO PRIEM (N_PR, N_TP, DAT_PR, COD_VR, NOM)
      VALUES (:I * 11 + 10, 1 + MOD(:I, 40), CURRENT_DATE + 2, :I, 1 + MOD(:I, 20000));
    I = I + 1;
  END
END^
SET TERM ; ^
)sql";

// Milliseconds from `action` to the end of the events it caused, the
// painting of the view among them.
double untilPainted(const std::function<void()>& action)
{
    return timeOnce([&] {
        action();
        QCoreApplication::processEvents();
    });
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("appointments.fdb"));
    const QStringList params{QStringLiteral("lc_ctype=WIN1251"), QStringLiteral("user_name=SYSDBA")};
    std::printf("Filling a register of %d doctors with %d appointments a day...\n", kDoctors, kDoctors * 10);
    std::fflush(stdout);
    createRegister(path, params, {QString::fromUtf8(kFill), QString::fromUtf8(kIndexStatistics)});

    TdmV module;
    connectDataModule(module, path, params);
    PriemNom.clear();  // the journal, where the view of all doctors is offered
    Form14 = new TForm14;
    Form14->show();
    QCoreApplication::processEvents();

    std::vector<double> opened, picked;
    for (int i = 0; i < kRuns; ++i) {
        opened.push_back(untilPainted([] { Form14->BitBtn2Click(); }));
        const QDate day = Form14->DateTimePicker1->date();
        picked.push_back(untilPainted([&] { Form14->DateTimePicker1->setDate(day.addDays(1)); }));
        Form14->DateTimePicker1->setDate(day);
        Form14->BitBtn2Click();  // back to the doctor's day
        QCoreApplication::processEvents();
    }
    Form14->BitBtn2Click();
    const int columns = Form14->DBGridEh3->columnCount();
    const int rows = Form14->DBGridEh3->model()->rowCount();
    if (columns != 3 + kDoctors || rows != kSlots) {
        std::fprintf(stderr, "the view has %d rows and %d columns\n", rows, columns);
        return 1;
    }
    const Figures open = figuresOf(opened);
    const Figures pick = figuresOf(picked);
    std::printf("View of all %d doctors, %d slots, median of %d runs (first run apart):\n", kDoctors, kSlots,
                kRuns - 1);
    std::printf("  \"По всем врачам\" to the view painted  %6.0f ms   (cold run %.0f ms)\n", open.median, open.cold);
    std::printf("  another day picked, view painted     %6.0f ms   (cold run %.0f ms)\n", pick.median, pick.cold);
    const double slowest = std::max(open.median, pick.median);
    std::printf("  goal at most %.0f ms - %s\n", kGoalMs, slowest <= kGoalMs ? "met" : "MISSED");
    delete Form14;
    Form14 = nullptr;
    dmV = nullptr;
    return 0;
}
