#include "archive/date_input.h"

#include <array>
#include <chrono>

namespace xiaoxi {

namespace {

// Full-width forms U+FF01 to U+FF5E are EF BC 81 to EF BD 9E; ASCII 0x21 to 0x7E.
constexpr unsigned char kFullWidthLead = 0xEF;
constexpr unsigned char kFirstBlock = 0xBC;
constexpr unsigned char kSecondBlock = 0xBD;
constexpr unsigned char kFirstBlockStart = 0x81;
constexpr unsigned char kSecondBlockEnd = 0x9E;
constexpr unsigned char kContinuationStart = 0x80;
constexpr unsigned char kContinuationEnd = 0xBF;
constexpr int kContinuationSpan = 0x40;
constexpr char kFirstFolded = 0x21;
// Ideographic space U+3000.
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
constexpr std::size_t kWideLength = 3;

// The full-width character at the front of text as ASCII, if it is one.
std::optional<char> foldWide(std::string_view text) {
    if (text.size() < kWideLength) {
        return std::nullopt;
    }
    if (text.substr(0, kWideLength) == kIdeographicSpace) {
        return ' ';
    }
    const auto block = static_cast<unsigned char>(text[1]);
    const auto last = static_cast<unsigned char>(text[2]);
    const bool firstBlock =
        block == kFirstBlock && last >= kFirstBlockStart && last <= kContinuationEnd;
    const bool secondBlock =
        block == kSecondBlock && last >= kContinuationStart && last <= kSecondBlockEnd;
    if (static_cast<unsigned char>(text[0]) != kFullWidthLead || !(firstBlock || secondBlock)) {
        return std::nullopt;
    }
    return static_cast<char>(kFirstFolded + (block - kFirstBlock) * kContinuationSpan +
                             (last - kFirstBlockStart));
}

// Every other character, the Chinese unit signs included, is kept as it is.
std::string foldFullWidth(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        if (const std::optional<char> ascii = foldWide(text.substr(pos))) {
            folded.push_back(*ascii);
            pos += kWideLength;
        } else {
            folded.push_back(text[pos]);
            ++pos;
        }
    }
    return folded;
}

constexpr int kYearDigits = 4;
constexpr int kPartDigits = 2;
constexpr std::string_view kSigns = "-./:";

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool atEnd() const { return text_.empty(); }

    std::optional<int> number(int maxDigits) {
        int value = 0;
        int digits = 0;
        while (digits < maxDigits && !text_.empty() && text_.front() >= '0' &&
               text_.front() <= '9') {
            value = value * 10 + (text_.front() - '0');
            text_.remove_prefix(1);
            ++digits;
        }
        return digits == 0 ? std::nullopt : std::optional<int>(value);
    }

    // Skips the unit word or one of the signs (or a space, where it may stand).
    void separator(std::string_view unit, bool spaceToo = false) {
        if (text_.starts_with(unit)) {
            text_.remove_prefix(unit.size());
        } else if (!text_.empty() && (kSigns.find(text_.front()) != std::string_view::npos ||
                                      (spaceToo && text_.front() == ' '))) {
            text_.remove_prefix(1);
        }
    }

    void skip(std::string_view unit) {
        if (text_.starts_with(unit)) {
            text_.remove_prefix(unit.size());
        }
    }

private:
    std::string_view text_;
};

constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;
constexpr int kHoursPerDay = 24;
constexpr int kMinutesPerHour = 60;
constexpr int kSecondsPerMinute = 60;

bool isValid(const LocalDateTime& when) {
    const std::chrono::year_month_day date{std::chrono::year(when.year),
                                           std::chrono::month(static_cast<unsigned>(when.month)),
                                           std::chrono::day(static_cast<unsigned>(when.day))};
    return when.year >= kFirstYear && when.year <= kLastYear && date.ok() &&
           when.hour < kHoursPerDay && when.minute < kMinutesPerHour &&
           when.second < kSecondsPerMinute;
}

// Reads the time parts after the day; false when something other than the rule follows.
bool readTime(Reader& reader, LocalDateTime& when) {
    const std::optional<int> hour = reader.number(kPartDigits);
    if (!hour) {
        return reader.atEnd();
    }
    when.hour = *hour;
    reader.separator("时");
    const std::optional<int> minute = reader.number(kPartDigits);
    if (!minute) {
        return reader.atEnd();
    }
    when.minute = *minute;
    reader.separator("分");
    const std::optional<int> second = reader.number(kPartDigits);
    if (!second) {
        return reader.atEnd();
    }
    when.second = *second;
    reader.skip("秒");
    return reader.atEnd();
}

constexpr LocalDateTime kZeroDate{1899, 12, 30, 0, 0, 0};

bool isZeroDate(const LocalDateTime& when) {
    return when.year == kZeroDate.year && when.month == kZeroDate.month &&
           when.day == kZeroDate.day && when.hour == kZeroDate.hour &&
           when.minute == kZeroDate.minute && when.second == kZeroDate.second;
}

}  // namespace

std::optional<LocalDateTime> readDateTime(std::string_view text) {
    const std::string folded = foldFullWidth(text);
    Reader reader(folded);
    LocalDateTime when;
    const std::optional<int> year = reader.number(kYearDigits);
    if (!year) {
        return std::nullopt;
    }
    reader.separator("年");
    const std::optional<int> month = reader.number(kPartDigits);
    if (!month) {
        return std::nullopt;
    }
    reader.separator("月");
    const std::optional<int> day = reader.number(kPartDigits);
    if (!day) {
        return std::nullopt;
    }
    reader.separator("日", true);
    when.year = *year;
    when.month = *month;
    when.day = *day;
    if (!readTime(reader, when) || !isValid(when)) {
        return std::nullopt;
    }
    return when;
}

std::optional<LocalDateTime> parseDateInput(std::string_view text) {
    std::optional<LocalDateTime> when = readDateTime(text);
    if (when && isZeroDate(*when)) {
        return std::nullopt;
    }
    return when;
}

std::string canonicalDateText(const LocalDateTime& when) {
    const DateTimeText text = formatDateTime(when);
    return text.date + text.time;
}

}  // namespace xiaoxi
