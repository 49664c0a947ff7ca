#pragma once

#include <QString>
#include <QVariant>

namespace reports {

// The signs of one diagnosis the centre and investigation lists print: the
// genotype (signs 2, 4, 5 and 6), the activity (1) and the fibrosis (3).
// Two signs of one kind are joined by ", " in the order they were entered,
// so that neither is lost.
struct DiagnosisSigns {
    QString genotype;
    QString activity;
    QString fibrosis;
};

// The signs with a value of the diagnosis NOM_DP `diagnosis`, read on IBSQL3.
DiagnosisSigns diagnosisSigns(const QVariant& diagnosis);

}  // namespace reports
