// One program per archive: the archive file takes an exclusive lock, so a
// second window on the same archive could never save. The first program to
// start for an archive holds a lock file and listens on a local socket; a later
// one asks it to come to the front and ends.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;

namespace xiaoxi {

class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Claim {
        First,           // this program serves the archive and hears later starts
        AnotherRunning,  // the running program was asked to come to the front
        Unreachable,     // one runs, but could not be asked
        Unguarded,       // no lock could be made; runs without the guard
    };

    // The lock file and the socket live in runtimeFolder (private to the user);
    // without one the program runs unguarded.
    SingleInstance(const QString& archivePath, const QString& runtimeFolder,
                   QObject* parent = nullptr);
    ~SingleInstance() override;

    Claim claim();

    // Names derived from the archive, so that programs on different archives never meet.
    QString lockFilePath() const { return lockFilePath_; }
    QString serverName() const { return serverName_; }

signals:
    void activationRequested();

private:
    bool listen();
    bool askFirstToActivate() const;
    void acceptRequests();
    void readRequest(QLocalSocket* peer);

    QString runtimeFolder_;
    QString lockFilePath_;
    QString serverName_;
    QLockFile lock_;
    std::unique_ptr<QLocalServer> server_;
};

}  // namespace xiaoxi
