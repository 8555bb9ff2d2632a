#include "archive/date_text.h"

namespace xiaoxi {

DateTimeText formatDateTime(const LocalDateTime& when) {
    DateTimeText text;
    text.date = std::to_string(when.year) + "年" + std::to_string(when.month) + "月" +
                std::to_string(when.day) + "日";
    if (when.second != 0) {
        text.time = std::to_string(when.hour) + "时" + std::to_string(when.minute) + "分" +
                    std::to_string(when.second) + "秒";
    } else if (when.minute != 0) {
        text.time = std::to_string(when.hour) + "时" + std::to_string(when.minute) + "分";
    } else if (when.hour != 0) {
        text.time = std::to_string(when.hour) + "时";
    }
    return text;
}

}  // namespace xiaoxi
