#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Query;
}

// What the windows that the data module's handlers reach into provide to
// it. The patient card and the diagnosis editor register themselves with
// dmV; until one does, the handlers that need it do nothing.
namespace data {

// One column of the card's laboratory results grid.
struct LabColumn {
    int field = 0;  // the pivot's field shown in the column
    QString title;  // empty: the field's own label
    int width = 80;
    bool fixedLook = false;  // button-face background, window-text font (indicator and unit)
    bool centredTitle = false;
};

// The laboratory tab of the patient card.
class LabCard {
public:
    virtual ~LabCard() = default;
    // The card is the active window and shows its laboratory tab.
    virtual bool showsLabTab() const = 0;
    // The distinct study dates of the patient for one method (parameters nom, n_lissl).
    virtual db::Query& studyDates() = 0;
    // The pivot of results by date that createQuery fills.
    virtual db::Query& pivot() = 0;
    // Puts the pivot's SQL and parameters in place without opening it
    // (mode 1: the last LabLastDates dates; 0: all) and sets LabLastDates.
    virtual void createQuery(int mode) = 0;
    virtual void clearResultColumns() = 0;
    virtual void addResultColumn(const LabColumn& column) = 0;
    // The tab's label with the number of studies.
    virtual void setStudyCountText(const QString& text) = 0;
};

// The diagnosis editor's list of the possible results of a sign.
class SignResultsView {
public:
    virtual ~SignResultsView() = default;
    // The results of one sign (parameter n_prdiag), rows of SP_PRIZ_RESULT.
    virtual db::Query& resultsQuery() = 0;
    // The pick list of the value column of the signs grid.
    virtual void setResultPickList(const QStringList& names) = 0;
};

}  // namespace data
