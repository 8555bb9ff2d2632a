// Rows of fields as spreadsheet programs read them: UTF-8 behind a byte-order
// mark (without it they take the Chinese texts for the local code page), a
// field quoted when it holds a comma, a quote, CR or LF, with its quotes
// doubled, and every row ended by CRLF.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "archive/replacing_file.h"

namespace xiaoxi {

inline constexpr std::string_view csvByteOrderMark = "\xEF\xBB\xBF";
inline constexpr std::string_view csvRowEnd = "\r\n";

// Appends one field as it stands in a row; other bytes are kept as they are.
void appendCsvField(std::string& text, std::string_view field);

// Appends the fields separated by commas and the row's end.
void appendCsvRow(std::string& text, std::span<const std::string_view> fields);

// Writes the rows to a file that takes the target's place only when finished.
class CsvWriter {
public:
    // Check isOpen, and cause for why not.
    explicit CsvWriter(std::string targetPath);

    bool isOpen() const { return file_.isOpen(); }

    // False once anything failed; later rows are then dropped.
    bool writeRow(std::span<const std::string_view> fields);

    // Writes the rest and puts the file in the target's place. A writer
    // dropped without finishing leaves the target as it was.
    bool finish();

    const std::string& cause() const { return file_.cause(); }

private:
    bool flush();

    ReplacingFile file_;
    std::string pending_;
};

}  // namespace xiaoxi
