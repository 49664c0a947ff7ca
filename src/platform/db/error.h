#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// A failure reported by the database or by the dataset layer. `message` is
// the server's own text (fb_interpret lines joined by line feeds), after a
// sentence in Russian for the user where the engine's code has one.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const QString& message, int sqlCode = 0, long engineCode = 0);
    QString message() const { return message_; }
    int sqlCode() const { return sqlCode_; }
    long engineCode() const { return engineCode_; }  // isc_xxx code, 0 when none

private:
    QString message_;
    int sqlCode_;
    long engineCode_;
};

// Another user holds the rows a change writes (their transaction has not
// ended), or has stored another value in a column this change writes since
// this user read it. Nothing of the save is stored; the message says so in
// words the user can act on, with the server's text below.
class UpdateConflict : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// The engine's codes of a row another transaction holds or changed.
bool isUpdateConflict(long engineCode);

// The engine's codes of a row that a unique key refuses: the key's value is
// stored already, or another transaction has stored it and not ended yet.
bool isDuplicateKey(long engineCode);

// The connection to the database is gone (the server stopped, the
// connection was cut). Nothing of the work under way is stored; the
// datasets keep what they cache, and the next use of the database connects
// again (through the login prompt where the connection has one).
class ConnectionLost : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// The user cancelled the login prompt: nothing was wrong with a password.
class LoginCancelled : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// The silent abort of an event handler: the operation that raised the event
// stops, nobody shows a message.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "operation aborted"; }
};

}  // namespace db
