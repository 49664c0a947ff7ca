#pragma once

#include <QString>
#include <memory>

class QCoreApplication;

// The network between a client and the test server, which a test can cut:
// connections to 127.0.0.1 on port() reach the server on the server's port
// through a relay of its own thread. stop() drops every relayed connection
// and refuses new ones, as a server that stopped does; start() listens
// again on the same port.
class ServerLink {
public:
    explicit ServerLink(const QString& serverHost, quint16 serverPort = 3050);
    ~ServerLink();
    ServerLink(const ServerLink&) = delete;
    ServerLink& operator=(const ServerLink&) = delete;

    quint16 port() const;
    // "127.0.0.1/port:path" for a database name "host:path" of the server.
    QString databaseName(const QString& serverDatabaseName) const;
    void stop();
    void start();

private:
    struct Relay;
    std::unique_ptr<QCoreApplication> application_;  // made when the test has none
    std::unique_ptr<Relay> relay_;
};
