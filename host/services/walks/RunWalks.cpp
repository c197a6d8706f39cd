// The run of the walks, and what each feature cost: frames stepped, the busiest frame's CPU
// time, the frames over a frame's CPU budget, resident memory after the walk (and its change
// since the login road), wall and CPU time; with --walk-twice the change over a second run of
// the same walk.
#include <json/json.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "engine/Object.h"
#include "host/services/EmbeddedServices.h"
#include "host/services/chaos/Chaos.h"
#include "host/services/chaos/Mutator.h"
#include "host/services/walks/ChaosRecovery.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

// Frames a walk may take at its end to take in what is still on its way.
constexpr int kDrainFrames = 60;

// Under chaos, walks that can run twice in a row but cannot start again where a fault
// stopped them: each run of the training hub trains the granted card one sage-art level
// more, at a higher price, until its materials run short. It, and the walks that run once
// (the tower's pages, too, leave by no back step a player finds), start again from the
// server's world as they found it, after a new login (ChaosRecovery.h).
constexpr const char* kNotRestartable[] = {"traininghub"};

// The array is taken by reference so that its length is deduced. Each entry is compared with a
// std::string, so the text decides and not the pointer.
template <size_t N>
bool listed(const char* const (&list)[N], const std::string& feature) {
    return std::find(std::begin(list), std::end(list), feature) != std::end(list);
}

// The answer decides in runWalks whether runThroughChaos is handed the server's world: a walk that
// can be restarted gets a null pointer instead.
bool restartable(const Walk& walk) { return walk.once.empty() && !listed(kNotRestartable, walk.feature); }

// CPU time of the whole process, all threads together, as seconds: 2 s and 500000000 ns give 2.5.
// Only the difference of two readings is used.
double processCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// The steady clock does not jump when the system's time is set. Its zero point means nothing, so a
// reading is of use only against another one.
double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The first two numbers of statm are the total and the resident size, both in pages. With pages of
// 4096 bytes, 5000 resident pages give 20480000 bytes. A file that cannot be opened or read gives
// 0.
int64_t residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE);
}

// Bytes the allocator has handed out and not had back; 0 where a sanitizer keeps its own heap.
int64_t heapBytes() {
    const struct mallinfo2 m = mallinfo2();
    // uordblks leaves out the large blocks that the allocator maps one by one; hblkhd adds them.
    return static_cast<int64_t>(m.uordblks + m.hblkhd);
}

// snprintf cuts a text that does not fit the buffer and still ends it with a zero, so a huge value
// is shortened and cannot overrun.
std::string fixed(double v, int digits) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

std::string mib(int64_t bytes) { return fixed(static_cast<double>(bytes) / (1024.0 * 1024.0), 1) + " MiB"; }

std::string signedMib(int64_t bytes) { return (bytes >= 0 ? "+" : "") + mib(bytes); }

std::string signedKib(int64_t bytes) {
    return (bytes >= 0 ? "+" : "") + fixed(static_cast<double>(bytes) / 1024.0, 1) + " KiB";
}

// Whole microseconds, the rest dropped: 1999 ns give 1.
int64_t micros(int64_t nanos) { return nanos / 1000; }

// What one walk cost. runWalks fills it, and costLine and reportOf turn it into text and JSON.
// Apart from the secondRun fields, the figures are those of the first run, also when a second one
// follows.
struct FeatureFigures {
    std::string feature;
    FrameCost cost;
    int64_t resident = 0;
    int64_t heap = 0;
    int64_t live = 0;         // engine objects not yet freed after the walk
    // The three changes below mean something only while this is true: before the login road has
    // ended, their baselines are still 0.
    bool loginEnded = false;  // else there is no change since the login road to tell
    int64_t sinceLogin = 0;
    int64_t heapSinceLogin = 0;
    int64_t liveSinceLogin = 0;
    double wall = 0;
    double cpu = 0;
    bool secondRun = false;
    int64_t secondRunChange = 0;
    int64_t secondRunHeapChange = 0;
    std::string once;  // why it ran once under --walk-twice
    // Judged by resident memory alone; the heap's change is only reported. A change of exactly the
    // limit does not count as growing.
    bool growing() const { return secondRun && secondRunChange > kGrowthLimitBytes; }
};

// The sum of a run. The wall and CPU times span everything from the first walk to the last
// comparison, second runs included, so they can exceed the sum of the walks' own times.
struct RunFigures {
    std::vector<FeatureFigures> features;
    uint64_t frames = 0;
    double wall = 0;
    double cpu = 0;
    bool twice = false;
    bool steppedTime = false;
    int code = kExitOk;
};

// Builds the line from left to right and returns at the first ending that applies, so the order of
// the checks matters: a walk that runs once has no second run to judge and must be told apart
// before the second run is looked at.
std::string costLine(const FeatureFigures& f, bool twice) {
    auto since = [&f](const std::string& change) {
        return f.loginEnded ? " (" + change + " since the login road)" : std::string();
    };
    std::string line = f.feature + ": " + std::to_string(f.cost.frames) + " frames, busiest frame " +
                       std::to_string(micros(f.cost.busiestNanos)) + " us, resident " + mib(f.resident) +
                       since(signedMib(f.sinceLogin));
    // A heap of 0 means that the allocator gave no figures, so the line leaves it out instead of
    // showing an empty heap.
    if (f.heap > 0) line += ", heap " + mib(f.heap) + since(signedMib(f.heapSinceLogin));
    line += ", " + fixed(f.wall, 2) + " s wall for " + fixed(f.cpu, 2) + " s CPU, " + std::to_string(f.live) +
            " objects live" + since((f.liveSinceLogin >= 0 ? "+" : "") + std::to_string(f.liveSinceLogin));
    if (!twice) return line;
    if (!f.once.empty()) return line + "; runs once: " + f.once;
    if (!f.secondRun) return line + "; its second run failed";
    if (f.growing()) return line + "; GROWING: " + signedMib(f.secondRunChange) + " over its second run";
    return line + "; second run " + signedMib(f.secondRunChange) +
           (f.heap > 0 ? ", heap " + signedKib(f.secondRunHeapChange) : "");
}

// Null when no walk was measured, which both callers check. The strict comparison keeps the
// earlier walk when two share the same peak.
const FeatureFigures* busiest(const RunFigures& run) {
    const FeatureFigures* top = nullptr;
    for (const FeatureFigures& f : run.features)
        if (!top || f.cost.busiestNanos > top->cost.busiestNanos) top = &f;
    return top;
}

// The ratio is wall time over CPU time: 30 s of wall time for 12 s of CPU give 2.50. It is shown
// as 0 when no CPU time was measured, which avoids a division by zero.
std::string totals(const RunFigures& run) {
    return std::to_string(run.features.size()) + " walk(s), " + std::to_string(run.frames) + " frames, " +
           fixed(run.wall, 2) + " s of wall time for " + fixed(run.cpu, 2) + " s of CPU time (ratio " +
           fixed(run.cpu > 0 ? run.wall / run.cpu : 0, 2) + ")";
}

// Sums the full counts and not the kept frames, since a walk's list of slowest frames can be
// shorter than its count.
uint64_t framesOverBudget(const RunFigures& run) {
    uint64_t n = 0;
    for (const FeatureFigures& f : run.features) n += f.cost.framesOverBudget;
    return n;
}

// The kept frames over the budget, in the order they ran.
std::vector<SlowFrame> slowFramesInOrder(const FrameCost& cost) {
    // Sorted on a copy, because the cost is const and its own list has to stay as it is.
    std::vector<SlowFrame> frames = cost.slowest;
    std::sort(frames.begin(), frames.end(), [](const SlowFrame& a, const SlowFrame& b) { return a.frame < b.frame; });
    return frames;
}

// Every walk with a frame over the budget, naming its slowest frames: a report, not a check,
// since a frame's CPU time depends on the build and on the machine's load.
void printSlowFrames(Walker& walker, const RunFigures& run) {
    // Nanoseconds become whole milliseconds in two steps, so a budget with a fraction of a
    // millisecond would be shown rounded down.
    const std::string budget = std::to_string(micros(kFrameBudgetNanos) / 1000) + " ms";
    size_t walks = 0;
    for (const FeatureFigures& f : run.features) walks += f.cost.framesOverBudget > 0 ? 1 : 0;
    walker.say("frames over " + budget + " of CPU: " + std::to_string(framesOverBudget(run)) +
               (walks ? " in " + std::to_string(walks) + " walk(s)" : ""));
    for (const FeatureFigures& f : run.features) {
        if (f.cost.framesOverBudget == 0) continue;
        std::string line =
            "over " + budget + " in " + f.feature + ": " + std::to_string(f.cost.framesOverBudget) + " frame(s):";
        const char* sep = " ";
        for (const SlowFrame& s : slowFramesInOrder(f.cost)) {
            line += sep + ("frame " + std::to_string(s.frame) + " " + std::to_string(micros(s.nanos)) + " us (" +
                           s.screen + " on top)");
            sep = ", ";
        }
        // The frames over the budget that were counted but not kept. With 12 over the budget and 5
        // kept, the line ends in "and 7 quicker". Both numbers are unsigned, so the kept list must
        // never be longer than the count.
        const uint64_t unnamed = f.cost.framesOverBudget - f.cost.slowest.size();
        if (unnamed) line += " and " + std::to_string(unnamed) + " quicker";
        walker.say(line);
    }
}

// Prints one line for each walk, then the busiest frame of the whole run, the slow frames, and the
// verdict on growth when walks ran twice. It leaves the walker's feature set to "cost", so the
// caller sets it again before saying more.
void printCosts(Walker& walker, const RunFigures& run) {
    walker.setFeature("cost");
    for (const FeatureFigures& f : run.features) walker.say(costLine(f, run.twice));
    if (const FeatureFigures* top = busiest(run)) {
        walker.say("the busiest frame: " + std::to_string(micros(top->cost.busiestNanos)) + " us of CPU in " +
                   top->feature + " (frame " + std::to_string(top->cost.busiestFrame) + ", " +
                   std::to_string(top->cost.busiestNodes) + " nodes, " + top->cost.busiestScreen + " on top)");
    }
    printSlowFrames(walker, run);
    std::string growing;
    for (const FeatureFigures& f : run.features)
        if (f.growing()) growing += (growing.empty() ? "" : ", ") + f.feature;
    if (run.twice) walker.say(growing.empty() ? "no walk grows over its second run" : "growing: " + growing);
}

// The same figures as the printed lines, but as plain numbers in bytes, microseconds and seconds,
// so that a reader of the report need not parse rounded text.
Json::Value reportOf(const RunFigures& run) {
    Json::Value out(Json::objectValue);
    out["steppedTime"] = run.steppedTime;
    out["walkTwice"] = run.twice;
    out["exitCode"] = run.code;
    Json::Value features(Json::arrayValue);
    for (const FeatureFigures& f : run.features) {
        Json::Value v(Json::objectValue);
        v["feature"] = f.feature;
        v["frames"] = static_cast<Json::UInt64>(f.cost.frames);
        v["busiestFrameMicros"] = static_cast<Json::Int64>(micros(f.cost.busiestNanos));
        v["busiestFrame"] = static_cast<Json::UInt64>(f.cost.busiestFrame);
        v["busiestFrameNodes"] = static_cast<Json::UInt64>(f.cost.busiestNodes);
        v["busiestFrameScreen"] = f.cost.busiestScreen;
        v["framesOverBudget"] = static_cast<Json::UInt64>(f.cost.framesOverBudget);
        Json::Value slow(Json::arrayValue);
        for (const SlowFrame& s : slowFramesInOrder(f.cost)) {
            Json::Value one(Json::objectValue);
            one["frame"] = static_cast<Json::UInt64>(s.frame);
            one["micros"] = static_cast<Json::Int64>(micros(s.nanos));
            one["screen"] = s.screen;
            slow.append(one);
        }
        v["slowestFramesOverBudget"] = slow;
        v["residentBytes"] = static_cast<Json::Int64>(f.resident);
        // The key is left out when there is no baseline, so a missing key means "not known" and a
        // 0 means "no change". The heap and the live objects below follow the same rule.
        if (f.loginEnded) v["residentChangeSinceLoginBytes"] = static_cast<Json::Int64>(f.sinceLogin);
        v["heapBytes"] = static_cast<Json::Int64>(f.heap);
        if (f.loginEnded) v["heapChangeSinceLoginBytes"] = static_cast<Json::Int64>(f.heapSinceLogin);
        v["liveObjects"] = static_cast<Json::Int64>(f.live);
        if (f.loginEnded) v["liveObjectsChangeSinceLogin"] = static_cast<Json::Int64>(f.liveSinceLogin);
        v["wallSeconds"] = f.wall;
        v["cpuSeconds"] = f.cpu;
        v["settleSeconds"] = f.cost.settleSeconds;
        if (run.twice) {
            // A walk that runs once gives its reason in place of the change figures, so the two
            // kinds of entry can be told apart by their keys.
            if (!f.once.empty()) {
                v["runsOnce"] = f.once;
            } else {
                v["secondRunChangeBytes"] = static_cast<Json::Int64>(f.secondRunChange);
                v["secondRunHeapChangeBytes"] = static_cast<Json::Int64>(f.secondRunHeapChange);
                v["growing"] = f.growing();
            }
        }
        features.append(v);
    }
    out["features"] = features;
    // At the top level "busiestFrame" is an object, while in a feature's entry it is a frame
    // number. It is absent when no walk was measured.
    if (const FeatureFigures* top = busiest(run)) {
        out["busiestFrame"]["feature"] = top->feature;
        out["busiestFrame"]["micros"] = static_cast<Json::Int64>(micros(top->cost.busiestNanos));
        out["busiestFrame"]["frame"] = static_cast<Json::UInt64>(top->cost.busiestFrame);
        out["busiestFrame"]["nodes"] = static_cast<Json::UInt64>(top->cost.busiestNodes);
        out["busiestFrame"]["screen"] = top->cost.busiestScreen;
    }
    out["frameBudgetMicros"] = static_cast<Json::Int64>(micros(kFrameBudgetNanos));
    out["framesOverBudget"] = static_cast<Json::UInt64>(framesOverBudget(run));
    out["totals"]["walks"] = static_cast<Json::UInt64>(run.features.size());
    out["totals"]["frames"] = static_cast<Json::UInt64>(run.frames);
    out["totals"]["wallSeconds"] = run.wall;
    out["totals"]["cpuSeconds"] = run.cpu;
    out["totals"]["ratio"] = run.cpu > 0 ? run.wall / run.cpu : 0;
    return out;
}

// Replaces a file that already lies at the path. False when the file cannot be opened or the
// stream reports an error, which runWalks turns into an exit code.
bool writeReport(const std::string& path, const RunFigures& run) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    file << Json::writeString(builder, reportOf(run)) << "\n";
    return static_cast<bool>(file);
}

}  // namespace

// Runs the walks in table order until one fails, measures each, then prints and writes the
// figures, and returns the exit code. The services may be null, in which case no walk gets a world
// to start again from.
int runWalks(const WalkTable& table, kt::services::EmbeddedServices* services, const RunOptions& options) {
    Walker walker(services, options.gameClock, options.settleSeconds);
    walker.setChaos(options.chaos);
    walker.setMutator(options.mutator);
    // Only runs with chaos or a mutator compare the records after each walk and at the end.
    const bool compare = options.chaos || options.mutator;
    // Each walk starts where the ones before it leave the game (their cards, silver, open
    // screens), so a chosen walk runs after every walk before it; none after the last chosen.
    const std::vector<Walk>& walks = table.walks();
    size_t end = walks.size();
    if (!options.only.empty()) {
        // The first walk always runs, also when no chosen name is found. The scan keeps the last
        // match: with walks A, B, C and D and only C chosen, end becomes 3, so A, B and C run.
        end = 1;  // the login road
        for (size_t i = 0; i < walks.size(); ++i)
            if (std::find(options.only.begin(), options.only.end(), walks[i].feature) != options.only.end())
                end = i + 1;
    }
    RunFigures run;
    run.twice = options.twice;
    run.steppedTime = walker.stepsGameTime();
    const double wallAtStart = wallSeconds();
    const double cpuAtStart = processCpuSeconds();
    int64_t residentAfterLogin = 0;
    int64_t heapAfterLogin = 0;
    int64_t liveAfterLogin = 0;
    bool loginEnded = false;
    std::string failure;
    // The first failure changes the code and so ends the loop, since the next walk would start
    // from a state that no finished walk left.
    for (size_t i = 0; i < end && run.code == kExitOk; ++i) {
        const Walk& walk = walks[i];
        FeatureFigures f;
        f.feature = walk.feature;
        walker.setFeature(walk.feature);
        // Cleared for each walk, so that its busiest and slow frames are its own.
        walker.resetCost();
        const double wall = wallSeconds();
        const double cpu = processCpuSeconds();
        bool firstRunDone = false;
        if (options.mutator) options.mutator->setFeature(walk.feature);
        if (options.chaos) {
            options.chaos->setFeature(walk.feature);
            options.chaos->setPaused(false);
        }
        try {
            runThroughChaos(walker, walk, walks, services && !restartable(walk) ? &services->world() : nullptr);
            // The drain comes before the comparison and the readings, so that replies still on
            // their way are taken in and counted for the walk that asked for them.
            walker.drain(kDrainFrames);
            if (compare) compareRecords(walker, "after " + walk.feature);
            // From here on a WalkFailure belongs to the second run, and the handler below leaves
            // the first run's figures as they are. A failed comparison above still counts as a
            // failure of the first run.
            firstRunDone = true;
            f.cost = walker.cost();
            f.wall = wallSeconds() - wall;
            f.cpu = processCpuSeconds() - cpu;
            f.resident = residentBytes();
            f.heap = heapBytes();
            f.live = static_cast<int64_t>(engine::Object::liveCount());
            // The first walk is the login road. Its end sets the baselines for all the others, so
            // its own changes come out as 0.
            if (i == 0) {
                residentAfterLogin = f.resident;
                heapAfterLogin = f.heap;
                liveAfterLogin = f.live;
            }
            loginEnded = true;
            f.loginEnded = true;
            f.sinceLogin = f.resident - residentAfterLogin;
            f.heapSinceLogin = f.heap - heapAfterLogin;
            f.liveSinceLogin = f.live - liveAfterLogin;
            // The second run calls the walk directly instead of through runThroughChaos. It starts
            // from where the first one ended and drains as long, so the differences below compare
            // like with like.
            if (options.twice && walk.once.empty()) {
                walk.run(walker);
                walker.drain(kDrainFrames);
                f.secondRun = true;
                f.secondRunChange = residentBytes() - f.resident;
                f.secondRunHeapChange = heapBytes() - f.heap;
            } else if (options.twice) {
                f.once = walk.once;
            }
        } catch (const WalkFailure& fault) {
            // The first run broke off, so the figures are taken as they stand at the failure, and
            // the report still shows what the walk cost up to there.
            if (!firstRunDone) {
                f.cost = walker.cost();
                f.wall = wallSeconds() - wall;
                f.cpu = processCpuSeconds() - cpu;
                f.resident = residentBytes();
                f.heap = heapBytes();
                f.live = static_cast<int64_t>(engine::Object::liveCount());
                // False when the login road itself failed. The differences below are then taken
                // against 0, and neither the lines nor the report shows them.
                f.loginEnded = loginEnded;
                f.sinceLogin = f.resident - residentAfterLogin;
                f.heapSinceLogin = f.heap - heapAfterLogin;
                f.liveSinceLogin = f.live - liveAfterLogin;
            }
            walker.say(std::string(firstRunDone ? "the second run: " : "") + fault.what);
            // Kept until the end, so that the reason for the failure is the last line printed,
            // after all the figures.
            failure = walk.feature + ": FAILED (exit " + std::to_string(fault.code) + ")";
            run.code = fault.code;
        }
        // Also reached after a failure, so the failed walk is the last entry of the report.
        run.features.push_back(f);
    }
    // Skipped after a failure, whose own code and message would otherwise be replaced.
    if (compare && run.code == kExitOk) {
        walker.setFeature("run");
        try {
            compareRecords(walker, "at the end");
        } catch (const WalkFailure& fault) {
            walker.say(fault.what);
            failure = "run: FAILED (exit " + std::to_string(fault.code) + ")";
            run.code = fault.code;
        }
    }
    // Also after a failure, so a failing seed shows how far it got.
    if (options.chaos) std::printf("chaos: %d fault(s) injected\n", options.chaos->injected());
    run.frames = walker.framesRun();
    run.wall = wallSeconds() - wallAtStart;
    run.cpu = processCpuSeconds() - cpuAtStart;
    printCosts(walker, run);
    if (!options.reportFile.empty() && !writeReport(options.reportFile, run)) {
        walker.setFeature("run");
        walker.say("cannot write the report " + options.reportFile);
        // A walk's failure keeps its own code; a report that cannot be written sets the code only
        // when all else went well.
        if (run.code == kExitOk) run.code = kExitBadOption;
    }
    walker.setFeature("run");
    // A message is held only when a walk or the last comparison failed. When just the report could
    // not be written, the next check returns the code, and the closing success line is not
    // printed.
    if (run.code != kExitOk && !failure.empty()) {
        walker.say(totals(run));
        std::printf("%s\n", failure.c_str());
        std::fflush(stdout);
        return run.code;
    }
    if (run.code != kExitOk) return run.code;
    walker.say("every walk went through; " + totals(run));
    return kExitOk;
}

}  // namespace kt::walks
