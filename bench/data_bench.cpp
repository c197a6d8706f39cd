// Static data loading against parsing the same bytes alone (in this process, and fresh
// process against fresh process with peak memory), and reading login-size card and item
// lists and the whole login answer into the player record against a deep copy of the same
// document.
#include <benchmark/benchmark.h>
#include <json/json.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTReadFile.h"
#include "Classes/data/KTRecordShell.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/TMStream.h"
#include "tests/support/LoginPayload.h"

namespace {

// A synthetic data set of every table, about 10 MB of JSON, written once per run.
class SyntheticDataSet {
public:
    static SyntheticDataSet& get() {
        static SyntheticDataSet set;
        return set;
    }
    const std::vector<std::string>& texts() const { return texts_; }
    size_t bytes() const { return bytes_; }
    const kt::bench::DataSet& files() const { return files_; }
    const std::string& root() const { return files_.root(); }

private:
    SyntheticDataSet() {
        Json::StreamWriterBuilder w;
        w["indentation"] = "";
        for (int t = 0; t < static_cast<int>(KTTable::Count); ++t) {
            std::string text = Json::writeString(w, make(static_cast<KTTable>(t)));
            files_.write(KTStatic::tableFile(static_cast<KTTable>(t)), text);
            bytes_ += text.size();
            texts_.push_back(std::move(text));
        }
        files_.write("static/gb.xml", "<root><typeBaseInfos/></root>");
        files_.write("static/gl.xml", "<guide/>");
    }

    static Json::Value record(int id, int fields) {
        Json::Value r(Json::objectValue);
        r["name"] = "Record number " + std::to_string(id);
        r["star"] = 1 + id % 5;
        r["pid"] = std::to_string(id % 7 == 0 ? id - 1 : 0);
        r["type"] = id % 4 == 3 ? 33 : id % 4;
        r["isColl"] = id % 3 == 0 ? 0 : 1;
        r["chapterId"] = id / 10;
        r["mark"] = id % 11 == 0 ? 1 : 0;
        r["style"] = id % 15;
        r["godCondition"] = id % 13 == 0 ? 1 : 0;
        for (int f = 0; f < fields; ++f) r["value" + std::to_string(f)] = id * 1.5 + f;
        Json::Value arr(Json::arrayValue);
        for (int k = 0; k < 6; ++k) arr.append(k * id % 97);
        r["list"] = arr;
        r["desc"] = "A description that is long enough to look like the shipped texts of the game.";
        return r;
    }
    static Json::Value keyed(int first, int count, int fields) {
        Json::Value t(Json::objectValue);
        for (int i = 0; i < count; ++i) t[std::to_string(first + i)] = record(first + i, fields);
        return t;
    }
    static Json::Value rows(int count, int fields) {
        Json::Value t(Json::arrayValue);
        for (int i = 0; i < count; ++i) t.append(record(i, fields));
        return t;
    }
    static Json::Value make(KTTable t) {
        switch (t) {
        case KTTable::Item: return keyed(40000, 5000, 8);
        case KTTable::Hero: return keyed(10100, 5000, 10);
        case KTTable::Skill: return keyed(21000, 3000, 4);
        case KTTable::Task: return keyed(10001, 3000, 4);
        case KTTable::Hightask: return keyed(20001, 2000, 4);
        case KTTable::Tip: {
            Json::Value tips(Json::objectValue);
            for (int i = 0; i < 15000; ++i)
                tips[std::to_string(50000 + i)] = "Tip text number " + std::to_string(i) + " with @1 inside it";
            return tips;
        }
        case KTTable::Building: {
            Json::Value b(Json::objectValue);
            for (int i = 0; i < 60; ++i) b[std::to_string(92000 + i)] = rows(40, 2);
            return b;
        }
        case KTTable::Pet: {
            Json::Value p(Json::objectValue);
            for (int i = 0; i < 11; ++i) p[std::to_string(80098 + i)] = rows(60, 3);
            return p;
        }
        case KTTable::User:
        case KTTable::Exp: return rows(150, 6);
        case KTTable::GTask1: return rows(300, 1);
        default: return rows(80, 3);
        }
    }

    kt::bench::DataSet files_{"data"};
    std::vector<std::string> texts_;
    size_t bytes_ = 0;
};

void useDataSet() { kt::bench::useFiles(SyntheticDataSet::get().files()); }

void BM_LoadAllStaticTables(benchmark::State& state) {
    useDataSet();
    for (auto _ : state) {
        auto s = engine::adopt(new KTStatic());
        s->init();
        benchmark::DoNotOptimize(s->table(KTTable::Item));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SyntheticDataSet::get().bytes()));
}
BENCHMARK(BM_LoadAllStaticTables)->Unit(benchmark::kMillisecond);

// The floor under the loader: jsoncpp parsing the same bytes already in memory.
void BM_ParseSameBytesOnly(benchmark::State& state) {
    useDataSet();
    Json::CharReaderBuilder b;
    b["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(b.newCharReader());
    for (auto _ : state) {
        for (const std::string& text : SyntheticDataSet::get().texts()) {
            Json::Value v;
            std::string err;
            reader->parse(text.data(), text.data() + text.size(), &v, &err);
            benchmark::DoNotOptimize(v);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SyntheticDataSet::get().bytes()));
}
BENCHMARK(BM_ParseSameBytesOnly)->Unit(benchmark::kMillisecond);

// ---- fresh process against fresh process ------------------------------------------------
// The bench runs itself again with KT_BENCH_CHILD set: the child loads every table (or only
// parses the same files with jsoncpp, keeping every document as the loader does) and exits.
// Its CPU time comes from the kernel's account of the child; its peak memory from the child
// itself, as the high-water mark of its own address space (the account's peak takes in the
// bench process the child was spawned from, the same for both).

const char* const kChildMode = "KT_BENCH_CHILD";
const char* const kChildRoot = "KT_BENCH_ROOT";
const char* const kChildPeakFile = "KT_BENCH_PEAK";

// VmHWM of this process in KiB, written where the parent reads it.
// The child's peak memory and what it read: the members of every table it holds, so the
// two children are seen to have read the same tables.
void writePeak(const char* path, size_t members) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            std::ofstream(path) << std::strtol(line.c_str() + 6, nullptr, 10) << " " << members;
            return;
        }
    }
}

size_t gChildMembers = 0;

void childParsesOnly(const std::string& root) {
    Json::CharReaderBuilder b;
    b["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(b.newCharReader());
    std::vector<Json::Value> kept;
    for (int t = 0; t < static_cast<int>(KTTable::Count); ++t) {
        std::ifstream in(root + "/localization_EN/" + KTStatic::tableFile(static_cast<KTTable>(t)), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Json::Value v;
        std::string err;
        reader->parse(text.data(), text.data() + text.size(), &v, &err);
        gChildMembers += v.size();
        kept.push_back(std::move(v));
    }
    benchmark::DoNotOptimize(kept);
}

void childLoads(const std::string& root) {
    kt::bench::useFiles(kt::bench::DataSet::existing(root));
    for (int t = 0; t < static_cast<int>(KTTable::Count); ++t)
        gChildMembers += KTStatic::shared()->table(static_cast<KTTable>(t)).size();
}

// Runs before main in the child, then ends it.
const bool gIsChild = [] {
    const char* mode = std::getenv(kChildMode);
    const char* root = std::getenv(kChildRoot);
    if (!mode || !root) return false;
    if (std::string(mode) == "parse") childParsesOnly(root);
    else childLoads(root);
    if (const char* peak = std::getenv(kChildPeakFile)) writePeak(peak, gChildMembers);
    std::_Exit(0);
}();

struct ChildCost {
    double cpuSeconds = 0;
    double peakKiB = 0;
    double members = -1;
};

ChildCost runChild(const char* mode) {
    std::string modeVar(kChildMode);
    modeVar.append("=").append(mode);
    std::string rootVar(kChildRoot);
    rootVar.append("=").append(SyntheticDataSet::get().root());
    const std::string peakFile = SyntheticDataSet::get().root() + "/peak-" + mode;
    std::string peakVar(kChildPeakFile);
    peakVar.append("=").append(peakFile);
    char* argv[] = {const_cast<char*>("data_bench"), nullptr};
    char* envp[] = {modeVar.data(), rootVar.data(), peakVar.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, envp) != 0) return {};
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid) return {};
    ChildCost c;
    c.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    std::ifstream(peakFile) >> c.peakKiB >> c.members;
    return c;
}

void BM_LoadInAFreshProcess(benchmark::State& state) {
    useDataSet();
    double load = 0, parse = 0, loadPeak = 0, parsePeak = 0, lastMembers = 0;
    bool loadFirst = true;
    for (auto _ : state) {
        ChildCost l, p;
        if (loadFirst) {
            l = runChild("load");
            p = runChild("parse");
        } else {
            p = runChild("parse");
            l = runChild("load");
        }
        loadFirst = !loadFirst;
        if (l.members != p.members || l.members <= 0) state.SkipWithError("the children did not read the same tables");
        lastMembers = l.members;
        load += l.cpuSeconds;
        parse += p.cpuSeconds;
        loadPeak = std::max(loadPeak, l.peakKiB);
        parsePeak = std::max(parsePeak, p.peakKiB);
        state.SetIterationTime(l.cpuSeconds);
    }
    state.counters["ratio"] = parse > 0 ? load / parse : 0;
    state.counters["goal"] = 1.15;
    state.counters["peak_ratio"] = parsePeak > 0 ? loadPeak / parsePeak : 0;
    state.counters["peak_goal"] = 1.1;
    state.counters["peak_MiB"] = loadPeak / 1024;
    state.counters["members"] = lastMembers;
}
BENCHMARK(BM_LoadInAFreshProcess)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

std::vector<unsigned char> be(std::initializer_list<int> values, std::vector<unsigned char> into = {}) {
    for (int v : values) {
        auto u = static_cast<uint32_t>(v);
        for (int shift = 24; shift >= 0; shift -= 8) into.push_back(static_cast<unsigned char>(u >> shift));
    }
    return into;
}

std::vector<unsigned char> loginCards(int n) {
    std::vector<unsigned char> bytes = be({n});
    for (int i = 0; i < n; ++i) {
        bytes = be({0, 1000 + i}, std::move(bytes));
        for (int f = 0; f < 18; ++f) bytes = be({i * 31 + f}, std::move(bytes));
        bytes = be({4, 1, 2, -99, -99}, std::move(bytes));
        for (int f = 0; f < 10; ++f) bytes = be({f}, std::move(bytes));
    }
    return bytes;
}

std::vector<unsigned char> loginItems(int n) {
    std::vector<unsigned char> bytes = be({n});
    for (int i = 0; i < n; ++i) {
        bytes = be({0, 5000 + i}, std::move(bytes));
        if (i % 2 == 0) {
            bytes = be({0, 40101 + i, 3, 10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 4, 1, 0, 1, 0}, std::move(bytes));
        } else {
            bytes = be({4, 47000 + i, 1, 9}, std::move(bytes));
        }
    }
    return bytes;
}

// A reader of the record against its floor: a deep copy of the document it reads, the least
// any way of making that document in memory costs.
template <class Read>
void readAgainstDirect(benchmark::State& state, double goal, Read read) {
    ReturnBaseData* record = ReturnBaseData::instance();
    read(record);
    const Json::Value expected = record->baseDataJson;
    Json::Value direct;
    kt::bench::compareWithBaseline(
        state, goal,
        [&] {
            read(record);
            benchmark::DoNotOptimize(record->baseDataJson.read());
            engine::AutoreleasePool::drain();
        },
        [&] {
            direct = expected;
            benchmark::DoNotOptimize(direct);
        });
    for (const char* list : {"cardListJson", "propsListJson", "gemListJson"}) {
        if (!(kt::json::member(record->baseDataJson, list) == kt::json::member(expected, list)))
            state.SkipWithError("the reader's document changed");
    }
}

void BM_ReadLoginCards(benchmark::State& state) {
    const std::vector<unsigned char> bytes = loginCards(500);
    readAgainstDirect(state, 0, [&](ReturnBaseData* record) {
        record->baseDataJson = Json::Value(Json::objectValue);
        record->updateSquad(TMInputStream::createWithData(bytes));
    });
}
BENCHMARK(BM_ReadLoginCards)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ReadLoginItems(benchmark::State& state) {
    const std::vector<unsigned char> bytes = loginItems(1000);
    readAgainstDirect(state, 0, [&](ReturnBaseData* record) {
        record->baseDataJson = Json::Value(Json::objectValue);
        record->updateBag(TMInputStream::createWithData(bytes));
    });
}
BENCHMARK(BM_ReadLoginItems)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The whole login answer (base block, 500 cards, 1,000 items, 300 gems, buildings and pets,
// times the argument) read into a fresh record, against a deep copy of the same document,
// the floor no reader beats. Both sides start from the same heap: before each turn, untimed,
// the frames that free the record the last read replaced run (as the game runs them after a
// login) and the copy's last document is freed, so neither side pays for freeing the other's
// work and neither finds the heap in a state the other left it. The stream is made once and
// read again from its start, as its making is no part of the reader. The main game the answer
// opens is left out (the quiet shell). As in a player's record, eight cards are in the squad,
// four in its love room and the rest nowhere. "ratio" is summed time over summed time;
// "median_ratio" the median of the turns' ratios, which one slow turn cannot move.
void BM_ReadWholeLoginAnswer(benchmark::State& state) {
    useDataSet();
    const int scale = static_cast<int>(state.range(0));
    kt::test::login::Record r;
    for (int i = 0; i < 500 * scale; ++i) {
        kt::test::login::Card c;
        c.id = 1000 + i;
        for (size_t f = 0; f < 12; ++f) c.head[f] = i * 31 + static_cast<int>(f);
        c.head[0] = 10100 + (i * 7) % 5000;                       // card_index, a hero of the tables
        c.head[12] = i < 8 ? i + 1 : i < 12 ? 101 + (i - 8) : 0;  // card_pos0
        c.magic = {1, 2, -99, -99};
        r.cards.push_back(c);
    }
    for (int i = 0; i < 1000 * scale; ++i) {
        kt::test::login::Item it;
        it.id = 5000 + i;
        it.type = i % 2 == 0 ? 0 : 4;
        it.index = i % 2 == 0 ? 40101 + i : 47000 + i;
        if (it.type == 0) it.slots = {1, 2};
        r.items.push_back(it);
    }
    for (int i = 0; i < 300 * scale; ++i) r.gems.push_back({9000 + i, 5000 + 2 * (i % 500), i % 4, 43101});
    const kt::services::Bytes bytes = r.bytes();
    KTQuietRecordShell quiet;
    KTRecordShell* game = KTRecordShell::install(&quiet);
    ReturnBaseData* record = ReturnBaseData::instance();
    engine::RefPtr<TMInputStream> in(TMInputStream::createWithData(bytes.data(), static_cast<unsigned>(bytes.size())));
    record->returnGameBaseData(in.get());
    engine::Director::shared()->runFrame(0.f);
    const Json::Value expected = record->baseDataJson;
    Json::Value direct;
    // Each step a function of its own (not inlined), so a profile of the bench tells the
    // reader, the copy and the frames between them apart.
    auto settle = [&]() __attribute__((noinline)) {
        // A replaced record is freed a list a frame: the frames that free it all.
        for (int frame = 0; frame < 64; ++frame) {
            engine::Director::shared()->runFrame(0.f);
            if (engine::Director::shared()->pendingReleaseCount() == 0) break;
        }
        direct = Json::Value();
    };
    auto read = [&]() __attribute__((noinline)) {
        in->seek(0);
        record->returnGameBaseData(in.get());
    };
    auto copy = [&]() __attribute__((noinline)) {
        direct = expected;
        benchmark::DoNotOptimize(direct);
    };
    // One read untimed first, so the first timed one finds a record's worth of memory freed
    // before it as every later turn does, where it would otherwise take fresh pages the copy
    // after it never needs.
    read();
    double subjectSeconds = 0;
    double baselineSeconds = 0;
    std::vector<double> ratios;
    bool subjectFirst = true;
    // Several turns an iteration, more in the larger cases, so the median has turns enough
    // where one read takes long and a run gives each case a single iteration.
    const int kTurns = 3 + scale / 4;
    for (auto _ : state) {
        double iteration = 0;
        for (int turn = 0; turn < kTurns; ++turn) {
            double s = 0;
            double b = 0;
            // Taking turns at going first, as compareWithBaseline does.
            for (int side = 0; side < 2; ++side) {
                settle();
                if ((side == 0) == subjectFirst) {
                    s = kt::bench::timed(read, 1);
                } else {
                    b = kt::bench::timed(copy, 1);
                }
            }
            subjectFirst = !subjectFirst;
            subjectSeconds += s;
            baselineSeconds += b;
            iteration += s;
            if (b > 0) ratios.push_back(s / b);
        }
        state.SetIterationTime(iteration / kTurns);
    }
    settle();
    for (const char* list : {"cardListJson", "propsListJson", "gemListJson"}) {
        if (!(kt::json::member(record->baseDataJson, list) == kt::json::member(expected, list)))
            state.SkipWithError("the reader's document changed");
    }
    KTRecordShell::install(game);
    state.counters["ratio"] = baselineSeconds > 0 ? subjectSeconds / baselineSeconds : 0;
    if (!ratios.empty()) {
        std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
        state.counters["median_ratio"] = ratios[ratios.size() / 2];
    }
    state.counters["goal"] = 1.5;
    state.counters["baseline_us"] =
        benchmark::Counter(baselineSeconds * 1e6 / static_cast<double>(state.iterations() * kTurns));
    state.counters["scale"] = scale;
    state.counters["pending_releases"] = static_cast<double>(engine::Director::shared()->pendingReleaseCount());
}
BENCHMARK(BM_ReadWholeLoginAnswer)->Arg(1)->Arg(4)->Arg(16)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
