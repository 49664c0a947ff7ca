#pragma once

#include <QString>
#include <QVariant>

namespace db {
class Field;
class Query;
}

// The values the Word documents share, written as the documents print
// them. The patient is the current row of the card's patient dataset.
namespace documents {

// A value as the documents print it: dates dd.MM.yyyy, numbers in plain
// decimal form ("2", "2,5"), texts as stored; NULL is empty.
QString valueText(const db::Field& field);
// The value of a field of the current row; empty when the dataset is
// closed or has no row.
QString fieldText(db::Query& dataset, const char* field);

// The value when it holds more than blanks and control characters; empty otherwise.
QString nonBlankText(db::Query& dataset, const char* field);

// Leading and trailing blanks and control characters removed.
QString trimmedText(const QString& text);
// Every CR LF pair turned into a single CR, which starts a new paragraph.
QString withCrBreaks(const QString& text);
// Both: the form in which memo texts enter most documents.
QString trimmedMemo(const QString& text);

// 1. "Surname First-name Patronymic", blanks kept where a part is empty.
QString fullName(db::Query& patient);
// 2. Territory, district, settlement and address ("…, Центральный р-н, …");
// the short form leaves out the territory. Empty parts keep their separators.
QString fullAddress(db::Query& patient);
QString shortAddress(db::Query& patient);
// 3. Category, category of a non-working patient, place of work, position.
QString category(db::Query& patient);
// 4. The name of the patient's institution (SP_LPU); empty when none.
QString institution(db::Query& patient);
// The name of the patient's insurer (SP_FOMS); empty when none.
QString insurerName(db::Query& patient);
// 5. The policy number and, when the insurer is set, two blanks and the
// insurer's name (SP_FOMS).
QString policyWithInsurer(db::Query& patient);
// 7. The disability code's text: "инвалид 1 группы" … "неизвестно"; empty
// for no code, "0" and a code the register does not know.
QString disabilityText(const QString& code);
// 8. The name of the patient's benefit (SP_LGOT); empty when none.
QString benefit(db::Query& patient);
// 9. "Surname N.P. " of the doctor with that code in the doctor list
// (dmV.IBQuery50, whose current row moves to the doctor); empty when the
// code is empty or unknown.
QString shortDoctorName(const QVariant& doctorCode);

}  // namespace documents
