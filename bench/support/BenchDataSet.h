// The static-data set-up the benches share: a directory of tables in the loader's layout
// (localization_EN/static/...), made once per run and removed when the run ends, or one
// of the tests' fixture sets; and the set-up over it (quiet log, the directory as resource
// root with no search paths, a fresh static-data store, a running scene).
#pragma once

#include <json/json.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Classes/data/KTStatic.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace kt::bench {

class DataSet {
public:
    // A fresh directory under /tmp, named after the bench.
    explicit DataSet(const std::string& name) : owned_(true) {
        std::string tmpl = "/tmp/kt-" + name + "-bench-XXXXXX";
        root_ = mkdtemp(tmpl.data()) ? tmpl : std::string("/tmp");
        std::filesystem::create_directories(root_ + "/localization_EN/static");
    }
    // A directory already there, left as it is.
    static DataSet existing(const std::string& root) { return DataSet(root, false); }
    // One of the tests' fixture sets (tests/fixtures/<name>).
    static DataSet fixture(const std::string& name) {
        return existing(std::string(KT_SOURCE_DIR) + "/tests/fixtures/" + name);
    }
    ~DataSet() {
        if (!owned_) return;
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    DataSet(DataSet&& other) noexcept : root_(std::move(other.root_)), owned_(other.owned_) { other.owned_ = false; }
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    const std::string& root() const { return root_; }
    bool owned() const { return owned_; }
    // A file under localization_EN/, e.g. "static/hero.json".
    void write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path path(root_ + "/localization_EN/" + relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // A table written by jsoncpp, indented as the shipped files are, or on one line.
    void writeJson(const std::string& relative, const Json::Value& table, bool oneLine = false) const {
        Json::StreamWriterBuilder w;
        if (oneLine) w["indentation"] = "";
        write(relative, Json::writeString(w, table));
    }

private:
    DataSet(std::string root, bool owned) : root_(std::move(root)), owned_(owned) {}
    std::string root_;
    bool owned_;
};

// Quiet log; the set's directory as resource root, no search paths; a directory of the
// bench's own is also where settings are written (a fixture set is never written to).
inline void useFiles(const DataSet& set) {
    engine::setLogToStderr(false);
    auto* files = engine::FileUtils::shared();
    files->setResourceRoot(set.root());
    files->setSearchPaths({});
    if (set.owned()) files->setWritablePath(set.root());
}

// A static-data store read afresh from the files in use.
inline void freshStaticData() {
    auto s = engine::adopt(new KTStatic());
    KTStatic::replaceShared(s);
    s->init();
}

// The files, a fresh store and a running scene: what a bench over screens starts from.
inline void useStaticData(const DataSet& set) {
    useFiles(set);
    freshStaticData();
    auto* director = engine::Director::shared();
    if (!director->getRunningScene()) director->runWithScene(engine::Scene::create());
}

// The tables of a fixture set with a directory of the bench's own searched before it, for
// the few tables a bench replaces; a fresh store and a running scene as above.
inline void useStaticDataOver(const DataSet& fixtures, const DataSet& overrides) {
    engine::setLogToStderr(false);
    auto* files = engine::FileUtils::shared();
    files->setResourceRoot(fixtures.root());
    files->setSearchPaths({overrides.root()});
    freshStaticData();
    auto* director = engine::Director::shared();
    if (!director->getRunningScene()) director->runWithScene(engine::Scene::create());
}

// A table read from a file; null when the file is missing or not JSON.
inline Json::Value readJson(const std::string& path) {
    std::ifstream in(path);
    Json::Value v;
    Json::CharReaderBuilder b;
    std::string errors;
    if (!Json::parseFromStream(b, in, &v, &errors)) return Json::Value();
    return v;
}

// The hero table of the squad benches: `count` heroes from 10100 on, stars 2-6, each with
// three bonds to the heroes after it.
inline Json::Value bondedHeroes(int count) {
    Json::Value heroes(Json::objectValue);
    for (int i = 0; i < count; ++i) {
        Json::Value h;
        h["name"] = "Hero " + std::to_string(i);
        h["star"] = 2 + i % 5;
        h["atk"] = 100 + i;
        h["def"] = 80 + i;
        for (int b = 0; b < 3; ++b) {
            Json::Value bond(Json::arrayValue);
            bond.append("Bond " + std::to_string(b));
            bond.append(Json::Value(Json::arrayValue));
            bond[1].append(10100 + (i + b + 1) % count);
            h["skill0"].append(bond);
        }
        heroes[std::to_string(10100 + i)] = h;
    }
    return heroes;
}

}  // namespace kt::bench
