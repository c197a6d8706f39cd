// The notices the embedded server's notice list ("ma") answers with: two announcements,
// the second with one link to a web page. Its answer writes them, the notice walk checks
// what the board shows against them.
#pragma once

#include <string>
#include <vector>

namespace kt::services::notices {

struct Link {
    std::string name;
    std::string address;
    int type = 0;  // 0 a web page, otherwise a place in the game named by the address
};

struct Notice {
    int id = 0;
    std::string title;
    std::string text;
    std::vector<Link> links{};
};

inline const std::vector<Notice>& board() {
    static const std::vector<Notice> notices = {
        {.id = 1, .title = "Welcome to the server", .text = "Daily rewards wait in the village."},
        {.id = 2,
         .title = "News",
         .text = "Read what changed this week.",
         .links = {{.name = "Read", .address = "https://127.0.0.1/news"}}},
        {.id = 3,
         .title = "Events",
         .text = "The shipwrights and the group buy are on.",
         .links = {{.name = "Ships", .address = "shipMaster", .type = 1},
                   {.name = "Group buy", .address = "shenshu", .type = 1}}},
    };
    return notices;
}

}  // namespace kt::services::notices
