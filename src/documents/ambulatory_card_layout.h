#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/form.h"

class QLabel;
class QPagedPaintDevice;
class QWidget;

// The printable medical card of an outpatient (form 025/u-04) on two
// pages: the title band with the institution and the card's number, the
// patient's items 1 to 15 from the card's row, and the ruled tables 16 to
// 19 filled by hand. The form is created at start-up and lives until the
// end without ever being shown; print() renders the pages onto a printer
// or a PDF writer.
class TForm28 : public ui::Form {
    Q_OBJECT
public:
    explicit TForm28(QWidget* parent = nullptr);

    // The patient's KARTA row with the names of its insurer (STRAH),
    // territory (OBL), district (RAI), category (KATEG), benefit (KOD_LGOT,
    // LGOT) and institution (LPU), for the parameter nom; the calculated
    // inval is the disability's text.
    db::Query IBQuery1;
    db::DataSource DataSource1;  // over IBQuery1

    // The pages, owned by the form and never shown on screen.
    QWidget* QuickRep1;  // the title band and items 1 to 15
    QWidget* QuickRep2;  // the ruled tables 16 to 19
    QLabel* QRLabel1;    // the institution, filled before printing

    // Reads the row of the card's current patient (dmV.IBQuery1) and puts
    // the institution's name into its label.
    void QuickRep1BeforePrint();
    // Closes the row again.
    void QuickRep1AfterPrint();
    void IBQuery1CalcFields(db::Query& card);

    // Both pages, one per sheet of `device`, between the two steps above.
    void print(QPagedPaintDevice& device);
};

extern TForm28* Form28;
