#pragma once

#include <QString>

namespace db {
class Query;
}

// The documents the patient card's pages print. Each takes the path of its
// template and the dataset positioned on the row it describes, and leaves
// the filled document open for the user.
namespace documents {

// The examination: the current row of the patient's examinations.
void TO_WORD_Osmotr(const QString& templatePath, db::Query& examinations);
// The consilium, in one of the three commission templates: the current row
// of the patient's consilia.
void TO_WORD_Konsilium(const QString& templatePath, db::Query& consilia);
// The additional investigation: the investigation dialog's row.
void TO_WORD_Obsled(const QString& templatePath, db::Query& investigation);
// The preventive vaccination card (and the other cards and referrals of the
// same placeholders): the patient row.
void TO_WORD_KartaEpid(const QString& templatePath, db::Query& patient);

// The documents of the current visit.
void TO_WORD_Epikriz(const QString& templatePath, db::Query& visits);
void TO_WORD_SprKons(const QString& templatePath, db::Query& visits);
void TO_WORD_Talon(const QString& templatePath, db::Query& visits);
void TO_WORD_STAT(const QString& templatePath, db::Query& visits);
void TO_WORD_EpikrizO(const QString& templatePath, db::Query& visits);
void TO_WORD_MEDKarta(const QString& templatePath, db::Query& visits);
// The temperature and transfusion sheets of the patient.
void TO_Excel_TempList(const QString& templatePath, db::Query& patient);
void TO_Excel_Transfuz(const QString& templatePath, db::Query& patient);

}  // namespace documents
