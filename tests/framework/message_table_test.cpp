// The one table of message ids: a number under two names would let two features answer
// each other's posts, so the table is read as text and every id must follow the one before.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "framework/KTMessages.h"
#include "tests/support/EngineTest.h"

namespace {

struct Entry {
    std::string name;
    int id;
};

struct Table {
    std::vector<Entry> entries;
    int constexprLines = 0;
};

Table readTable() {
    Table table;
    std::ifstream in(kt::test::fixturePath("../../framework/KTMessages.h"));
    const std::regex entry(R"(^constexpr int (k\w+) = (\d+);)");
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        if (line.find("constexpr") == std::string::npos) continue;
        ++table.constexprLines;
        if (std::regex_search(line, m, entry)) table.entries.push_back({m[1], std::stoi(m[2])});
    }
    return table;
}

TEST(MessageTable, EveryIdHasOneNameInIdOrder) {
    const Table table = readTable();
    ASSERT_FALSE(table.entries.empty()) << "framework/KTMessages.h not found or empty";
    EXPECT_EQ(table.constexprLines, static_cast<int>(table.entries.size()))
        << "every id is written as `constexpr int kName = id;`";
    // The text read is the table built.
    int handshake = -1;
    for (const Entry& e : table.entries) {
        if (e.name == "kHandshakeDone") handshake = e.id;
    }
    EXPECT_EQ(handshake, kt::msg::kHandshakeDone);
    for (size_t i = 1; i < table.entries.size(); ++i) {
        const Entry& before = table.entries[i - 1];
        const Entry& e = table.entries[i];
        EXPECT_LT(before.id, e.id) << before.name << " (" << before.id << ") and " << e.name << " (" << e.id
                                   << "): " << (before.id == e.id ? "one id, two names" : "out of id order");
    }
}

}  // namespace
