// The resource store's two files as the hot update reads them: the version file (a
// decimal number) and the file list (a JSON object; each member a file: its path relative
// to the resource root, then [stamp text, size in bytes, ...]), and the comparison of a
// downloaded list with the device's lists. These read outside bytes: nothing here trusts
// a name, a type or a size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"

class TMData;

namespace kt::resource {

// Leading digits (after spaces and a sign), as C's atoi reads them, clamped to int;
// anything else reads as 0.
int readVersion(const char* body, size_t length);

// A name the cache may store a file under: relative, with no "..", backslash or empty
// component, and neither the cache list's "version" member nor its file.
bool isSafeName(const std::string& name);

// The stamp of a list member (its element 0 when that is a text); null when the list has
// no such member or it holds no stamp.
const std::string* stampOf(const TMData* list, const std::string& name);
// The listed size (element 1) of a member read as well formed.
int listedSize(const TMData* member);

struct Changes {
    bool ok = false;                 // false: the list is not a usable file list
    std::vector<std::string> names;  // files to download, in list order
    int64_t totalBytes = 0;          // their listed sizes
    // The remote members of those files (name -> [stamp, size, ...]); null unless ok.
    engine::RefPtr<TMData> members;
};

// Reads a downloaded file list and finds the files whose stamp differs from the local one
// (the cache list's when it has one, else the internal list's), or that neither names. A
// text that is not a JSON object, or holds a member with a refused name, without a text
// stamp or without a size from 0 to INT_MAX, is not usable. A name listed twice is read
// as its later member. Only the changed members are
// kept as data trees, so a long list costs little more than its parse.
Changes findChanges(const char* text, size_t length, const TMData* internal, const TMData* cache);

}  // namespace kt::resource
