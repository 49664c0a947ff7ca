#pragma once

#include "support/data/data_module_fixture.h"

#include <QDate>
#include <map>

// The patient list and the patient card over a fresh register with a few
// entries in the reference books the card shows: territories 1 and 2
// (1 the default), country 1, institutions 1 and 2, categories 1 (working)
// and 2 (not working), benefit categories 1 and 2, district 1, doctor 1
// "Петров Петр Петрович", ICD-10 row 1 "B20.0".
class RegisterTest : public DataModuleTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A patient with every field the closing checks ask for, one dated
    // benefit category and one diagnosis.
    void addCompletePatient(int nom, const QString& fam, const QString& imja, const QString& otch);
    // Rows of every table that mention the patient (KONTAKT on either side).
    std::map<QString, qint64> rowsOf(qint64 nom);
    qint64 totalRowsOf(qint64 nom);
};
