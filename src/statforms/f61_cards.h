#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// The patient cards with HIV as the counts of form 61 read them: every
// count of the form is a count of such cards, so these rows, read once for
// a run, answer all of its counts. A text or number the database holds as
// NULL is an empty optional, a NULL date a null QDate.
namespace statforms::f61 {

struct DiagnosisSign {
    std::optional<int> kind;  // N_PRDIAG
    std::optional<QString> result;
};

// A diagnosis row (DIAG_PACIEN) that has its ICD-10 entry (DIAG7).
struct DiagnosisRow {
    std::optional<QString> code;  // DIAG7.KOD
    QDate registered;
    QDate diagnosed;
    std::optional<int> epid;
    std::vector<DiagnosisSign> signs = {};
};

// A case of treatment (HIST_BOL) in the period with its features.
struct PeriodVisit {
    std::optional<int> regime;
    std::vector<int> features = {};
};

struct Card {
    std::optional<QString> sex;
    QDate birth;
    std::optional<QString> residence;  // PR_LIVE
    QDate registered;                  // the card's DAT_POST_UCH
    QDate removed;
    QDate died;
    std::optional<QString> state;  // PRIZ_UCH
    bool homeRegion = false;
    bool diedOfHiv = false;
    std::vector<DiagnosisRow> diagnoses = {};  // every code the patient has
    std::vector<PeriodVisit> visits = {};
};

// Reads the cards with an HIV diagnosis row, all their diagnosis rows with
// signs and their cases between PeriodBegin and PeriodEnd, in three
// statements on the data module's IBSQL2.
std::vector<Card> readHivCards();

}  // namespace statforms::f61
