#include "register/patient_search.h"

#include "platform/db/error.h"
#include "platform/text/strings.h"

namespace patients {

namespace {

const QString kSelect =
    QStringLiteral("Select k.*,r.name as raion,lpu.name as LPU,v.fam as vrach from KARTA k left join sp_raion r on "
                   "k.cod_raion=r.cod_raion left join sp_lpu lpu on k.kod_lpu=lpu.kod_lpu left join sp_vr v on "
                   "k.cod_vr=v.cod_vr Where 1=1");
const QString kOrderBy = QStringLiteral(" order by k.fam,k.imja,k.otch");

// A key chosen in a lookup box: the keys of the reference books are integers.
QVariant keyValue(const QString& key)
{
    bool ok = false;
    const qint64 number = key.toLongLong(&ok);
    return ok ? QVariant(number) : QVariant(key);
}

qint64 wholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    if (!ok)
        throw db::DatabaseError(QStringLiteral("Значение «%1» в поле «Уник. №» не является целым числом").arg(text));
    return number;
}

// The typed criteria with the label of their box and the length of the
// KARTA column they are compared with.
struct TypedCriterion {
    QString SearchCriteria::*text;
    const char* label;
    int columnLength;
};
const TypedCriterion kTypedCriteria[] = {
    {&SearchCriteria::SrchFam, "Фамилия", 22},   {&SearchCriteria::SrchImja, "Имя", 15},
    {&SearchCriteria::SrchOtch, "Отчество", 15}, {&SearchCriteria::SrchUID, "Эпид. №", 20},
    {&SearchCriteria::SrchSnils, "СНИЛС", 14},
};

class Builder {
public:
    void add(const QString& criterion, const QString& condition,
             std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        if (criterion.isEmpty())
            return;
        query.sql << QStringLiteral(" and ") + condition;
        for (const auto& [name, value] : values)
            query.params.emplace_back(QString::fromLatin1(name), value);
    }
    SearchQuery query;
};

}  // namespace

bool SearchCriteria::isEmpty() const
{
    for (const QString* criterion : {&SrchFam, &SrchImja, &SrchOtch, &SrchNom, &SrchUID, &SrchGos, &SrchTer, &SrchRaion,
                                     &SrchLive, &SrchSnils, &SrchLpu})
        if (!criterion->isEmpty())
            return false;
    return true;
}

QString tooLongCriterion(const SearchCriteria& criteria)
{
    for (const TypedCriterion& typed : kTypedCriteria) {
        if ((criteria.*typed.text).size() > typed.columnLength)
            return QStringLiteral("В поле «%1» задано больше знаков, чем хранит база данных (не более %2).")
                .arg(QString::fromUtf8(typed.label))
                .arg(typed.columnLength);
    }
    return QString();
}

SearchQuery buildSearchQuery(const SearchCriteria& c)
{
    Builder b;
    b.query.sql << kSelect;
    // The surname matches when it begins with the capitalised text or
    // contains the text exactly as typed. STARTING WITH and POSITION take
    // the text literally, where a LIKE pattern would read "%" and "_" as
    // wildcards and need two characters more than the column holds.
    b.add(c.SrchFam, QStringLiteral("(k.fam starting with :fam1 or position(:fam2 in k.fam) > 0)"),
          {{"fam1", text::capitalizeWord(c.SrchFam)}, {"fam2", c.SrchFam}});
    b.add(c.SrchImja, QStringLiteral("k.imja starting with :imja"), {{"imja", text::capitalizeWord(c.SrchImja)}});
    b.add(c.SrchOtch, QStringLiteral("k.otch starting with :otch"), {{"otch", text::capitalizeWord(c.SrchOtch)}});
    if (!c.SrchNom.isEmpty())
        b.add(c.SrchNom, QStringLiteral("k.nom = :nom"), {{"nom", wholeNumber(c.SrchNom)}});
    b.add(c.SrchUID, QStringLiteral("k.UID starting with :uid"), {{"uid", text::capitalizeWord(c.SrchUID)}});
    b.add(c.SrchGos, QStringLiteral("k.cod_gos = :gos"), {{"gos", keyValue(c.SrchGos)}});
    b.add(c.SrchTer, QStringLiteral("k.cod_Ter = :ter"), {{"ter", keyValue(c.SrchTer)}});
    b.add(c.SrchRaion, QStringLiteral("k.cod_raion = :raion"), {{"raion", keyValue(c.SrchRaion)}});
    b.add(c.SrchLive, QStringLiteral("k.PR_live = :live"), {{"live", c.SrchLive}});
    b.add(c.SrchSnils, QStringLiteral("k.kod_snils starting with :snils"), {{"snils", c.SrchSnils}});
    b.add(c.SrchLpu, QStringLiteral("k.kod_LPU = :lpu"), {{"lpu", keyValue(c.SrchLpu)}});
    b.query.sql << kOrderBy;
    return b.query;
}

}  // namespace patients
