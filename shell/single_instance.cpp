#include "shell/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace xiaoxi {

namespace {

const QByteArray activateRequest = QByteArrayLiteral("activate\n");
// Anything longer than the request is not from this program.
constexpr qint64 longestRequest = 64;
// A first program that has its lock but is not listening yet needs only a moment.
constexpr int connectAttempts = 20;
constexpr int connectPauseMs = 100;
constexpr int socketWaitMs = 2000;

// The same archive reached through another spelling of its folder is the same archive.
QString archiveKey(const QString& archivePath) {
    const QFileInfo archive(archivePath);
    QString folder = QFileInfo(archive.absolutePath()).canonicalFilePath();
    if (folder.isEmpty()) {
        folder = QDir::cleanPath(archive.absolutePath());
    }
    return folder + QLatin1Char('/') + archive.fileName();
}

// A short hash of the archive names the file, keeping the socket path within the system's limit.
QString runtimeFile(const QString& runtimeFolder, const QString& archivePath,
                    QLatin1StringView suffix) {
    const QByteArray digest =
        QCryptographicHash::hash(archiveKey(archivePath).toUtf8(), QCryptographicHash::Sha256);
    return QDir(runtimeFolder)
        .filePath(QStringLiteral("xiaoxi-math-") + QString::fromLatin1(digest.toHex().left(32)) +
                  suffix);
}

}  // namespace

SingleInstance::SingleInstance(const QString& archivePath, const QString& runtimeFolder,
                               QObject* parent)
    : QObject(parent),
      runtimeFolder_(runtimeFolder),
      lockFilePath_(runtimeFile(runtimeFolder, archivePath, QLatin1StringView(".lock"))),
      serverName_(runtimeFile(runtimeFolder, archivePath, QLatin1StringView(".socket"))),
      lock_(lockFilePath_) {
    // The first program may run for hours; only a dead holder makes the lock stale.
    lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Claim SingleInstance::claim() {
    if (runtimeFolder_.isEmpty()) {
        return Claim::Unguarded;
    }
    if (lock_.tryLock()) {
        return listen() ? Claim::First : Claim::Unguarded;
    }
    if (lock_.error() != QLockFile::LockFailedError) {
        return Claim::Unguarded;
    }
    return askFirstToActivate() ? Claim::AnotherRunning : Claim::Unreachable;
}

bool SingleInstance::listen() {
    // Holding the lock proves no program listens, so a socket left by a crash can go.
    QLocalServer::removeServer(serverName_);
    server_ = std::make_unique<QLocalServer>();
    connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::acceptRequests);
    return server_->listen(serverName_);
}

bool SingleInstance::askFirstToActivate() const {
    QLocalSocket socket;
    for (int attempt = 0; attempt < connectAttempts; ++attempt) {
        socket.connectToServer(serverName_);
        if (socket.waitForConnected(socketWaitMs)) {
            const bool sent =
                socket.write(activateRequest) == activateRequest.size() &&
                (socket.bytesToWrite() == 0 || socket.waitForBytesWritten(socketWaitMs));
            socket.disconnectFromServer();
            return sent;
        }
        QThread::msleep(connectPauseMs);
    }
    return false;
}

void SingleInstance::acceptRequests() {
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] { readRequest(peer); });
    }
}

void SingleInstance::readRequest(QLocalSocket* peer) {
    if (!peer->canReadLine()) {
        if (peer->bytesAvailable() > longestRequest) {
            peer->abort();
        }
        return;
    }
    const bool activate = peer->readLine(longestRequest + 1) == activateRequest;
    peer->disconnectFromServer();
    if (activate) {
        emit activationRequested();
    }
}

}  // namespace xiaoxi
