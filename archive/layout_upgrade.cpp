#include "archive/layout_upgrade.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "archive/archive_schema.h"
#include "archive/date_text.h"
#include "archive/sqlite_handles.h"

namespace xiaoxi {

namespace {

// The records are given their day numbers in about this many spans, each a
// step of the progress: few enough that a step's statement costs far more
// than the call, many enough that a progress bar moves smoothly.
constexpr std::int64_t kFillSteps = 100;

// The SQL function behind archive_schema::fillDayNumbers: the day number of a
// date text, or NULL.
void dayNumberOfDate(sqlite3_context* context, int, sqlite3_value** arguments) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    const int length = sqlite3_value_bytes(arguments[0]);
    const std::optional<int> day =
        text != nullptr ? dayNumberOfDateText({text, static_cast<std::size_t>(length)})
                        : std::nullopt;
    if (day) {
        sqlite3_result_int(context, *day);
    } else {
        sqlite3_result_null(context);
    }
}

// The function is known to the connection only while the upgrade runs, so no
// statement of any other connection or time can depend on it.
class RegisteredDayFunction {
public:
    explicit RegisteredDayFunction(sqlite3* database)
        : database_(database),
          registered_(sqlite3_create_function_v2(
                          database, archive_schema::dayNumberFunction, 1,
                          SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                          dayNumberOfDate, nullptr, nullptr, nullptr) == SQLITE_OK) {}
    RegisteredDayFunction(const RegisteredDayFunction&) = delete;
    RegisteredDayFunction& operator=(const RegisteredDayFunction&) = delete;
    ~RegisteredDayFunction() {
        if (registered_) {
            sqlite3_create_function_v2(database_, archive_schema::dayNumberFunction, 1, SQLITE_UTF8,
                                       nullptr, nullptr, nullptr, nullptr, nullptr);
        }
    }

    bool registered() const { return registered_; }

private:
    sqlite3* database_;
    bool registered_;
};

// The records' numbers split into spans of about equal width, one per step.
struct Spans {
    std::int64_t first = 0;
    std::int64_t last = -1;
    std::int64_t width = 1;

    std::int64_t count() const { return last < first ? 0 : (last - first) / width + 1; }
};

class Upgrade {
public:
    Upgrade(sqlite3* database, const UpgradeProgress& progress, std::string& cause)
        : database_(database), progress_(progress), cause_(cause) {}

    LayoutUpgrade run(ArchiveCheck found) {
        const RegisteredDayFunction function(database_);
        if (!function.registered()) {
            return fail("register day function");
        }
        sqlite::Transaction transaction(database_);
        if (!transaction.begun()) {
            return fail("begin transaction");
        }
        const bool fromFirstLayout = found == ArchiveCheck::FirstLayout;
        std::optional<Spans> spans = Spans{};
        if (fromFirstLayout) {
            if (!sqlite::execute(database_, archive_schema::addDayColumn)) {
                return fail("add day column");
            }
            spans = recordSpans();
            if (!spans) {
                return fail("find record numbers");
            }
        }
        // Filling the spans, dropping the date index, and each addition.
        const auto secondAdditions =
            fromFirstLayout ? static_cast<int>(archive_schema::layoutTwoAdditions.size()) + 1 : 0;
        total_ = static_cast<int>(spans->count()) + secondAdditions +
                 static_cast<int>(archive_schema::layoutThreeAdditions.size());
        if (!report()) {
            return LayoutUpgrade::Cancelled;
        }
        if (fromFirstLayout) {
            std::optional<LayoutUpgrade> stopped = toSecondLayout(*spans);
            if (stopped) {
                return *stopped;
            }
        }
        std::optional<LayoutUpgrade> stopped = addAll(archive_schema::layoutThreeAdditions);
        if (stopped) {
            return *stopped;
        }
        const std::string mark =
            "PRAGMA user_version = " + std::to_string(archive_schema::schemaVersion);
        if (!sqlite::execute(database_, mark.c_str())) {
            return fail("mark layout");
        }
        return transaction.commit() ? LayoutUpgrade::Upgraded : fail("commit");
    }

private:
    // Nothing when the day numbers were filled and the second layout's additions made.
    std::optional<LayoutUpgrade> toSecondLayout(const Spans& spans) {
        std::optional<LayoutUpgrade> stopped = fillDayNumbers(spans);
        if (stopped) {
            return stopped;
        }
        if (!sqlite::execute(database_, archive_schema::dropDateIndex)) {
            return fail("drop date index");
        }
        if (!advance()) {
            return LayoutUpgrade::Cancelled;
        }
        return addAll(archive_schema::layoutTwoAdditions);
    }

    // Nothing when every addition was made.
    template <std::size_t Count>
    std::optional<LayoutUpgrade> addAll(const std::array<const char*, Count>& additions) {
        for (const char* addition : additions) {
            if (!sqlite::execute(database_, addition)) {
                return fail("add tables and indexes");
            }
            if (!advance()) {
                return LayoutUpgrade::Cancelled;
            }
        }
        return std::nullopt;
    }

    std::optional<Spans> recordSpans() {
        std::optional<sqlite::Statement> span =
            sqlite::Statement::prepare(database_, archive_schema::recordNumberSpan);
        if (!span || span->step() != sqlite::Step::Row) {
            return std::nullopt;
        }
        Spans spans;
        // No records: the span stays empty.
        if (!span->columnIsNull(0)) {
            spans.first = span->columnInteger(0);
            spans.last = span->columnInteger(1);
            spans.width = std::max<std::int64_t>((spans.last - spans.first) / kFillSteps + 1, 1);
        }
        return spans;
    }

    // Nothing when every span was filled.
    std::optional<LayoutUpgrade> fillDayNumbers(const Spans& spans) {
        std::optional<sqlite::Statement> fill =
            sqlite::Statement::prepare(database_, archive_schema::fillDayNumbers);
        if (!fill) {
            return fail("prepare day numbers");
        }
        for (std::int64_t step = 0; step < spans.count(); ++step) {
            const std::int64_t from = spans.first + step * spans.width;
            const std::int64_t to = std::min(from + spans.width - 1, spans.last);
            fill->reset();
            if (!fill->bindInteger(1, from) || !fill->bindInteger(2, to) || !fill->run()) {
                return fail("fill day numbers");
            }
            if (!advance()) {
                return LayoutUpgrade::Cancelled;
            }
        }
        return std::nullopt;
    }

    bool report() { return !progress_ || progress_(done_, total_); }

    bool advance() {
        ++done_;
        return report();
    }

    LayoutUpgrade fail(std::string_view step) {
        cause_ = "upgrade archive: " + sqlite::describeFailure(database_, step);
        return LayoutUpgrade::Failed;
    }

    sqlite3* database_;
    const UpgradeProgress& progress_;
    std::string& cause_;
    int done_ = 0;
    int total_ = 0;
};

}  // namespace

LayoutUpgrade upgradeLayout(sqlite3* database, ArchiveCheck found, const UpgradeProgress& progress,
                            std::string& cause) {
    return Upgrade(database, progress, cause).run(found);
}

UpgradeOutcome upgradeArchive(const std::string& archivePath, const UpgradeProgress& progress) {
    // An upgrade runs exactly when progress is called, and it was cancelled
    // exactly when progress said so.
    bool upgrading = false;
    bool cancelled = false;
    const UpgradeProgress watched = [&](int done, int total) {
        upgrading = true;
        cancelled = progress && !progress(done, total);
        return !cancelled;
    };
    std::string cause;
    if (ArchiveStore::open(archivePath, &cause, watched)) {
        return {upgrading ? UpgradeStatus::Upgraded : UpgradeStatus::Current, {}};
    }
    return {cancelled ? UpgradeStatus::Cancelled : UpgradeStatus::Failed,
            describeOpenFailure(cause)};
}

}  // namespace xiaoxi
