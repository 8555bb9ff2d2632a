// Reading the date boxes: what a typed date text means and the text it then shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "archive/date_text.h"

namespace xiaoxi {

// The date-box rule. Full-width characters count as their ASCII forms. Then a
// year of up to 4 digits, optionally "年" or one of - . / :; a month of up to 2
// digits, optionally "月" or a sign; a day of up to 2 digits, optionally "日", a
// space or a sign; an hour of up to 2 digits, optionally "时" or a sign; minutes
// of up to 2 digits, optionally "分" or a sign; seconds of up to 2 digits,
// optionally "秒"; then the end of the text. Digits are read greedily and never
// given back, so "20130507" is 2013-05-07 and "2013571" fails on month 57. The
// time stops at the first part that has no digits (its separator may still
// stand) and counts the missing parts as 0. Only real calendar dates and times
// of the years 100 to 9999 are read.
std::optional<LocalDateTime> readDateTime(std::string_view text);

// As readDateTime, but the zero date (1899-12-30 0:00) counts as no date, as
// the date boxes treat it.
std::optional<LocalDateTime> parseDateInput(std::string_view text);

// The text a date box shows for a date-time: the date part, then the time part.
std::string canonicalDateText(const LocalDateTime& when);

}  // namespace xiaoxi
