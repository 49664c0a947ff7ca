#pragma once

#include <QString>

// The epidemiologist's reports on the registrations of one registration
// contingent, each in its own template, each taking the contingent's key
// as text. Reports 1 to 5 count the registrations of a period by
// citizenship, country of residence, education, social and family status
// on a grouped-counts sheet and list them on "Состоящие на учёте"; 6 and 7
// list the pregnancies detected in a period and the contacts of every
// registration of the contingent; 8 to 10 count and list the registrations
// of a period by their attributes, by the detection records and by the
// course of the disease chosen beside the contingent (ChooserResult2).
namespace statforms {

void Epid_Otchet1_Grazhd(const QString& contingent);
void Epid_Otchet2_Adres(const QString& contingent);
void Epid_Otchet3_Obraz(const QString& contingent);
void Epid_Otchet4_SocPol(const QString& contingent);
void Epid_Otchet5_SemPol(const QString& contingent);
void Epid_Otchet6_Berem(const QString& contingent);
void Epid_Otchet7_Kontakt(const QString& contingent);  // no period
void Epid_Otchet8_Kontingent(const QString& contingent);
void Epid_Otchet9_Vyyavl(const QString& contingent);
void Epid_Otchet10_Dinamika(const QString& contingent);

}  // namespace statforms
