/*
 * Turns fields into CSV text and buffers whole rows in pending_, handing them to the ReplacingFile
 * in writes of about a megabyte once the buffer reaches kFlushSize. finish writes what is left and
 * commits, so the target changes only then. The byte-order mark goes into the buffer when the
 * writer is made, so it becomes the file's first bytes.
 */
#include "archive/csv_writer.h"

namespace xiaoxi {

namespace {

// Rows are gathered into writes of about this size.
constexpr std::size_t kFlushSize = 1 << 20;

constexpr char kQuote = '"';
constexpr char kSeparator = ',';
constexpr std::string_view kNeedsQuoting = ",\"\r\n";

}  // namespace

void appendCsvField(std::string& text, std::string_view field) {
    if (field.find_first_of(kNeedsQuoting) == std::string_view::npos) {
        text += field;
        return;
    }
    text += kQuote;
    // Each pass copies up to and including the next quote and adds a second one, so a"b becomes
    // "a""b".
    for (std::size_t start = 0;;) {
        const std::size_t quote = field.find(kQuote, start);
        if (quote == std::string_view::npos) {
            text += field.substr(start);
            break;
        }
        text += field.substr(start, quote + 1 - start);
        text += kQuote;
        start = quote + 1;
    }
    text += kQuote;
}

void appendCsvRow(std::string& text, std::span<const std::string_view> fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            text += kSeparator;
        }
        appendCsvField(text, fields[i]);
    }
    text += csvRowEnd;
}

CsvWriter::CsvWriter(std::string targetPath) : file_(std::move(targetPath)) {
    // The extra quarter leaves room for the row that carries the buffer past kFlushSize.
    pending_.reserve(kFlushSize + kFlushSize / 4);
    pending_ += csvByteOrderMark;
}

bool CsvWriter::writeRow(std::span<const std::string_view> fields) {
    if (!isOpen()) {
        return false;
    }
    appendCsvRow(pending_, fields);
    // The buffer is written out once it holds kFlushSize bytes or more.
    return pending_.size() < kFlushSize || flush();
}

bool CsvWriter::finish() {
    return flush() && file_.commit();
}

bool CsvWriter::flush() {
    const bool written = file_.write(pending_);
    // The buffer is cleared whether or not the write succeeded.
    pending_.clear();
    return written;
}

}  // namespace xiaoxi
