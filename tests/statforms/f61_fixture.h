#pragma once

// Form 61 run on a register given as a table of patients, its six sheets
// read back from the workbook it shows.

#include "report_fixture.h"

#include <QStringList>
#include <vector>

namespace f61_test {

// A sign of a diagnosis: its kind (7 the stage, 9 a manifestation, 10 AIDS)
// and its text, nullptr for a sign without one.
struct Sign {
    int kind;
    const char* result;
};

struct Diagnosis {
    const char* code;
    const char* registered = nullptr;  // DAT_POST_UCH
    const char* diagnosed = nullptr;   // DATA_DIAG
    std::vector<Sign> signs = {};
    int epid = 0;  // N_EPID, 0 for none
};

struct Visit {
    const char* date;
    int regime = 1;
    std::vector<int> features = {};
};

struct Patient {
    int nom;
    const char* sex = "М";
    const char* birth = "1980-01-01";
    const char* residence = "1";  // PR_LIVE: "0" the city
    const char* removed = nullptr;
    const char* died = nullptr;
    int cause = 0;            // PRICH_SMERTI: 1 coded "13", 2 "01", 3 "013", 4 "н/д"
    const char* state = "0";  // PRIZ_UCH
    int region = 1;           // COD_TER: 1 the home region
    const char* cardRegistered = nullptr;
    std::vector<Diagnosis> diagnoses = {};
    std::vector<Visit> visits = {};
};

inline Sign stage(const char* result)
{
    return {7, result};
}

// The inserts of the patients with their diagnoses, signs, visits and case features.
QString registerSql(const std::vector<Patient>& patients);

// The books the form reads: ICD-10 codes, the sign kinds, the stage results
// ("3", "4А" twice, "4Б") allowed for B20.3, the causes of death and the regions.
extern const char* const kBooks;

class FormTest : public reports_test::ReportTest {
protected:
    void SetUp() override;
    // Seeds the patients, runs the form for 2024 and returns its workbook.
    office::Workbook& run(const std::vector<Patient>& patients);
    // Texts of one sheet's row from column `first` to `last`.
    static QStringList cells(const office::Worksheet& sheet, int row, int first, int last);
    // Thin lines on the corners of the block and none just outside it.
    void expectFramed(const office::Worksheet& sheet, int top, int bottom, int last);
};

}  // namespace f61_test
