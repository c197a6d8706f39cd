// Static data loading against parsing the same bytes alone, and reading a login-size card
// and item list into the player record.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Classes/data/KTReadFile.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/TMStream.h"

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
    const std::string& root() const { return root_; }

private:
    SyntheticDataSet() {
        char tmpl[] = "/tmp/kt-bench-XXXXXX";
        root_ = mkdtemp(tmpl);
        std::filesystem::create_directories(root_ + "/localization_EN/static");
        std::filesystem::create_directories(root_ + "/localization_EN/metafile");
        Json::StreamWriterBuilder w;
        w["indentation"] = "";
        for (int t = 0; t < static_cast<int>(KTTable::Count); ++t) {
            std::string text = Json::writeString(w, make(static_cast<KTTable>(t)));
            std::ofstream(root_ + "/localization_EN/" + KTStatic::tableFile(static_cast<KTTable>(t))) << text;
            bytes_ += text.size();
            texts_.push_back(std::move(text));
        }
        std::ofstream(root_ + "/localization_EN/static/gb.xml") << "<root><typeBaseInfos/></root>";
        std::ofstream(root_ + "/localization_EN/static/gl.xml") << "<guide/>";
    }
    ~SyntheticDataSet() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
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

    std::string root_;
    std::vector<std::string> texts_;
    size_t bytes_ = 0;
};

void useDataSet() {
    engine::setLogToStderr(false);
    auto& set = SyntheticDataSet::get();
    engine::FileUtils::shared()->setResourceRoot(set.root());
    engine::FileUtils::shared()->setSearchPaths({});
    engine::FileUtils::shared()->setWritablePath(set.root());
}

void BM_LoadAllStaticTables(benchmark::State& state) {
    useDataSet();
    for (auto _ : state) {
        auto* s = new KTStatic();
        s->init();
        benchmark::DoNotOptimize(s->table(KTTable::Item));
        s->release();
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

void BM_ReadLoginCards(benchmark::State& state) {
    const std::vector<unsigned char> bytes = loginCards(500);
    ReturnBaseData* record = ReturnBaseData::instance();
    for (auto _ : state) {
        record->baseDataJson = Json::Value(Json::objectValue);
        auto* s = TMInputStream::createWithData(bytes);
        record->updateSquad(s);
        benchmark::DoNotOptimize(record->baseDataJson);
        engine::AutoreleasePool::drain();
    }
}
BENCHMARK(BM_ReadLoginCards)->Unit(benchmark::kMicrosecond);

// The floor under the card reader: the same 500 entries built in a document directly.
void BM_BuildSameCardsDirectly(benchmark::State& state) {
    static const char* const keys[] = {
        "card_index",   "card_style", "card_level", "card_exp",     "card_atk_plus", "card_def_plus",  "toughExp",
        "skill0",       "skill1",     "tmpSkill",   "activeSkills", "starStep",      "card_pos0",      "card_pos1",
        "card_pos2",    "card_pos3",  "card_pos4",  "card_pos5",    "snake_atk",     "snake_def",      "snake_body",
        "snake_skilly", "trans_atk",  "trans_def",  "activate_atk", "activate_def",  "activate_times", "renewal_times"};
    for (auto _ : state) {
        Json::Value doc(Json::objectValue);
        Json::Value& cards = doc["cardListJson"];
        for (int i = 0; i < 500; ++i) {
            Json::Value& c = cards[std::to_string(1000 + i)];
            c["card_id"] = 1000 + i;
            for (const char* k : keys) c[k] = i;
            for (int m = 0; m < 4; ++m) c["card_magic"][m] = m;
        }
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_BuildSameCardsDirectly)->Unit(benchmark::kMicrosecond);

void BM_ReadLoginItems(benchmark::State& state) {
    const std::vector<unsigned char> bytes = loginItems(1000);
    ReturnBaseData* record = ReturnBaseData::instance();
    for (auto _ : state) {
        record->baseDataJson = Json::Value(Json::objectValue);
        auto* s = TMInputStream::createWithData(bytes);
        record->updateBag(s);
        benchmark::DoNotOptimize(record->baseDataJson);
        engine::AutoreleasePool::drain();
    }
}
BENCHMARK(BM_ReadLoginItems)->Unit(benchmark::kMicrosecond);

}  // namespace
