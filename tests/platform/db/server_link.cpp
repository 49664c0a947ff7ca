/*
 * Relays TCP bytes between a local port and the test server, so that a test can cut the connection
 * and restore it. The constructor moves the Relay to its thread, starts the thread and then
 * listens; from then on its sockets are touched only in that thread, through inThread(). Each
 * accepted client is paired with a new socket to the server, and data and disconnects pass both
 * ways.
 */
#include "server_link.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QMetaObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <stdexcept>

// Lives in its own thread: the client's calls block the test's thread.
struct ServerLink::Relay : QObject {
    QString host;
    quint16 serverPort;
    // Zero lets the system pick a free port at the first listen(). The number is then kept, so
    // listening again reuses it and database names already handed out stay valid.
    quint16 port = 0;
    QTcpServer* listener = nullptr;  // owned by this object, in the relay thread
    QThread thread;

    Relay(const QString& h, quint16 p) : host(h), serverPort(p) {}

    bool listen()
    {
        if (!listener) {
            // Created here and not in the constructor, because a child object must be made in the
            // thread its parent lives in.
            listener = new QTcpServer(this);
            connect(listener, &QTcpServer::newConnection, this, [this] { relayNew(); });
        }
        if (!listener->listen(QHostAddress::LocalHost, port))
            return false;
        port = listener->serverPort();
        return true;
    }

    void relayNew()
    {
        while (QTcpSocket* client = listener->nextPendingConnection()) {
            client->setParent(this);
            auto* server = new QTcpSocket(this);
            QPointer<QTcpSocket> c(client), s(server);
            connect(client, &QTcpSocket::readyRead, server, [c, s] {
                if (c && s)
                    s->write(c->readAll());
            });
            connect(server, &QTcpSocket::readyRead, client, [c, s] {
                if (c && s)
                    c->write(s->readAll());
            });
            connect(client, &QTcpSocket::disconnected, server, &QTcpSocket::disconnectFromHost);
            connect(server, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
            // Sends on what the client wrote before the server side was connected, as readyRead
            // may not come again for those bytes.
            connect(server, &QTcpSocket::connected, client, [c, s] {
                if (c && s)
                    s->write(c->readAll());
            });
            server->connectToHost(host, serverPort);
        }
    }

    void stop()
    {
        // Closing first keeps new clients out while the present ones are dropped; abort() cuts at
        // once without flushing pending data.
        listener->close();
        for (QTcpSocket* socket : findChildren<QTcpSocket*>())
            socket->abort();
        qDeleteAll(findChildren<QTcpSocket*>());
    }

    // Runs `work` in the relay's thread and waits for it.
    template <typename F>
    void inThread(F work)
    {
        // Must be called from another thread while the relay's event loop runs: a blocking queued
        // call to the caller's own thread deadlocks.
        QMetaObject::invokeMethod(this, work, Qt::BlockingQueuedConnection);
    }
};

namespace {

// The relay's thread runs an event loop, which needs an application object.
std::unique_ptr<QCoreApplication> applicationIfNone()
{
    if (QCoreApplication::instance())
        return nullptr;
    // Static because QCoreApplication keeps referring to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QCoreApplication>(argc, argv);
}

}  // namespace

ServerLink::ServerLink(const QString& serverHost, quint16 serverPort)
    : application_(applicationIfNone()), relay_(std::make_unique<Relay>(serverHost, serverPort))
{
    relay_->moveToThread(&relay_->thread);
    relay_->thread.start();
    start();
}

ServerLink::~ServerLink()
{
    // Sockets and listener are deleted in the thread they belong to, while its event loop still
    // runs; only then can the thread be ended and the relay destroyed from here.
    relay_->inThread([this] {
        relay_->stop();
        delete relay_->listener;
        relay_->listener = nullptr;
    });
    relay_->thread.quit();
    relay_->thread.wait();
}

quint16 ServerLink::port() const
{
    return relay_->port;
}

QString ServerLink::databaseName(const QString& serverDatabaseName) const
{
    // Cuts at the first colon only, so "host:C:/x.fdb" gives "C:/x.fdb". Without a colon indexOf()
    // returns -1 and the whole name is kept.
    const QString path = serverDatabaseName.mid(serverDatabaseName.indexOf(QLatin1Char(':')) + 1);
    return QStringLiteral("127.0.0.1/%1:%2").arg(relay_->port).arg(path);
}

void ServerLink::stop()
{
    relay_->inThread([this] { relay_->stop(); });
}
void ServerLink::start()
{
    bool listening = false;
    relay_->inThread([this, &listening] { listening = relay_->listen(); });
    if (!listening)
        throw std::runtime_error("the relay to the test server cannot listen");
}
