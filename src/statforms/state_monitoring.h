#pragma once

#include <QString>

// The monitoring of the course of one disease, in "Мониторинг состояния":
// the patients whose course records of that disease differ in stage or
// ICD-10 code from a record of the chosen period, every such record of a
// patient on its own row, the latest first. `disease` is the key of
// SP_ZABOL, ChooserText its name.
namespace statforms {

void Monitoring_Sost(const QString& disease);

}  // namespace statforms
