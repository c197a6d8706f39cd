// The handbook's got lists, as the "uc" reply sends them.
#include <array>
#include <vector>

#include "Classes/data/ReturnBaseData.h"
#include "engine/Log.h"
#include "framework/TMStream.h"

// All four lists are read into temporaries first, so a null or overrun stream returns false with
// none of the members replaced.
bool ReturnBaseData::readHandbookLists(TMInputStream* s) {
    if (!s) return false;
    std::array<std::vector<int>, 4> read;
    for (std::vector<int>& list : read) {
        const unsigned n = s->readCount(4);
        list.reserve(n);
        for (unsigned i = 0; i < n && !s->isOverrun(); ++i) list.push_back(s->readInt());
    }
    if (s->isOverrun()) {
        engine::log("uc: a cut reply, the handbook lists stay as they were");
        return false;
    }
    // The indexes follow the reply's order, cards, weapons, armor, cowries, which is not the order
    // of the kind numbers in handbookOf.
    gotCardIds = std::move(read[0]);
    gotWeaponIds = std::move(read[1]);
    gotArmorIds = std::move(read[2]);
    gotCowryIds = std::move(read[3]);
    return true;
}
