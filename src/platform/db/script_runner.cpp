/*
 * Splits a script at the current terminator and runs the pieces one after another on a single
 * reused Statement. The scan in run hands each piece to take, which drops blank ones and adds the
 * line to errors, and execute either handles the piece as a script command or sends it to the
 * server. The terminator is shared state: a SET TERM piece changes it for the scan that follows. A
 * failure stops the script without a rollback here, so the transaction is left to the caller.
 */
#include "platform/db/script_runner.h"

#include "platform/db/error.h"
#include "platform/db/named_params_p.h"
#include "platform/db/statement_p.h"
#include "platform/db/transaction.h"

#include <QRegularExpression>

namespace db {

namespace {

// The statement without its comments, for recognising script commands.
QString withoutComments(const QString& s)
{
    QString out;
    for (qsizetype i = 0; i < s.size();) {
        const qsizetype next = skipNonCode(s, i);
        if (next == i) {
            out += s[i++];
            continue;
        }
        // Quoted text is copied whole, since skipNonCode steps over it just as it does over
        // comments.
        if (s[i] == QLatin1Char('\'') || s[i] == QLatin1Char('"'))
            out += QStringView(s).mid(i, next - i);
        else
            out += QLatin1Char(' ');
        i = next;
    }
    // This also squeezes blanks inside literals, so the result suits matching and messages, while
    // the server gets the original text.
    return out.simplified();
}

// The position of the first character that is neither blank nor comment.
qsizetype firstCode(const QString& s)
{
    // A quote counts as code here, although skipNonCode would step over it. The result is s.size()
    // when there is no code.
    qsizetype i = 0;
    while (i < s.size()) {
        if (s[i].isSpace()) {
            ++i;
            continue;
        }
        const qsizetype next = skipNonCode(s, i);
        if (next == i || s[i] == QLatin1Char('\'') || s[i] == QLatin1Char('"'))
            return i;
        i = next;
    }
    return i;
}

class ScriptRunner {
public:
    ScriptRunner(Database& database, Transaction& transaction)
        : transaction_(transaction), statement_(QStringLiteral("script"), &database, &transaction)
    {
        // Colons in trigger and procedure bodies, as in ":ID", must reach the server as written
        // and not become parameters.
        statement_.impl().namedParams = false;
    }

    void run(const QString& script)
    {
        qsizetype start = 0;
        qsizetype i = 0;
        while (i < script.size()) {
            const qsizetype next = skipNonCode(script, i);
            // Jumping over whole literals and comments keeps a terminator inside them from ending
            // the statement.
            if (next != i) {
                i = next;
                continue;
            }
            if (QStringView(script).mid(i).startsWith(terminator_)) {
                take(script, start, i);
                i += terminator_.size();
                start = i;
                continue;
            }
            ++i;
        }
        // The last statement may lack a terminator; a blank or comment-only tail is dropped by
        // take.
        take(script, start, script.size());
        if (transaction_.inTransaction())
            transaction_.commit();
    }

private:
    void take(const QString& script, qsizetype from, qsizetype to)
    {
        const QString text = script.mid(from, to - from);
        const QString bare = withoutComments(text);
        if (bare.isEmpty())
            return;
        // Counts the line breaks before the first code character. For "A;\n\nB" the second piece
        // starts at 2 and its code 2 further on, so two breaks precede it and the line is 3.
        const int line = int(QStringView(script).left(from + firstCode(text)).count(QLatin1Char('\n')) + 1);
        try {
            execute(text.trimmed(), bare);
        } catch (const DatabaseError& e) {
            throw DatabaseError(
                QStringLiteral("%1\nСтрока %2 сценария: %3").arg(e.message()).arg(line).arg(bare.left(200)),
                e.sqlCode(), e.engineCode());
        }
    }

    void execute(const QString& text, const QString& bare)
    {
        static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                                QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression isqlSetting(
            QStringLiteral("^SET\\s+(SQL\\s+DIALECT|NAMES|AUTODDL|ECHO|LIST|BAIL|COUNT|HEADING|"
                           "PLAN|STATS|TIME|WARNINGS|BLOBDISPLAY|TERMINATOR)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression commit(QStringLiteral("^COMMIT(\\s+WORK)?$"),
                                               QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression rollback(QStringLiteral("^ROLLBACK(\\s+WORK)?$"),
                                                 QRegularExpression::CaseInsensitiveOption);
        if (const auto m = setTerm.match(bare); m.hasMatch()) {
            terminator_ = m.captured(1);
            return;
        }
        // Only the listed settings are dropped; another SET, such as SET GENERATOR, goes on to the
        // server.
        if (isqlSetting.match(bare).hasMatch())
            return;
        if (commit.match(bare).hasMatch()) {
            if (transaction_.inTransaction())
                transaction_.commit();
            return;
        }
        if (rollback.match(bare).hasMatch()) {
            if (transaction_.inTransaction())
                transaction_.rollback();
            return;
        }
        statement_.setSql(text);
        // Runs without fetching, so the rows of a SELECT are not read and close ends its cursor.
        statement_.impl().execute();
        statement_.close();
        // Firebird completes DDL at commit, so later statements can use the new object only after
        // this.
        if (statement_.impl().statementType == isc_info_sql_stmt_ddl)
            transaction_.commit();
    }

    Transaction& transaction_;
    Statement statement_;
    QString terminator_ = QStringLiteral(";");
};

}  // namespace

void executeScript(Database& database, Transaction& transaction, const QString& script)
{
    ScriptRunner(database, transaction).run(script);
}

}  // namespace db
