#pragma once

#include <QString>
#include <vector>

namespace db {
class Query;
}

// The patient's diagnoses as the documents write them, in four variants.
namespace documents {

struct Diagnosis {
    QString code;          // ICD-10
    QString name;
    QString established;   // the date it was established
    QString addition;      // trimmed, CR LF turned to CR; empty when blank
    QString signs;         // " sign: value;" for every sign with a value
    QString complication;  // as stored; empty when blank
};

struct Diagnoses {
    std::vector<Diagnosis> items;  // the main diagnosis first
    QString concomitant;           // the card's concomitant pathology, trimmed, CR LF turned to CR
};

// Reads the diagnoses of the patient row through the card's diagnosis and
// sign datasets (dmV.IBQuery34, dmV.IBQuery30), which are reopened for it;
// changes no save applied stay pending there and are read as they stand.
Diagnoses readDiagnoses(db::Query& patient);

// The examination and consilium documents: for each diagnosis a CR, its
// name, " " and its addition, then its signs; then CR "Осложнения: " and
// the complications; then, when the card has one, CR "Сопутствующая
// патология: " and the concomitant pathology.
QString combinedText(const Diagnoses& diagnoses);

// The epicrises, the consultation certificate and the hospital card: the
// diagnoses (name, signs, " " and the addition) joined by CR, the
// complications and the concomitant pathology apart.
struct SplitText {
    QString diagnoses;
    QString complications;
    QString concomitant;
};
SplitText splitText(const Diagnoses& diagnoses);

// The complications of every diagnosis that has one, joined by ", ".
QString complications(const Diagnoses& diagnoses);
// The names, and the ICD codes, joined by `separator`.
QString names(const Diagnoses& diagnoses, const QString& separator);
QString codes(const Diagnoses& diagnoses, const QString& separator);

}  // namespace documents
