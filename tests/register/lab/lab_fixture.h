#pragma once

#include "support/register/clinical_fixture.h"

#include <QDate>
#include <QString>
#include <functional>

class QDialog;

// The card's laboratory and investigation tabs on patient 1 (Иванов Иван
// Иванович) of the clinical fixture, with the date dialog the tabs ask.
// Laboratory methods: 1 "Общий анализ крови" (OAK) of the indicators 1
// "Гемоглобин" (HGB) and 2 "Эритроциты" (RBC); 2 "Биохимический анализ
// крови" (BAK) of 20 "АЛТ" (ALT), 21 "АСТ" (AST) and 22 "Билирубин" (TBIL),
// in that order; 3 "Иммунный статус" (IMM) of 29 "CD4" (CD4). Patient 2,
// Петров Петр, has results too.
class LabTest : public ClinicalTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void addResult(int method, int indicator, const QDate& date, const QString& result, int nom = 1);
    // Puts the tab on a method and rebuilds the pivot, as a move in the method list does.
    void showMethod(int method);
    // The date dialog worked as the user does: a null date cancels it.
    static std::function<int(QDialog&)> chooseDate(const QDate& date);

    // The results stored for patient 1: "method indicator date result" in that order.
    QStringList storedResults();
};
