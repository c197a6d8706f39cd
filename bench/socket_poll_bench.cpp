// The socket's per-frame poll when nothing is pending (most frames of a session): against the
// least such a poll can do, one read of a pending count per queue and the delegate's idle check.
#include <benchmark/benchmark.h>

#include <atomic>

#include "Classes/net/KTNetShell.h"
#include "Classes/net/KTServer.h"
#include "bench/BenchRatio.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMTCPSocket.h"

namespace {

void BM_SocketPollIdle(benchmark::State& state) {
    engine::setLogToStderr(false);
    static KTQuietNetShell shell;
    KTNetShell::install(&shell);
    TMTCPSocket* socket = TMTCPSocket::shared();
    KTServer* server = KTServer::shared();
    socket->start(server);
    socket->setSendPauseOnEngineClock(true);  // as the walk runs it
    engine::AutoreleasePool::drain();
    if (socket->pendingReceiveCount() != 0) state.SkipWithError("a chunk is pending");

    std::atomic<size_t> receiveQueued{0};
    std::atomic<bool> sendPaused{false};
    TMTCPSocketDelegate* delegate = server;
    constexpr int kReps = 1000;
    kt::bench::compareWithBaseline(
        state, 2.0, [&] { socket->visit(); },
        [&] {
            if (sendPaused.load(std::memory_order_acquire)) benchmark::DoNotOptimize(&sendPaused);
            if (receiveQueued.load(std::memory_order_acquire) == 0) {
                delegate->onIdle();
                return;
            }
            benchmark::DoNotOptimize(&receiveQueued);
        },
        kReps);
    state.SetItemsProcessed(state.iterations() * kReps);
}

BENCHMARK(BM_SocketPollIdle)->UseManualTime();

}  // namespace
