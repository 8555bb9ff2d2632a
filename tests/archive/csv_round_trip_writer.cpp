// Writes a grid export and an archive export of awkward texts into the folder
// named on the command line, with the rows each should read back as JSON, for
// csv_round_trip.py to read with a CSV reader of its own.
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_store.h"
#include "archive/csv_export.h"
#include "archive/sqlite_handles.h"

namespace xiaoxi {
namespace {

enum ExitCode : int { kWritten = 0, kUsage = 2, kFailed = 1 };

// Every kind of text a field can hold that a reader may stumble over.
const std::vector<std::string> kAwkwardTexts = {
    "1＋1",
    "a,b",
    "say \"hi\"",
    "line1\nline2",
    "cr\ronly",
    "crlf\r\nend",
    "  spaced  ",
    "",
    "\"",
    ",",
    "\"\"",
    "中文，全角逗号",
    "tab\there",
    "trailing,",
    ",leading",
    "=1+2",
    "半角,中文\"混\"合",
    "12.50",
    "2013年5月7日",
    "8时30分15秒",
    "√",
    "×",
};

const AnswerCipher kCipher("round trip");

std::string awkward(std::size_t index) {
    return kAwkwardTexts[index % kAwkwardTexts.size()];
}

std::string jsonString(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string jsonRows(const std::vector<std::vector<std::string>>& rows) {
    std::string json = "[";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        json += r > 0 ? ",\n[" : "\n[";
        for (std::size_t f = 0; f < rows[r].size(); ++f) {
            json += (f > 0 ? "," : "") + jsonString(rows[r][f]);
        }
        json += "]";
    }
    return json + "]";
}

// The grid's rows top first, each field its own awkward text and the expected
// answer held enciphered; returns the rows the export should show.
std::vector<std::vector<std::string>> fillLog(PracticeLog& log) {
    std::vector<LogRow> rows;
    std::vector<std::vector<std::string>> shown;
    for (std::size_t i = 0; i < kAwkwardTexts.size(); ++i) {
        LogRow row;
        std::vector<std::string> fields;
        for (int column = 0; column < columnCount; ++column) {
            fields.push_back(awkward(i + column));
            row.cells[column] = fields.back();
        }
        row[Column::Record] = kCipher.apply(fields.back());
        rows.push_back(std::move(row));
        shown.push_back(std::move(fields));
    }
    log.assign(std::move(rows));
    return shown;
}

// Records of awkward texts, numbered from 1; returns the rows the export should show.
std::vector<std::vector<std::string>> fillArchive(const std::string& path) {
    std::vector<std::vector<std::string>> shown;
    std::optional<ArchiveStore> store;
    if (createEmptyArchive(path) != CreateArchiveResult::Created || !(store = openArchive(path))) {
        return shown;
    }
    sqlite::Transaction transaction(store->database());
    for (std::size_t i = 0; i < kAwkwardTexts.size(); ++i) {
        const std::string expected = awkward(i + 5);
        const ArchiveRecord record{awkward(i),     awkward(i + 1), awkward(i + 2),
                                   awkward(i + 3), awkward(i + 4), kCipher.apply(expected)};
        if (!store->addRecord(record)) {
            return {};
        }
        shown.push_back({std::to_string(i + 1), record.question, record.answer, record.mark,
                         record.date, record.time, expected});
    }
    return transaction.commit() ? shown : std::vector<std::vector<std::string>>{};
}

int writeAll(const std::string& folder) {
    const std::string archivePath = folder + "/保存题库.edb";
    PracticeLog log;
    const std::vector<std::vector<std::string>> gridRows = fillLog(log);
    const std::vector<std::vector<std::string>> archiveRows = fillArchive(archivePath);
    if (archiveRows.empty() ||
        exportLogCsv(log, folder + "/grid.csv", archivePath, kCipher).status !=
            ExportStatus::Written ||
        exportArchiveCsv(archivePath, folder + "/archive.csv", {}, kCipher).status !=
            ExportStatus::Written) {
        return kFailed;
    }
    std::ofstream json(folder + "/expected.json", std::ios::binary);
    json << "{\"grid\": " << jsonRows(gridRows) << ",\n\"archive\": " << jsonRows(archiveRows)
         << "}\n";
    return json.good() ? kWritten : kFailed;
}

}  // namespace
}  // namespace xiaoxi

int main(int argc, char** argv) {
    if (argc != 2) {
        return xiaoxi::kUsage;
    }
    return xiaoxi::writeAll(argv[1]);
}
