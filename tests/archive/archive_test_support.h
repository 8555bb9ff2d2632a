// What the archive tests share: a fresh folder per test, file bytes, running
// a program of the build as a separate process or a body in a child process
// with a file size limit, and archives of the first layout.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "archive/archive_store.h"

extern char** environ;

namespace xiaoxi::testing_support {

class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "archive-test-XXXXXX");
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    bool made() const { return !path_.empty(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The exit code of the program, or -1 when it could not run or did not exit.
inline int runProgram(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// Results of a body run in a child process.
inline constexpr int kChildPassed = 0;
inline constexpr int kChildNoLimit = 3;

// Runs body in a child whose files may not grow beyond fileSizeLimit bytes;
// the child's exit code, or -1 when it did not exit. The limit holds for root
// as well, and the test runner keeps its own.
template <typename Body>
int runWithFileSizeLimit(rlim_t fileSizeLimit, Body body) {
    const pid_t child = fork();
    if (child == 0) {
        // Without this the first refused write would end the child.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        _exit(setrlimit(RLIMIT_FSIZE, &limit) == 0 ? body() : kChildNoLimit);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// SQLite plays back a journal beside the archive whose header is not zeroed,
// at whatever opens the archive next; until then the archive file alone is not
// what the last transaction left.
inline bool hasHotJournal(const std::string& archivePath) {
    const std::string journal = fileBytes(archivePath + "-journal");
    return !journal.empty() && journal.front() != '\0';
}

// An integer read by a plain connection, as any SQLite program reads the
// file; opening it plays back a journal left by a process that died.
inline std::optional<std::int64_t> readInteger(const std::string& path, const std::string& sql) {
    sqlite3* opened = nullptr;
    sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    const sqlite::DatabaseHandle database(opened);
    return sqlite::queryInteger(database.get(), sql);
}

// The layout archives had before the day numbers, as its program wrote it.
inline constexpr char kFirstLayout[] = R"(PRAGMA application_id = 1482183512;
PRAGMA user_version = 1;
CREATE TABLE "存档" (
    "编号" INTEGER PRIMARY KEY,
    "题目" TEXT NOT NULL COLLATE BINARY,
    "答案" TEXT NOT NULL COLLATE BINARY,
    "批改" TEXT NOT NULL COLLATE BINARY,
    "日期" TEXT NOT NULL COLLATE BINARY,
    "时间" TEXT NOT NULL COLLATE BINARY,
    "记录" BLOB NOT NULL
);
CREATE INDEX "存档按日期" ON "存档" ("日期");
CREATE INDEX "存档按题目日期时间" ON "存档" ("题目", "日期", "时间");
)";
inline constexpr char kFirstLayoutInsert[] =
    R"(INSERT INTO "存档" ("题目", "答案", "批改", "日期", "时间", "记录")
VALUES (?1, ?2, ?3, ?4, ?5, ?6))";

// Makes an archive of the first layout holding the records, numbered from 1
// in their order, in one transaction; false when any step failed.
inline bool makeFirstLayoutArchive(const std::string& path,
                                   const std::vector<ArchiveRecord>& records) {
    sqlite3* opened = nullptr;
    if (sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        sqlite3_close_v2(opened);
        return false;
    }
    const sqlite::DatabaseHandle database(opened);
    sqlite::Transaction transaction(database.get());
    std::optional<sqlite::Statement> insert;
    if (!transaction.begun() || !sqlite::execute(database.get(), kFirstLayout) ||
        !(insert = sqlite::Statement::prepare(database.get(), kFirstLayoutInsert))) {
        return false;
    }
    for (const ArchiveRecord& record : records) {
        insert->reset();
        if (!insert->bindText(1, record.question) || !insert->bindText(2, record.answer) ||
            !insert->bindText(3, record.mark) || !insert->bindText(4, record.date) ||
            !insert->bindText(5, record.time) || !insert->bindBlob(6, record.record) ||
            !insert->run()) {
            return false;
        }
    }
    return transaction.commit();
}

// Every record of an archive in order; none when it does not open or read.
inline std::optional<std::vector<ArchiveRecord>> readAllRecords(const std::string& path) {
    std::optional<ArchiveStore> store = openArchive(path);
    const std::optional<std::int64_t> count = store ? store->recordCount() : std::nullopt;
    if (!count) {
        return std::nullopt;
    }
    std::vector<ArchiveRecord> records;
    for (std::int64_t number = 1; number <= *count; ++number) {
        std::optional<ArchiveRecord> record = store->readRecord(number);
        if (!record) {
            return std::nullopt;
        }
        records.push_back(std::move(*record));
    }
    return records;
}

}  // namespace xiaoxi::testing_support
