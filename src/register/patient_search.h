#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

// The patient list's search: the criteria the user typed or chose, turned
// into the list's query text and the values bound to it.
namespace patients {

// Every criterion is text, empty when not given.
struct SearchCriteria {
    QString SrchFam;    // surname
    QString SrchImja;   // first name
    QString SrchOtch;   // patronymic
    QString SrchNom;    // unique number
    QString SrchUID;    // epidemiological number
    QString SrchGos;    // country key
    QString SrchTer;    // territory key
    QString SrchRaion;  // district key
    QString SrchLive;   // residence code, "0" to "4"
    QString SrchSnils;  // SNILS
    QString SrchLpu;    // institution key

    bool isEmpty() const;
};

struct SearchQuery {
    QStringList sql;                                   // the last line is the ordering line
    std::vector<std::pair<QString, QVariant>> params;  // name, value, in the order of the lines
};

// The message for a typed criterion longer than the column it is compared
// with (no patient could match it); empty when every criterion fits.
QString tooLongCriterion(const SearchCriteria& criteria);

// One line per given criterion, all joined by "and"; names are compared by
// their capitalised form, numbers and keys are bound as integers. Every
// typed text is compared as it stands: "%" and "_" are characters of a name
// like any other. Throws db::DatabaseError when the unique number is not a
// whole number.
SearchQuery buildSearchQuery(const SearchCriteria& criteria);

}  // namespace patients
