/*
 * Maps each status returned by the archive operations to the message shown to the user. A
 * successful save or search maps to an empty string, while a cleared archive gets its own
 * confirmation.
 */
#include "shell/archive_messages.h"

namespace xiaoxi {

QString saveMessage(SaveStatus status) {
    switch (status) {
        case SaveStatus::Saved:
            return {};
        case SaveStatus::OpenFailed:
            return QStringLiteral("保存题库 打开失败，无法保存");
        case SaveStatus::WriteFailed:
            return QStringLiteral("保存失败，存档没有改动，请检查磁盘空间或文件权限后再试");
    }
    // Reached only for a value outside the listed enumerators, which gets an empty message.
    return {};
}

QString clearMessage(ClearOutcome outcome) {
    switch (outcome) {
        case ClearOutcome::Cleared:
            return QStringLiteral("已全部清空");
        case ClearOutcome::OpenFailed:
            return QStringLiteral("保存题库 打开失败，无法清空");
        case ClearOutcome::ClearFailed:
            return QStringLiteral("清空失败，存档没有改动");
    }
    // As with saving, a value outside the listed enumerators gets an empty message.
    return {};
}

QString searchFailureMessage(SearchStatus status) {
    switch (status) {
        case SearchStatus::Found:
            return {};
        case SearchStatus::EndBeforeStart:
            return QStringLiteral("结束日期不能小于开始日期");
        case SearchStatus::OpenFailed:
            return QStringLiteral("保存题库 打开失败");
        case SearchStatus::ReadFailed:
            return QStringLiteral("保存题库 读取失败");
        // An empty result counts as a failure and gets its own message.
        case SearchStatus::NothingFound:
            return QStringLiteral("无存档可查询");
    }
    return {};
}

}  // namespace xiaoxi
