// How long the start-up version check holds start-up when its page never
// answers: at most 3 s with the program's own limits.
#include <benchmark/benchmark.h>

#include <string>

#include "local_http_server.h"
#include "update/version_check.h"

namespace xiaoxi {
namespace {

// Answers nothing: the check can only end by its own limits.
struct Silent : VersionCheckActions {
    bool askOkCancel(const std::string&) override { return false; }
    void inform(const std::string&) override {}
    void openAddress(const std::string&) override {}
    void requestClose() override {}
    void hideToolbar() override {}
};

using testing::AfterResponse;
using testing::LocalHttpServer;
using testing::UnansweredPort;

void checkAgainst(benchmark::State& state, const std::string& url) {
    Silent actions;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            checkForNewVersion(url, "http://127.0.0.1/download.html", actions));
    }
}

void BM_CheckAgainstASilentServer(benchmark::State& state) {
    const LocalHttpServer server("", AfterResponse::HoldOpen);
    checkAgainst(state, server.url("/version.html"));
}
BENCHMARK(BM_CheckAgainstASilentServer)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CheckAgainstAnUnansweredConnection(benchmark::State& state) {
    const UnansweredPort port;
    checkAgainst(state, port.url("/version.html"));
}
BENCHMARK(BM_CheckAgainstAnUnansweredConnection)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace xiaoxi
