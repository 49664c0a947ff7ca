#pragma once

#include <QString>
#include <QStringList>

// The names a query text of the builder uses, read as the engine reads the
// text, and what among them the builder refuses to run: it runs reads only.
namespace reports {

// Every name and keyword of `text` in order: string literals (the q'{…}'
// form too) and comments are skipped, unquoted names are upper-cased as the
// engine folds them, quoted names are given as written.
QStringList sqlNames(const QString& text);

// Why a text with these names may not run, for the user; empty when it may.
// It must start with SELECT or WITH (an EXECUTE BLOCK also returns rows, and
// may write), and take no generator value: GEN_ID and NEXT VALUE FOR move a
// generator outside any transaction, so a read-only one does not stop them.
QString generatorOrNonSelect(const QStringList& names);

}  // namespace reports
