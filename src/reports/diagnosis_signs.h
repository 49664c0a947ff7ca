#pragma once

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>
#include <vector>

namespace reports {

// The signs with a value of one diagnosis, in the order they were entered,
// as the centre and investigation lists print them. Two signs of one kind
// are joined by ", ", so that neither is lost.
class DiagnosisSigns {
public:
    // Reads the signs of the diagnosis NOM_DP `diagnosis` on IBSQL3.
    explicit DiagnosisSigns(const QVariant& diagnosis);

    // The values of the signs of those kinds (SP_PRIZ_DIAG keys), joined.
    QString of(std::initializer_list<int> kinds) const;

    QString genotype() const { return of({2, 4, 5, 6}); }
    QString activity() const { return of({1}); }
    QString fibrosis() const { return of({3}); }
    QString stage() const { return of({7}); }
    QString aids() const { return of({10}); }

private:
    std::vector<std::pair<int, QString>> signs_;  // kind and value
};

}  // namespace reports
