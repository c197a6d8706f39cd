/*
 * Resolves relative names to files through the search paths and then the resource root, and reads,
 * writes and removes files. lookUp answers from resolved_ or lets resolve walk the directories,
 * where mayHold consults cached listings before lookAt touches the disk. Writes and removals
 * report to fileChanged, which drops just the names they may affect, while new paths or a new
 * directory purge everything. cacheMutex_ guards the caches but not the root and search path
 * settings, and it is not recursive, so helpers that take it must be called without it held.
 */
#include "engine/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace engine {

namespace {
// An empty dir leaves the name as it is, since adding a slash would turn a relative name into an
// absolute one.
std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}
bool regularFileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
// Whether a regular file is at the path, and whether the answer is plain: a plain answer can
// only change when a file of the path's last name is written or removed (no symbolic link
// and nothing else stands at the path).
struct Look {
    bool file;
    bool plain;
};
Look lookAt(const std::string& path) {
    struct stat st {};
    // Only a plainly missing entry or a non-directory on the way counts as a plain "no". Other
    // errors, such as a denied permission, can go away without a file of this name being written.
    if (::lstat(path.c_str(), &st) != 0) return {false, errno == ENOENT || errno == ENOTDIR};
    if (S_ISREG(st.st_mode)) return {true, true};
    // The link's target can come or go under a quite different name, so neither answer is plain.
    if (S_ISLNK(st.st_mode)) return {regularFileExists(path), false};
    return {false, false};
}
std::string lastName(const std::string& path) {
    const size_t slash = path.rfind('/');
    // A path ending in a slash gives an empty name, which fileChanged takes as a reason to purge
    // everything.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
// Every part between slashes, empty ones too.
template <class F>
void forEachPart(std::string_view name, F&& f) {
    // "ui/a.png" gives "ui" and "a.png"; "a//b" gives "a", an empty part and "b". The views point
    // into the caller's string.
    size_t start = 0;
    while (true) {
        const size_t slash = name.find('/', start);
        f(name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) return;
        start = slash + 1;
    }
}
}  // namespace

FileUtils* FileUtils::shared() {
    static FileUtils* f = new FileUtils();
    return f;
}

void FileUtils::setResourceRoot(const std::string& dir) {
    resourceRoot_ = dir.empty() ? "." : dir;
    purgeCachedEntries();
}

void FileUtils::setWritablePath(const std::string& dir) {
    writablePath_ = dir;
    // An empty path stays empty; with a slash added it would name the root of the file system.
    if (!writablePath_.empty() && writablePath_.back() != '/') writablePath_ += '/';
    purgeCachedEntries();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
    purgeCachedEntries();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front) searchPaths_.insert(searchPaths_.begin(), path);
    else searchPaths_.push_back(path);
    purgeCachedEntries();
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(cacheMutex_);
    resolved_.clear();
    namesByPart_.clear();
    notPlain_.clear();
    entries_.clear();
    changes_.fetch_add(1, std::memory_order_acq_rel);
}

void FileUtils::remember(const std::string& name, const Resolved& found) const {
    const auto [it, added] = resolved_.emplace(name, found);
    if (!added) return;
    // The index views must point at the key stored in the map, not at the caller's string.
    // Rehashing an unordered_map does not move its keys, so the views hold until the entry is
    // erased.
    const std::string_view key = it->first;
    if (!found.plain) notPlain_.insert(key);
    // A name of one part is its own key: it needs no entry.
    if (key.find('/') == std::string_view::npos) return;
    forEachPart(key, [&](std::string_view part) { namesByPart_[std::string(part)].insert(key); });
}

// Takes the views out of both indexes first and erases the map entry last, because that destroys
// the key they point to. The caller holds cacheMutex_.
void FileUtils::eraseResolved(std::unordered_map<std::string, Resolved>::iterator it) const {
    const std::string_view key = it->first;
    if (!it->second.plain) notPlain_.erase(key);
    if (key.find('/') == std::string_view::npos) {
        resolved_.erase(it);
        return;
    }
    forEachPart(key, [&](std::string_view part) {
        auto names = namesByPart_.find(std::string(part));
        // A part that occurs twice, as in "a/b/a", may have had its set removed on the first pass.
        if (names == namesByPart_.end()) return;
        names->second.erase(key);
        if (names->second.empty()) namesByPart_.erase(names);
    });
    resolved_.erase(it);
}

// Tests only the first part of the name against the directory's listing: for "ui/a.png" it looks
// for "ui". False spares the disk access, true still needs lookAt. The listing is read on first
// use under the lock, and a missing directory is kept as an empty one.
bool FileUtils::mayHold(const std::string& dir, const std::string& name) const {
    const std::string first = name.substr(0, name.find('/'));
    std::lock_guard<std::mutex> lock(cacheMutex_);
    auto it = entries_.find(dir);
    if (it == entries_.end()) {
        std::unordered_set<std::string> names;
        // A directory that cannot be read holds nothing a stat could find either.
        if (DIR* d = ::opendir(dir.empty() ? "." : dir.c_str())) {
            while (const dirent* e = ::readdir(d)) names.emplace(e->d_name);
            ::closedir(d);
        }
        it = entries_.emplace(dir, std::move(names)).first;
    }
    return it->second.count(first) != 0;
}

FileUtils::Resolved FileUtils::resolve(const std::string& name) const {
    bool plain = true;
    for (const std::string& sp : searchPaths_) {
        std::string dir = isAbsolutePath(sp) ? sp : joinPath(resourceRoot_, sp);
        if (!mayHold(dir, name)) continue;
        std::string candidate = joinPath(dir, name);
        const Look look = lookAt(candidate);
        // A link or non-file passed over earlier in the order could later become the answer, so it
        // also makes a result found further on not plain.
        plain = plain && look.plain;
        if (look.file) return {std::move(candidate), true, plain};
    }
    std::string candidate = joinPath(resourceRoot_, name);
    if (mayHold(resourceRoot_, name)) {
        const Look look = lookAt(candidate);
        plain = plain && look.plain;
        if (look.file) return {std::move(candidate), true, plain};
    }
    // Nothing under the paths: the name stands for itself (relative to the working directory).
    const Look look = lookAt(name);
    return {name, look.file, plain && look.plain};
}

void FileUtils::fileChanged(const std::string& path, bool written) {
    const std::string last = lastName(path);
    // Such a last name does not tell which cached names are affected. The purge takes the mutex
    // itself, so this has to come before the lock below.
    if (last.empty() || last == "." || last == "..") {
        purgeCachedEntries();
        return;
    }
    std::lock_guard<std::mutex> lock(cacheMutex_);
    changes_.fetch_add(1, std::memory_order_acq_rel);
    // Any part, not only the last: a link to a directory may be what the file replaced.
    std::vector<std::string> changed(notPlain_.begin(), notPlain_.end());
    // writeFileAtomic also creates and removes the ".tmp" neighbour, so names containing that part
    // are dropped too.
    for (const std::string& part : {last, last + ".tmp"}) {
        changed.push_back(part);
        auto names = namesByPart_.find(part);
        if (names != namesByPart_.end()) changed.insert(changed.end(), names->second.begin(), names->second.end());
    }
    // The list holds copies, since erasing destroys the keys that the index views point to. A name
    // may be listed twice; the second find then misses.
    for (const std::string& name : changed) {
        auto it = resolved_.find(name);
        if (it != resolved_.end()) eraseResolved(it);
    }
    // A name too many in a listing costs one look at the disk; one missing would hide the
    // file. Every part goes in, for a directory on the way made around the engine.
    if (!written) return;
    std::vector<std::string> parts;
    // Empty parts are skipped: "/a//b" gives "a" and "b". When no slash is left, slash becomes the
    // path's size and the next start ends the loop.
    for (size_t start = 0; start <= path.size();) {
        const size_t slash = std::min(path.find('/', start), path.size());
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    for (auto& [dir, names] : entries_) names.insert(parts.begin(), parts.end());
}

FileUtils::Resolved FileUtils::lookUp(const std::string& name) const {
    // An absolute name costs one look at the disk and is never remembered.
    if (name.empty() || isAbsolutePath(name)) return {name, !name.empty() && regularFileExists(name)};
    {
        std::lock_guard<std::mutex> lock(cacheMutex_);
        auto it = resolved_.find(name);
        if (it != resolved_.end()) return it->second;
    }
    // Resolved without the lock, as mayHold takes it itself. If two threads resolve the same name
    // at once, remember keeps the first entry.
    Resolved found = resolve(name);
    std::lock_guard<std::mutex> lock(cacheMutex_);
    remember(name, found);
    return found;
}

void FileUtils::forget(const std::string& name) const {
    std::lock_guard<std::mutex> lock(cacheMutex_);
    auto it = resolved_.find(name);
    if (it != resolved_.end()) eraseResolved(it);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const { return lookUp(name).path; }

std::string FileUtils::resourcePathFor(const std::string& name) const {
    return isAbsolutePath(name) ? name : joinPath(resourceRoot_, name);
}

std::optional<std::string> FileUtils::existingPathFor(const std::string& name) const {
    Resolved r = lookUp(name);
    if (!r.exists) return std::nullopt;
    return std::move(r.path);
}

namespace {

// Takes over the open file and closes it on success and failure alike. An empty file gives an
// empty string, not nullopt.
std::optional<std::string> readWhole(FILE* f) {
    std::string data;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
    // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must
    // be asked before fclose.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return data;
}

}  // namespace

std::optional<std::string> FileUtils::getFileData(const std::string& name, const char* mode) const {
    (void)mode;
    auto path = existingPathFor(name);
    if (!path) return std::nullopt;
    FILE* f = std::fopen(path->c_str(), "rb");
    if (!f && !isAbsolutePath(name)) {
        // Removed behind our back since it was found: look again once.
        forget(name);
        path = existingPathFor(name);
        if (path) f = std::fopen(path->c_str(), "rb");
    }
    if (!f) return std::nullopt;
    return readWhole(f);
}

std::optional<std::string> FileUtils::getResourceFileData(const std::string& name) const {
    const std::string path = resourcePathFor(name);
    // Goes to the disk on each call, past the search paths and the cache. Anything but a regular
    // file is refused before it is opened.
    if (!regularFileExists(path)) return std::nullopt;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    return readWhole(f);
}

bool FileUtils::writeFileAtomic(const std::string& path, const std::string& bytes) {
    // Also when the write fails half-way: the temporary file may have come and gone.
    struct Forget {
        const std::string& path;
        // The destructor runs on each return below, after the rename or the clean-up, so names are
        // forgotten once the disk has its final state.
        ~Forget() { FileUtils::shared()->fileChanged(path, true); }
    } forget{path};
    // Beside the target, so that the rename stays within one directory.
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t off = 0;
    while (off < bytes.size()) {
        ssize_t w = ::write(fd, bytes.data() + off, bytes.size() - off);
        if (w < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        // write may take fewer bytes than offered: if 6 of 10 are taken, the next round offers the
        // remaining 4.
        off += static_cast<size_t>(w);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    // Comes after the flush and close, so the target's name passes to the new bytes in one step;
    // if it fails, the old file stays.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool FileUtils::isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::createDirectory(const std::string& path) {
    if (path.empty()) return false;
    shared()->purgeCachedEntries();
    if (isDirectory(path)) return true;
    std::string partial;
    size_t pos = 0;
    // Makes one level per round: "/a/b/c" tries "/a", "/a/b" and "/a/b/c". Searching from pos + 1
    // skips the leading slash, and the last round, with pos at npos, takes the whole path.
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty() || isDirectory(partial)) continue;
        // EEXIST is let through because another thread or process may have just made the
        // directory; the check at the end settles whether it really is one.
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return isDirectory(path);
}

bool FileUtils::removeFile(const std::string& path) {
    const bool removed = ::unlink(path.c_str()) == 0;
    // Passing false leaves the directory listings alone: a leftover name there only costs one look
    // at the disk.
    shared()->fileChanged(path, false);
    return removed;
}

}  // namespace engine
