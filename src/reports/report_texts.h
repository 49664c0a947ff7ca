#pragma once

#include <QDate>
#include <QString>

namespace db {
class Field;
}

// The texts the reports print for codes, names and periods. (Ages are
// text::wholeYears in a cell and text::sqlWholeYears in a query.)
namespace reports {

// The coded columns whose codes the lists print as words.
enum class CodedColumn {
    PlaceOfLiving,  // KARTA.PR_LIVE
    RegisterState,  // KARTA.PRIZ_UCH
    Disability,     // KARTA.INVALID
    VisitEnded,     // HIST_BOL.PR_END
    BenefitKind,    // RAS_NAKL.N_KATLGOT
};

// The text of a code ("1" -> "области" for the place of living); empty for
// a code the column's list does not hold.
QString codeText(CodedColumn column, const QString& code);

// The text a report writes for a field's value: numbers in their shortest
// form with a decimal comma ("300", "2,5"), dates dd.MM.yyyy, empty for NULL.
QString cellText(const db::Field& field);

// The same for a text a query's CASE chose among literals: the engine pads
// it with blanks to the longest of them; the padding goes, a lone blank
// (the "no code" text) stays.
QString unpaddedText(const db::Field& field);

// "FAM IMJA OTCH".
QString fullName(const QString& fam, const QString& imja, const QString& otch);
// "FAM N.O." of a doctor.
QString doctorShortName(const QString& fam, const QString& nam, const QString& otch);

// "за период с 01.01.2024 по 31.12.2024".
QString periodText(const QDate& begin, const QDate& end);

}  // namespace reports
