#include "documents/card_documents.h"

namespace documents {

// filled by the documents of the card
void TO_Excel_TempList(const QString&, db::Query&) {}

// filled by the documents of the card
void TO_Excel_Transfuz(const QString&, db::Query&) {}

}  // namespace documents
