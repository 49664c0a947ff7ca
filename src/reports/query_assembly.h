#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The query builder's product: the text of a selection of patients or of
// treatment cases, one line per piece. The criterion values are written
// into the text as SQL literals (numbers as digits, texts and dates quoted
// with inner quotes doubled, dates as dd.MM.yyyy), so the text is complete
// in itself and runs again unchanged from a ".sql" file.
namespace reports {

enum class QueryMode { Persons, Cases };

enum class AgeComparison { AtLeast, AtMost, Exactly };  // ">=", "<=", "="

// What the value panels hold when "Сформировать" runs. A criterion that is
// not set is nullopt; a set criterion whose control is empty adds no
// condition.
struct QueryCriteria {
    struct Period {
        QDate from, to;
    };  // taken when the panel closed
    struct Age {
        std::optional<int> years;
        AgeComparison comparison = AgeComparison::AtLeast;
        QDate refDate;
    };
    struct Benefit {
        bool all = false;
        std::optional<qint64> key;
    };
    struct Diagnosis {
        std::optional<int> tumourClass;
        QString code;
        std::optional<qint64> key;
    };
    using Key = std::optional<qint64>;

    std::optional<Period> period;        // 1
    std::optional<QString> sex;          // 2: "муж", "жен" or ""
    std::optional<Age> age;              // 3
    std::optional<Key> residence;        // 4: PR_LIVE 0 to 3
    std::optional<Key> category;         // 5: COD_KAT
    std::optional<QString> notWorking;   // 6: free text
    std::optional<Key> district;         // 7: COD_RAION
    std::optional<Benefit> benefit;      // 8
    std::optional<Diagnosis> diagnosis;  // 9
    std::optional<Key> registerState;    // 10: PRIZ_UCH 0 to 5
    std::optional<Key> result;           // 11: COD_RES
    std::optional<Key> outcome;          // 12: COD_ISH
    std::optional<Key> doctor;           // 13: COD_VR, taken when the panel closed
    std::optional<Key> epidAnamnesis;    // 14: N_EPID
    std::optional<Key> socialStatus;     // 15: N_SS
};

constexpr int kOutputFieldCount = 26;
constexpr int kFirstCaseField = 19;  // 19 to 25 exist only per case
using OutputFields = std::array<bool, kOutputFieldCount>;

// The items of the output-field list, positions 0 to 25.
const std::array<const char*, kOutputFieldCount>& outputFieldItems();

class QueryAssembly {
public:
    QueryAssembly(QueryMode mode, const QueryCriteria& criteria, const OutputFields& fields);

    // The select part, the sources, " Where 1=1", one line per condition
    // and the ordering line last.
    QStringList lines() const;
    // The condition of criterion `number` (1 to 15); empty when it adds none.
    QString condition(int number) const;

private:
    bool field(int position) const;
    bool diagnosisJoined() const;
    QStringList selectLines() const;
    QStringList sourceLines() const;

    QueryMode mode_;
    const QueryCriteria& criteria_;
    OutputFields fields_;
};

// 'text' with every single quote doubled.
QString sqlText(const QString& text);
// '15.01.2024'.
QString sqlDate(const QDate& date);
// The value-list text of a period: the date once when both are equal,
// "c <from> по <to>" when "from" is earlier, empty when it is later.
QString periodValueText(const QDate& from, const QDate& to);

// Whether a line of a query text is its ordering line ("order by ...").
bool isOrderingLine(const QString& line);
// The text with `ordering` as its last line: the last line is replaced
// when it is an ordering line or empty, otherwise the ordering is appended.
QStringList withOrdering(QStringList lines, const QString& ordering);

}  // namespace reports
