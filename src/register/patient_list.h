#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"

#include <QDialog>

// The patient list: the register's list of cards over its own query, which
// the main window's commands fill before they show it.
class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    db::Query IBQuery2;          // the list's rows; the last SQL line is the ordering line
    db::DataSource DataSource1;  // over IBQuery2
    ui::TDBGridEh* DBGridEh1;    // owned by the form

    void FormClose();

    void done(int result) override;
};

extern TForm3* Form3;
