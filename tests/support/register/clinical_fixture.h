#pragma once

#include "support/data/data_module_fixture.h"
#include "support/gui/gui_harness.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>

// The diagnosis and prescription windows over a fresh register with one
// patient, Иванов Иван Иванович (NOM 1, benefit category 1), his
// reference rows and the universal book and diagnosis editor the card
// creates at start-up. Institutions: 2 "ЦРБ" and 5 "Амбулатория №3" (the
// first by name). Benefit categories: 1 "Федеральный", 2 "ВИЧ". Release
// forms 1 "Ламивудин табл.", 2 "Зидовудин капс.", 3 "Рибавирин капс." in
// the accounting groups "Федеральная льгота" (1, 3), "ВИЧ-инфекция" (2),
// "Региональная" (3). ICD-10 rows: 1 "B20.0", 2 "B18".
class ClinicalTest : public DataModuleTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the card's datasets of patient 1 as the patient list does.
    void openPatient();

private:
    // A message box or modal window no test step expected fails the test
    // instead of waiting for a user.
    std::optional<gui_test::ScriptedMessages> unexpectedMessages_;
    std::optional<gui_test::ScriptedModals> unexpectedModals_;
};

// Ticks the rows of the universal book's dataset whose NAME is listed, as
// the user does in a pick mode, for a scripted modal showing of the book.
std::function<int(QDialog&)> tickInBook(const QStringList& names);
