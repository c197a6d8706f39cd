// File access through search paths: the search paths first (the writable cache directory
// is usually one), then the resource root the host names. What a relative name resolves to
// is remembered, found or not: pictures are looked up every time a face is built. The
// memory is dropped whenever the root or the search paths change or a directory is made
// through this class; a file written or removed through it drops the names that file may
// answer (those with a part of its name, and any that a link or a non-file took part in).
// Whoever writes resource files some other way calls purgeCachedEntries().
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* shared();

    // The application's own files.
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return resourceRoot_; }
    // Where the client may write (cache, user defaults).
    void setWritablePath(const std::string& dir);
    const std::string& getWritablePath() const { return writablePath_; }

    // Relative entries are taken under the resource root. The root itself is always
    // searched last.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The first existing file for the name, or the name unchanged when none exists.
    std::string fullPathForFilename(const std::string& name) const;
    // The application's own file of a relative name (under the resource root), whether a
    // search path holds another copy or not.
    std::string resourcePathFor(const std::string& name) const;
    // The regular file the name resolves to, or nullopt (one lookup for both answers).
    std::optional<std::string> existingPathFor(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return existingPathFor(name).has_value(); }
    // Forgets every resolved name, so the next lookups look at the disk again.
    void purgeCachedEntries();
    // Moves on with every change made through this class (a file written or removed, a
    // purge, new paths): whoever keeps a file's bytes reads them again once it moved.
    uint64_t changeCount() const { return changes_.load(std::memory_order_acquire); }
    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

    // The whole file, resolved through the search paths; nullopt when it cannot be read.
    // The mode is kept for callers written against "rb"/"rt"; bytes are never translated.
    std::optional<std::string> getFileData(const std::string& name, const char* mode = "rb") const;
    // The application's own file of the name (resourcePathFor), never a copy elsewhere.
    std::optional<std::string> getResourceFileData(const std::string& name) const;

    // Writes through a temporary file and a rename, so a reader never sees half a file.
    static bool writeFileAtomic(const std::string& path, const std::string& bytes);
    // Creates the directory and its parents; true when it exists afterwards.
    static bool createDirectory(const std::string& path);
    static bool removeFile(const std::string& path);
    static bool isDirectory(const std::string& path);

private:
    struct Resolved {
        std::string path;  // the full path, or the name itself when nothing was found
        bool exists = false;
        // Only a file written or removed under one of the name's parts can change the answer.
        bool plain = false;
    };
    FileUtils() = default;
    Resolved resolve(const std::string& name) const;
    Resolved lookUp(const std::string& name) const;
    void forget(const std::string& name) const;
    // Under cacheMutex_: keep or drop a resolved name together with its index entries.
    void remember(const std::string& name, const Resolved& found) const;
    void eraseResolved(std::unordered_map<std::string, Resolved>::iterator it) const;
    // A file written or removed through this class: forgets only the names it may change.
    void fileChanged(const std::string& path, bool written);
    bool mayHold(const std::string& dir, const std::string& name) const;

    std::string resourceRoot_ = ".";
    std::string writablePath_;
    std::vector<std::string> searchPaths_;
    // Transfer threads write files while the main thread looks names up.
    mutable std::mutex cacheMutex_;
    std::atomic<uint64_t> changes_{0};
    mutable std::unordered_map<std::string, Resolved> resolved_;
    // The resolved names of more than one part by each part, and those not plain: a written
    // file finds the names it may change without going through all of them (a name of one
    // part is looked up as itself). The views are of resolved_'s keys and leave with them.
    mutable std::unordered_map<std::string, std::unordered_set<std::string_view>> namesByPart_;
    mutable std::unordered_set<std::string_view> notPlain_;
    // Each searched directory's entries, read once. Most names asked for are missing (no
    // picture files here), and a missing name cost a slow look at the disk per search path.
    mutable std::unordered_map<std::string, std::unordered_set<std::string>> entries_;
};

}  // namespace engine
