#pragma once

#include <QString>

namespace db {
class Query;
}

// The registration forms of the patient (dmV.IBQuery1): the statistical
// card and the hospital card of the current visit (a row of
// dmV.IBQuery43), the admission card and the title page of the
// ambulatory card.
namespace documents {

// "СтатКарта": the statistical card of a discharged patient.
void TO_WORD_STAT(const QString& templatePath, db::Query& visits);

// "МедКарта": the hospital medical card of the visit.
void TO_WORD_MEDKarta(const QString& templatePath, db::Query& visits);

// What the admission card's dialog asks for, as typed.
struct AdmissionEntries {
    QString date;                // of admission
    QString time;                // "hh:mm"
    QString department;
    QString referralDiagnosis;   // line breaks as typed
    QString admissionDiagnosis;
};

// "МедКарта1": the medical card on admission, from the dialog's entries.
void TO_WORD_MEDKartaREG(const QString& templatePath, db::Query& patient, const AdmissionEntries& entries);

// "АмбКарта": the title page of the ambulatory card.
void TO_WORD_AmbKarta(const QString& templatePath, db::Query& patient);

}  // namespace documents
