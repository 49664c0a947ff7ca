#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM and SIGINT (a desktop logout, a system shutdown, Ctrl+C in a
// terminal) reach the program as an ordinary event of its main thread.
// Both signals are blocked in every thread from the start of the program,
// so neither the database client (whose own handler shuts its engine down
// and leaves the program running on a dead connection) nor the default
// action (ending the process before anything is closed) takes them; the
// main thread reads them from a descriptor watched by its event loop.
// Programs the program starts get the signals back (Qt resets the mask of
// a child process; the viewer of documents starts with every signal
// unblocked and at its default). While it exists, a report run stops at its
// next statement or row once a signal has come (reports::setEndRequested),
// so that the program ends within moments, not when a long report is done.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Blocks both signals; first thing in main, before any thread exists,
    // so that every thread started later inherits the block.
    static void block();

    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    // One of the signals arrived (once for each arrival).
    void received();

private:
    void readSignal();
    // A signal was read, or one waits for the loop (a report between two
    // statements gives the loop no turn).
    bool requested() const;

    int fd_;                     // the signal descriptor, owned
    QSocketNotifier* notifier_;  // owned by this object
    bool arrived_ = false;       // a signal was read
};
