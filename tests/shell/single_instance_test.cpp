// One running program per archive: a later start for the same archive reaches
// the first and asks it to come to the front; other archives run side by side;
// a first program that crashed leaves nothing that blocks the next start.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

#include "shell/single_instance.h"

using namespace xiaoxi;

namespace {

// Only a bound for a step that happens at once unless the code under test is broken.
constexpr int eventuallyMs = 30000;

// main runs holdArchive instead of the tests only when this flag comes first, followed by the
// archive path and the runtime folder.
const QString holdArgument = QStringLiteral("--hold");
// Both lines end in a newline because the parent reads them with readLineFrom, which waits for a
// whole line and compares it with the newline included.
const QByteArray firstLine = QByteArrayLiteral("first\n");
const QByteArray activatedLine = QByteArrayLiteral("activated\n");

// The flush is needed because stdout into a pipe is buffered; without it the parent would wait in
// readLineFrom until eventuallyMs ran out.
void say(const QByteArray& line) {
    std::fwrite(line.constData(), 1, line.size(), stdout);
    std::fflush(stdout);
}

// The first program in a process of its own, which the test can kill as a crash would.
int holdArchive(const QString& archivePath, const QString& runtimeFolder) {
    SingleInstance instance(archivePath, runtimeFolder);
    // A child that cannot claim exits with 1 and never writes firstLine, so the parent's
    // readLineFrom fails instead of reading a wrong line.
    if (instance.claim() != SingleInstance::Claim::First) {
        return 1;
    }
    // Connected before firstLine is written, so a request the parent makes after reading that line
    // finds the handler in place.
    QObject::connect(&instance, &SingleInstance::activationRequested, [] { say(activatedLine); });
    say(firstLine);
    // The event loop runs until the parent kills the process, and it is what lets the instance
    // take in later starts' requests.
    return QCoreApplication::exec();
}

bool readLineFrom(QProcess& process, QByteArray& line) {
    // One wait may bring only part of a line, so it waits again until a whole line is in; it
    // returns false when no data comes within eventuallyMs, as when the child has exited.
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(eventuallyMs)) {
            return false;
        }
    }
    line = process.readLine();
    return true;
}

}  // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

private:
    // Replaced in each init, which deletes the old QTemporaryDir and its folder, so no test sees
    // another test's runtime files.
    std::unique_ptr<QTemporaryDir> root_;
    QString runtime_;
    QString archive_;

private slots:
    void init() {
        root_ = std::make_unique<QTemporaryDir>();
        QVERIFY(root_->isValid());
        runtime_ = root_->filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(runtime_));
        QVERIFY(QDir().mkpath(root_->filePath(QStringLiteral("dist"))));
        archive_ = root_->filePath(QStringLiteral("dist/保存题库.edb"));
    }

    void laterStartsAskTheFirstToComeForward() {
        SingleInstance first(archive_, runtime_);
        QCOMPARE(first.claim(), SingleInstance::Claim::First);
        QSignalSpy requests(&first, &SingleInstance::activationRequested);

        SingleInstance second(archive_, runtime_);
        QCOMPARE(second.claim(), SingleInstance::Claim::AnotherRunning);
        // The request travels over a local socket and is taken in through the event loop, so the
        // count is polled for rather than checked at once.
        QTRY_COMPARE_WITH_TIMEOUT(requests.count(), 1, eventuallyMs);

        SingleInstance third(archive_, runtime_);
        QCOMPARE(third.claim(), SingleInstance::Claim::AnotherRunning);
        // A count of 2 shows that the first keeps serving after its first request.
        QTRY_COMPARE_WITH_TIMEOUT(requests.count(), 2, eventuallyMs);
    }

    void otherArchivesRunSideBySide() {
        SingleInstance first(archive_, runtime_);
        QCOMPARE(first.claim(), SingleInstance::Claim::First);
        QVERIFY(QDir().mkpath(root_->filePath(QStringLiteral("copy"))));
        SingleInstance other(root_->filePath(QStringLiteral("copy/保存题库.edb")), runtime_);
        QCOMPARE(other.claim(), SingleInstance::Claim::First);
        QVERIFY(first.serverName() != other.serverName());
    }

    void sameArchiveByAnotherPathIsTheSameArchive() {
        SingleInstance first(archive_, runtime_);
        QCOMPARE(first.claim(), SingleInstance::Claim::First);
        QVERIFY(QDir().mkpath(root_->filePath(QStringLiteral("dist/sub"))));
        // dist/sub is made first so that each folder on the roundabout path exists; the claim
        // shows this path counts as the same archive as archive_.
        SingleInstance roundabout(root_->filePath(QStringLiteral("dist/sub/../保存题库.edb")),
                                  runtime_);
        QCOMPARE(roundabout.claim(), SingleInstance::Claim::AnotherRunning);
        QVERIFY(QFile::link(root_->filePath(QStringLiteral("dist")),
                            root_->filePath(QStringLiteral("linked"))));
        SingleInstance linked(root_->filePath(QStringLiteral("linked/保存题库.edb")), runtime_);
        QCOMPARE(linked.claim(), SingleInstance::Claim::AnotherRunning);
    }

    // A program left open for hours still holds its archive.
    void oldLockOfARunningProgramStillCounts() {
        SingleInstance first(archive_, runtime_);
        QCOMPARE(first.claim(), SingleInstance::Claim::First);
        // The lock file is backdated three hours while its owner still lives, and the later claim
        // shows that age alone does not free it.
        QFile lock(first.lockFilePath());
        QVERIFY(lock.open(QIODevice::ReadWrite));
        QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3 * 3600),
                                 QFileDevice::FileModificationTime));
        lock.close();
        SingleInstance later(archive_, runtime_);
        QCOMPARE(later.claim(), SingleInstance::Claim::AnotherRunning);
    }

    void crashedFirstProgramDoesNotBlockTheNext() {
        QProcess holder;
        // The test program starts itself with holdArgument, so the first claim lives in a child
        // process that can be killed.
        holder.start(QCoreApplication::applicationFilePath(), {holdArgument, archive_, runtime_});
        QByteArray line;
        QVERIFY(readLineFrom(holder, line));
        QCOMPARE(line, firstLine);

        SingleInstance later(archive_, runtime_);
        QCOMPARE(later.claim(), SingleInstance::Claim::AnotherRunning);
        QVERIFY(readLineFrom(holder, line));
        QCOMPARE(line, activatedLine);

        // On Unix QProcess::kill sends SIGKILL, so the child runs no destructors and cannot remove
        // its lock or socket.
        holder.kill();
        QVERIFY(holder.waitForFinished(eventuallyMs));
        // The crash left its lock file and its socket behind.
        QVERIFY(QFileInfo::exists(later.lockFilePath()));
        QVERIFY(QFileInfo::exists(later.serverName()));

        SingleInstance next(archive_, runtime_);
        // Despite the leftovers the next claim wins, and the new first then answers a later start
        // just as the old one did.
        QCOMPARE(next.claim(), SingleInstance::Claim::First);
        QSignalSpy requests(&next, &SingleInstance::activationRequested);
        SingleInstance afterNext(archive_, runtime_);
        QCOMPARE(afterNext.claim(), SingleInstance::Claim::AnotherRunning);
        QTRY_COMPARE_WITH_TIMEOUT(requests.count(), 1, eventuallyMs);
    }

    void otherTalkOnTheSocketIsNoRequest() {
        SingleInstance first(archive_, runtime_);
        QCOMPARE(first.claim(), SingleInstance::Claim::First);
        QSignalSpy requests(&first, &SingleInstance::activationRequested);
        QLocalSocket stranger;
        QSignalSpy closed(&stranger, &QLocalSocket::disconnected);
        // The stranger connects straight to the socket and sends text that is not a request; the
        // instance drops the connection without emitting activationRequested.
        stranger.connectToServer(first.serverName());
        QVERIFY(stranger.waitForConnected(eventuallyMs));
        stranger.write("show yourself\n");
        QVERIFY(closed.wait(eventuallyMs));
        QCOMPARE(requests.count(), 0);
    }

    void withoutARuntimeFolderTheProgramRunsUnguarded() {
        SingleInstance instance(archive_, QString());
        QCOMPARE(instance.claim(), SingleInstance::Claim::Unguarded);
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // Argument 0 is the program itself, hence a size of 4 for the flag and the two paths.
    if (arguments.size() == 4 && arguments.at(1) == holdArgument) {
        return holdArchive(arguments.at(2), arguments.at(3));
    }
    SingleInstanceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "single_instance_test.moc"
