/*
 * Listens on a local socket and passes the links it receives to openURL_. The constructor first
 * tries a hand-over to an instance at the same path, and only when that does not succeed removes
 * the old socket and listens. A link goes through acceptConnections, which drops peers of other
 * users, into one DeepLinkMessage per connection, filled as bytes arrive and judged when the peer
 * disconnects, so a sender has to close its end before its link is delivered.
 */
#include "KestrovaneComposition/DeepLinks/DeepLinkServer.hpp"

#include "KestrovaneComposition/DeepLinks/DeepLinkHandOff.hpp"
#include "KestrovaneComposition/DeepLinks/DeepLinkMessage.hpp"
#include "KestrovaneComposition/DeepLinks/DeepLinksLogger.hpp"

#include <QLocalServer>
#include <QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

namespace kestrovane {
namespace {

// The kernel recorded these credentials for the peer; they are not something the peer sends. A
// failed lookup counts as another user.
bool isFromThisUser(const QLocalSocket& socket) {
    ucred credentials = {};
    socklen_t length = sizeof credentials;
    return ::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &length) ==
               0 &&
           credentials.uid == ::getuid();
}

} // namespace

DeepLinkServer::DeepLinkServer(const std::string& socketPath, OpenURL openURL)
    : server_(std::make_unique<QLocalServer>()), openURL_(std::move(openURL)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // Listening replaces whatever is at the path, so an instance already there is
    // asked first; a socket nobody answers on is left from a run that crashed.
    if (DeepLinkHandOff::handOver(socketPath, {}) == DeepLinkHandOff::Result::handedOver) {
        deepLinksLogger().error("Links from other launches go to the instance already listening at " + socketPath);
        return;
    }
    const auto path = QString::fromStdString(socketPath);
    // Removing deletes the socket file, so it has to come after the question above, or a listening
    // instance would become unreachable.
    QLocalServer::removeServer(path);
    server_->listen(path);
    if (!server_->isListening()) {
        deepLinksLogger().error("Links from other launches are off: cannot listen at " + socketPath + ": " +
                                server_->errorString().toStdString());
        return;
    }
    QObject::connect(server_.get(), &QLocalServer::newConnection, [this] { acceptConnections(); });
}

DeepLinkServer::~DeepLinkServer() {
    // Sockets closing with the server must not deliver anything any more.
    for (auto* socket : server_->findChildren<QLocalSocket*>()) {
        // openURL_ is destroyed before server_, so a disconnected handler running that late would
        // call a function that is gone.
        QObject::disconnect(socket, nullptr, nullptr, nullptr);
    }
    server_->close();
}

bool DeepLinkServer::isListening() const {
    return server_->isListening();
}

void DeepLinkServer::acceptConnections() {
    while (auto* socket = server_->nextPendingConnection()) {
        if (!isFromThisUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto message = std::make_shared<DeepLinkMessage>();
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, message] {
            const auto bytes = socket->readAll();
            if (message->append({bytes.constData(), static_cast<std::size_t>(bytes.size())}) ==
                DeepLinkMessage::Status::rejected) {
                socket->abort();
            }
        });
        QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, socket, message] {
            // Bytes can still be buffered when the peer closes; they have to join the message
            // before finish judges it.
            const auto rest = socket->readAll();
            message->append({rest.constData(), static_cast<std::size_t>(rest.size())});
            if (message->finish() == DeepLinkMessage::Status::accepted) {
                openURL_(message->url(), message->activation());
            }
            socket->deleteLater();
        });
    }
}

} // namespace kestrovane
