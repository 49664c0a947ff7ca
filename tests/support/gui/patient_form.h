#pragma once

// A small patient table, a category book and a form over them, for the
// binding tests of the data-aware controls.

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/save_sequence.h"
#include "support/db/temp_database.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

namespace ui_test {

inline const char* kPatientSchema = R"(
create table SP_KAT (COD_KAT integer not null primary key, NAME varchar(40));
create table PATIENT (
  NOM integer not null primary key,
  FAM varchar(22),
  VOZR date,
  KOD_SNILS varchar(14),
  PR_LIVE varchar(1),
  COD_KAT integer,
  PRIMEC blob sub_type text,
  VIB varchar(1),
  KOL numeric(9,2));
insert into SP_KAT values (1, 'работающий');
insert into SP_KAT values (2, 'неработающий');
insert into PATIENT values (1, 'Иванов', '1980-02-01', '123-456-789 01', '0', 1, 'строка', '1', 2.5);
insert into PATIENT values (2, 'Петров', null, null, '3', null, null, '0', 1.25);
insert into PATIENT values (3, 'Сидоров', '1975-12-31', null, null, 2, null, '1', null);
)";

// The patients (cached updates) and the category book, open, with a form
// holding whatever controls a test adds and one plain box to move the
// focus to.
class PatientForm {
public:
    explicit PatientForm(const char* schema = kPatientSchema) : db(schema)
    {
        patients.cachedUpdates = true;
        patients.setSql(QStringList{"select * from PATIENT", "order by NOM"});
        patients.updateSql.modifySql =
            "update PATIENT set FAM=:FAM, VOZR=:VOZR, KOD_SNILS=:KOD_SNILS, PR_LIVE=:PR_LIVE, "
            "COD_KAT=:COD_KAT, PRIMEC=:PRIMEC, VIB=:VIB, KOL=:KOL where NOM=:OLD_NOM";
        patients.updateSql.insertSql = "insert into PATIENT (NOM, FAM, VOZR) values (:NOM, :FAM, :VOZR)";
        patients.updateSql.deleteSql = "delete from PATIENT where NOM=:OLD_NOM";
        patients.fieldSettings("KOD_SNILS").editMask = "000\\-000\\-000 00;1;_";
        patients.fieldSettings("FAM").displayLabel = "Фамилия";
        patients.fieldSettings("VOZR").displayLabel = "Дата рождения";
        patients.open();
        categories.setSql("select * from SP_KAT order by COD_KAT");
        categories.open();
        layout->addWidget(other);
        other->setObjectName("Other");
        form.resize(400, 300);
    }

    template <typename T>
    T* add(const QString& name)
    {
        auto* control = new T(&form);
        control->setObjectName(name);
        layout->addWidget(control);
        return control;
    }

    // The stored value of a column of one patient, read by a fresh query.
    QVariant stored(int nom, const QString& column)
    {
        db::Query check("check", &db.database(), &db.transaction());
        check.setSql("select " + column + " from PATIENT where NOM = :nom");
        check.paramByName("nom").setAsInteger(nom);
        check.open();
        return check.field(0).value();
    }

    // Applies the cached changes and commits them.
    void save() { db::saveDatasets(db.transaction(), {&patients}, db::SaveVariant::KeepChanges); }

    testsupport::TempDatabase db;
    db::Query patients{"IBQuery1", &db.database(), &db.transaction()};
    db::DataSource source{"DataSource1", &patients};
    db::Query categories{"IBQuery7", &db.database(), &db.transaction()};
    db::DataSource categorySource{"DataSource7", &categories};
    QWidget form;
    QVBoxLayout* layout = new QVBoxLayout(&form);
    QLineEdit* other = new QLineEdit(&form);
};

}  // namespace ui_test
