#include "documents/card_documents.h"

namespace documents {

// filled by the documents of the card
void TO_WORD_Osmotr(const QString&, db::Query&) {}

// filled by the documents of the card
void TO_WORD_Konsilium(const QString&, db::Query&) {}

// filled by the documents of the card
void TO_WORD_Obsled(const QString&, db::Query&) {}

// filled by the documents of the card
void TO_WORD_KartaEpid(const QString&, db::Query&) {}

// filled by the documents of the card
void TO_WORD_Epikriz(const QString&, db::Query&) {}

// filled by the documents of the card
void TO_WORD_SprKons(const QString&, db::Query&) {}

// filled by the documents of the card
void TO_WORD_Talon(const QString&, db::Query&) {}

// filled by the documents of the card
void TO_WORD_STAT(const QString&, db::Query&) {}

// filled by the documents of the card
void TO_WORD_EpikrizO(const QString&, db::Query&) {}

// filled by the documents of the card
void TO_WORD_MEDKarta(const QString&, db::Query&) {}

// filled by the documents of the card
void TO_Excel_TempList(const QString&, db::Query&) {}

// filled by the documents of the card
void TO_Excel_Transfuz(const QString&, db::Query&) {}

}  // namespace documents
