/*
 * Tests what the engine keeps on disk and remembers in memory: file lookup through search paths,
 * the settings store, and at the end the notification centre. The file tests change the disk
 * either through the engine or behind its back, then compare the next lookup with what is really
 * there. The settings tests rely on a flush handing data to a writer that works in the background,
 * so a test waits for the writes before it inspects or replaces the file, while a reload stands
 * for a new run. These services are shared objects, so tests set the root, paths or settings they
 * depend on.
 */
#include <gtest/gtest.h>
#include <json/json.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/JsonParse.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using kt::test::TempDir;

class StorageTest : public kt::test::EngineTest {};

TEST_F(StorageTest, SearchPathsComeBeforeTheResourceRoot) {
    kt::test::TempDir root, cache;
    root.write("a.txt", "root-a");
    root.write("b.txt", "root-b");
    cache.write("a.txt", "cache-a");
    auto* f = FileUtils::shared();
    f->setResourceRoot(root.path());
    f->setSearchPaths({cache.path()});
    // Both directories hold this name, and the copy in the search path wins.
    EXPECT_EQ(*f->getFileData("a.txt"), "cache-a");
    EXPECT_EQ(*f->getFileData("b.txt"), "root-b");
    EXPECT_FALSE(f->getFileData("missing.txt").has_value());
    // A name that cannot be resolved comes back unchanged, so callers can't tell a miss from the
    // result alone unless they compare it with the name.
    EXPECT_EQ(f->fullPathForFilename("missing.txt"), "missing.txt");
    EXPECT_FALSE(f->isFileExist("missing.txt"));
    // A relative search path is taken under the root.
    root.write("sub/c.txt", "sub-c");
    root.write("c.txt", "root-c");
    // c.txt also lies directly in the root, so reading "sub-c" proves that the relative path was
    // used and not the fallback.
    f->setSearchPaths({"sub"});
    EXPECT_EQ(*f->getFileData("c.txt"), "sub-c");
}

// What a name resolved to is remembered, found or not; each way the files or the paths can
// change under a remembered name, and what the next lookup must find.
TEST_F(StorageTest, RememberedNamesFollowEveryChangeMadeThroughTheEngine) {
    struct Case {
        const char* label;
        // Runs after "pic.txt" was looked up in a root holding only root/pic.txt (or
        // nothing); returns what the next lookup must read, "" for no file.
        std::string (*change)(TempDir& root, TempDir& cache, TempDir& other);
        // Whether the first lookup is remembered as found or as a miss.
        bool startsInRoot;
    };
    static const Case cases[] = {
        {"written through the engine after a miss",
         [](TempDir& root, TempDir&, TempDir&) {
             // The name was remembered as missing, so the write has to undo that answer.
             EXPECT_TRUE(FileUtils::writeFileAtomic(root.file("pic.txt"), "new"));
             return std::string("new");
         },
         false},
        {"a search path added in front",
         [](TempDir&, TempDir& cache, TempDir&) {
             // Put there without the engine's knowledge: only the change of search paths can make
             // the name be looked up again.
             cache.write("pic.txt", "cached");
             FileUtils::shared()->addSearchPath(cache.path(), true);
             return std::string("cached");
         },
         true},
        {"the search paths replaced",
         [](TempDir&, TempDir& cache, TempDir&) {
             cache.write("pic.txt", "cached");
             FileUtils::shared()->setSearchPaths({cache.path()});
             return std::string("cached");
         },
         true},
        {"another resource root",
         [](TempDir&, TempDir&, TempDir& other) {
             other.write("pic.txt", "other");
             FileUtils::shared()->setResourceRoot(other.path());
             return std::string("other");
         },
         true},
        {"removed through the engine",
         [](TempDir& root, TempDir&, TempDir&) {
             EXPECT_TRUE(FileUtils::removeFile(root.file("pic.txt")));
             return std::string();
         },
         true},
        {"written around the engine, then the memory purged",
         [](TempDir& root, TempDir&, TempDir&) {
             // The unnamed stream is destroyed at the end of this statement, so the text is on
             // disk before the purge and the next lookup.
             std::ofstream(root.file("pic.txt")) << "outside";
             FileUtils::shared()->purgeCachedEntries();
             return std::string("outside");
         },
         false},
        {"removed around the engine: reading finds nothing rather than failing",
         [](TempDir& root, TempDir&, TempDir&) {
             // The engine still remembers the path as found, so the read itself has to cope with a
             // file that is gone.
             std::remove(root.file("pic.txt").c_str());
             return std::string();
         },
         true},
    };
    auto* f = FileUtils::shared();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Fresh directories for each case. The root and paths set below also replace those the
        // previous case left in the shared object.
        TempDir root, cache, other;
        if (c.startsInRoot) root.write("pic.txt", "root");
        f->setResourceRoot(root.path());
        f->setSearchPaths({});
        // More than a check: this lookup fills the memory, so that the change below acts on a
        // remembered answer.
        EXPECT_EQ(f->isFileExist("pic.txt"), c.startsInRoot);
        const std::string expected = c.change(root, cache, other);
        const auto data = f->getFileData("pic.txt");
        EXPECT_EQ(data.value_or(""), expected);
        // The checks below are for a name that still resolves.
        if (expected.empty()) continue;
        EXPECT_TRUE(f->isFileExist("pic.txt"));
        EXPECT_NE(f->fullPathForFilename("pic.txt"), "pic.txt");
        EXPECT_EQ(f->existingPathFor("pic.txt"), f->fullPathForFilename("pic.txt"));
    }
}

// A searched directory's entries are read once: what is in it, in a subdirectory or reached
// through "." and "..", is still found; what comes later through the engine is found too.
TEST_F(StorageTest, NamesInADirectoryReadOnceAreAllStillFound) {
    TempDir root, cache;
    root.write("a.txt", "root-a");
    root.write("sub/b.txt", "sub-b");
    auto* f = FileUtils::shared();
    f->setResourceRoot(root.path());
    // "nowhere" has no directory behind it, and a search path like that must not disturb the
    // others.
    f->setSearchPaths({cache.path(), "nowhere"});
    // A miss goes through every search directory, so their entries are read before the names below
    // are tried. It also leaves x.txt remembered as missing, which the later write must correct.
    EXPECT_FALSE(f->isFileExist("x.txt"));
    const struct {
        const char* name;
        const char* data;
    } found[] = {{"a.txt", "root-a"}, {"sub/b.txt", "sub-b"}, {"./a.txt", "root-a"}, {"sub/../a.txt", "root-a"}};
    // The last two names match no directory entry as spelled, so a plain comparison with the
    // entries read would wrongly call them missing.
    for (const auto& c : found) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(f->getFileData(c.name).value_or(""), c.data);
    }
    EXPECT_FALSE(f->isFileExist("nosuch/b.txt"));
    EXPECT_FALSE(f->isFileExist("sub"));
    ASSERT_TRUE(FileUtils::writeFileAtomic(cache.file("x.txt"), "cache-x"));
    EXPECT_EQ(f->getFileData("x.txt").value_or(""), "cache-x");
    // The root's entries were read before this directory existed, so both the directory and the
    // file in it have to become known.
    ASSERT_TRUE(FileUtils::createDirectory(root.file("late")));
    ASSERT_TRUE(FileUtils::writeFileAtomic(root.file("late/c.txt"), "late-c"));
    EXPECT_EQ(f->getFileData("late/c.txt").value_or(""), "late-c");
}

// A file written or removed through the engine forgets the names it may answer and keeps the
// rest: after each change, every name must read what is on the disk.
TEST_F(StorageTest, AFileWrittenOrRemovedForgetsTheNamesItMayAnswer) {
    TempDir root, cache;
    root.write("a.txt", "root-a");
    root.write("c.txt", "root-c");
    root.write("sub/b.txt", "sub-b");
    // The link is there but leads nowhere, so link.txt counts as missing until target.txt is
    // written. That write names a different file, which is what makes the case hard.
    ASSERT_EQ(::symlink("target.txt", root.file("link.txt").c_str()), 0);  // dangling
    // Makes sub/b.txt and dirlink/b.txt the same file under two names, so a change to one must
    // reach the other.
    ASSERT_EQ(::symlink("sub", root.file("dirlink").c_str()), 0);
    auto* f = FileUtils::shared();
    f->setResourceRoot(root.path());
    f->setSearchPaths({cache.path()});
    const std::vector<std::string> names = {"a.txt",     "c.txt",    "sub/b.txt",    "dirlink/b.txt", "x.txt",
                                            "sub/x.txt", "link.txt", "sub/../y.txt", "dirlink/z.txt", "late/w.txt"};
    // Reads the disk without the engine, in the engine's order: the search path first, then the
    // root. An empty result means no file, so no file in this test may be written empty.
    auto onDisk = [&](const std::string& name) {
        std::ifstream in(cache.path() + "/" + name);
        // A successful open clears the failed state, so the same stream can be used for the second
        // try.
        if (!in) in.open(root.file(name));
        return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
    };
    // Besides comparing, this looks up every name and so leaves each answer remembered for the
    // next change to invalidate.
    auto expectAllAsOnDisk = [&](const char* after) {
        SCOPED_TRACE(after);
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            EXPECT_EQ(f->getFileData(name).value_or(""), onDisk(name));
            EXPECT_EQ(f->isFileExist(name), !onDisk(name).empty());
        }
    };
    expectAllAsOnDisk("the first lookups");

    // Removed behind the engine, so the remembered answer shows: an unrelated write keeps it.
    std::remove(root.file("a.txt").c_str());
    ASSERT_TRUE(FileUtils::writeFileAtomic(cache.file("other.txt"), "other"));
    // a.txt is already gone from the disk. A yes here shows that the answer came from memory and
    // that the write of other.txt did not clear everything.
    EXPECT_TRUE(f->isFileExist("a.txt"));
    // Without this the engine would go on reporting a.txt as present and the comparison with the
    // disk would fail.
    f->purgeCachedEntries();
    expectAllAsOnDisk("a purge");

    // The changes build on one another and must stay in this order: writing c.txt "again", for
    // example, needs the earlier write that put it in front.
    const struct {
        const char* label;
        std::function<void()> change;
    } changes[] = {
        {"a missing name written in a search path", [&] { FileUtils::writeFileAtomic(cache.file("x.txt"), "x"); }},
        {"a copy written in front of a found one", [&] { FileUtils::writeFileAtomic(cache.file("c.txt"), "c2"); }},
        {"a missing name written in a subdirectory",
         [&] { FileUtils::writeFileAtomic(root.file("sub/x.txt"), "sub-x"); }},
        {"the target of a dangling link written", [&] { FileUtils::writeFileAtomic(root.file("target.txt"), "t"); }},
        {"a name reached through \"..\" written", [&] { FileUtils::writeFileAtomic(root.file("y.txt"), "y"); }},
        {"a file under a linked directory written",
         [&] { FileUtils::writeFileAtomic(root.file("sub/z.txt"), "sub-z"); }},
        // Names read back after a change are forgotten again by the next one.
        {"the copy in front written again", [&] { FileUtils::writeFileAtomic(cache.file("c.txt"), "c3"); }},
        {"the subdirectory's file written again",
         [&] { FileUtils::writeFileAtomic(root.file("sub/x.txt"), "sub-x2"); }},
        {"a file reached two ways removed", [&] { FileUtils::removeFile(root.file("sub/b.txt")); }},
        {"a linked directory removed", [&] { FileUtils::removeFile(root.file("dirlink")); }},
        {"a file written in a directory made around the engine",
         [&] {
             // Made with the system call so that the engine hears nothing of the new directory.
             // The write that follows must still turn the remembered miss of late/w.txt into a
             // hit.
             ASSERT_EQ(::mkdir(cache.file("late").c_str(), 0755), 0);
             FileUtils::writeFileAtomic(cache.file("late/w.txt"), "w");
         }},
    };
    for (const auto& c : changes) {
        c.change();
        expectAllAsOnDisk(c.label);
    }
}

TEST_F(StorageTest, AFoundCopyRemovedBehindTheEngineFallsBackToTheNextOne) {
    TempDir root, cache;
    root.write("a.txt", "root-a");
    cache.write("a.txt", "cache-a");
    auto* f = FileUtils::shared();
    f->setResourceRoot(root.path());
    f->setSearchPaths({cache.path()});
    // Makes the engine remember the copy in the search path, which is then deleted without telling
    // it.
    ASSERT_EQ(*f->getFileData("a.txt"), "cache-a");
    std::remove(cache.file("a.txt").c_str());
    EXPECT_EQ(*f->getFileData("a.txt"), "root-a");
    // The remembered path must have moved to the root as well, not just the data returned by the
    // read above.
    EXPECT_EQ(f->fullPathForFilename("a.txt"), root.file("a.txt"));
}

TEST_F(StorageTest, ADirectoryIsNoFileAndAbsoluteNamesAreLookedAtEachTime) {
    TempDir root;
    ASSERT_TRUE(FileUtils::createDirectory(root.file("pics")));
    auto* f = FileUtils::shared();
    f->setResourceRoot(root.path());
    EXPECT_FALSE(f->isFileExist("pics"));
    EXPECT_FALSE(f->existingPathFor("pics").has_value());
    EXPECT_FALSE(f->isFileExist(""));
    const std::string abs = root.file("abs.txt");
    // If this miss were remembered, the file written next without the engine would stay invisible,
    // since nothing is purged in between.
    EXPECT_FALSE(f->isFileExist(abs));
    std::ofstream(abs) << "x";
    EXPECT_TRUE(f->isFileExist(abs));
    EXPECT_EQ(f->getFileData(abs).value_or(""), "x");
}

TEST_F(StorageTest, BinaryFilesAreReadWhole) {
    // The length is passed because the text starts with a zero byte, at which a plain C string
    // would end. The \r\n pair would show up any translation of line ends.
    std::string bytes("\x00\x01\xff\r\n\x00", 6);
    writable->write("bin.dat", bytes);
    EXPECT_EQ(*FileUtils::shared()->getFileData(writable->file("bin.dat")), bytes);
}

TEST_F(StorageTest, AtomicWriteLeavesNoTemporaryFile) {
    std::string p = writable->file("out.txt");
    ASSERT_TRUE(FileUtils::writeFileAtomic(p, "one"));
    // The second write has to replace a file that already exists.
    ASSERT_TRUE(FileUtils::writeFileAtomic(p, "two"));
    EXPECT_EQ(*FileUtils::shared()->getFileData(p), "two");
    EXPECT_FALSE(FileUtils::shared()->isFileExist(p + ".tmp"));
    // Writing does not create missing parent directories. It reports failure instead.
    EXPECT_FALSE(FileUtils::writeFileAtomic(writable->file("no/such/dir/x"), "x"));
}

TEST_F(StorageTest, CreateDirectoryMakesParents) {
    std::string d = writable->file("a/b/c");
    EXPECT_TRUE(FileUtils::createDirectory(d));
    EXPECT_TRUE(FileUtils::isDirectory(d));
    // A directory that is already there counts as success, so callers need not check first.
    EXPECT_TRUE(FileUtils::createDirectory(d));
}

TEST_F(StorageTest, UserDefaultsSurviveARestart) {
    auto* u = UserDefault::shared();
    EXPECT_TRUE(u->getBoolForKey("is_music_on", true));
    EXPECT_EQ(u->getIntegerForKey("curLocalization", 1), 1);
    u->setBoolForKey("is_music_on", false);
    u->setIntegerForKey("curLocalization", 3);
    u->setStringForKey("LAST_SELECTED_SERVER", "12");
    u->setDoubleForKey("volume", 0.8);
    ASSERT_TRUE(u->flush());
    // No wait for the writer comes before this, so a reload right after a flush must already give
    // the flushed values.
    u->reload();  // as a new run reads the file
    EXPECT_FALSE(u->getBoolForKey("is_music_on", true));
    EXPECT_EQ(u->getIntegerForKey("curLocalization", 1), 3);
    EXPECT_EQ(u->getStringForKey("LAST_SELECTED_SERVER"), "12");
    EXPECT_DOUBLE_EQ(u->getDoubleForKey("volume"), 0.8);
    // A key read with the wrong type gives the default.
    EXPECT_EQ(u->getStringForKey("curLocalization", "d"), "d");
}

TEST_F(StorageTest, UnflushedChangesAreNotWrittenAndATornWriteLosesNothing) {
    auto* u = UserDefault::shared();
    u->setIntegerForKey("k", 1);
    ASSERT_TRUE(u->flush());
    // The writer uses the same temporary name as the partial file planted below, so it has to be
    // finished first.
    ASSERT_TRUE(u->waitForWrites());
    u->setIntegerForKey("k", 2);
    // A crash during the next write leaves a partial temporary file behind.
    writable->write("UserDefault.json.tmp", "{\"k\": 3, \"trunc");
    // Drops the unflushed 2 and reads the settings file alone. The value is 1 again, and the
    // partial file with its 3 is ignored.
    u->reload();
    EXPECT_EQ(u->getIntegerForKey("k"), 1);
}

// Screens set a flag on every visit and flush: only a changed value writes the file again
// (a rewrite replaces the file, so it comes back under another inode).
TEST_F(StorageTest, OnlyAChangedValueWritesTheSettingsAgain) {
    struct Case {
        const char* name;
        std::function<void(UserDefault*)> set;
        bool written;
    };
    // Each case starts from flag true, n 7, r 0.5 and s "x". Type counts as well as value: the
    // number 1 in place of the flag true is a change and must be written.
    const std::vector<Case> cases = {
        {"the same flag", [](UserDefault* u) { u->setBoolForKey("flag", true); }, false},
        {"the same number", [](UserDefault* u) { u->setIntegerForKey("n", 7); }, false},
        {"the same real", [](UserDefault* u) { u->setDoubleForKey("r", 0.5); }, false},
        {"the same text", [](UserDefault* u) { u->setStringForKey("s", "x"); }, false},
        {"another flag", [](UserDefault* u) { u->setBoolForKey("flag", false); }, true},
        {"another number", [](UserDefault* u) { u->setIntegerForKey("n", 8); }, true},
        {"another text", [](UserDefault* u) { u->setStringForKey("s", "y"); }, true},
        {"a number where a flag was", [](UserDefault* u) { u->setIntegerForKey("flag", 1); }, true},
        {"a new key", [](UserDefault* u) { u->setBoolForKey("other", true); }, true},
        {"a key removed", [](UserDefault* u) { u->removeKey("n"); }, true},
    };
    // Gives 0 when the file can't be examined, which the test takes to mean that it does not
    // exist.
    auto inode = [](const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : ino_t{0};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* u = UserDefault::shared();
        // With the file gone, the reload starts from empty settings, so the flush below has
        // something to write whatever the previous case left.
        std::remove(u->filePath().c_str());
        u->reload();
        u->setBoolForKey("flag", true);
        u->setIntegerForKey("n", 7);
        u->setDoubleForKey("r", 0.5);
        u->setStringForKey("s", "x");
        ASSERT_TRUE(u->flush());
        ASSERT_TRUE(u->waitForWrites());
        const ino_t first = inode(u->filePath());
        ASSERT_NE(first, ino_t{0});
        // Something else on the disk takes the old inode number only once the file is gone:
        // hold a second name for it.
        const std::string held = u->filePath() + ".held";
        ASSERT_EQ(::link(u->filePath().c_str(), held.c_str()), 0);
        c.set(u);
        ASSERT_TRUE(u->flush());
        ASSERT_TRUE(u->waitForWrites());
        EXPECT_EQ(inode(u->filePath()) != first, c.written);
        // The name is the same in each pass, and link fails if it already exists.
        std::remove(held.c_str());
        // What a new run reads is what was set, either way.
        const bool flag = u->getBoolForKey("flag");
        // The default -1 makes the removed key comparable too: it reads -1 both before and after
        // the reload.
        const int n = u->getIntegerForKey("n", -1);
        const std::string text = u->getStringForKey("s");
        u->reload();
        EXPECT_EQ(u->getBoolForKey("flag"), flag);
        EXPECT_EQ(u->getIntegerForKey("n", -1), n);
        EXPECT_EQ(u->getStringForKey("s"), text);
    }
}

TEST_F(StorageTest, DamagedSettingsFileStartsEmptyWithoutFailing) {
    writable->write("UserDefault.json", "\x01garbage{");
    auto* u = UserDefault::shared();
    u->reload();
    EXPECT_EQ(u->getIntegerForKey("k", 9), 9);
    // A damaged file must not block saving: the new value is flushed and read back as usual.
    u->setIntegerForKey("k", 4);
    EXPECT_TRUE(u->flush());
    u->reload();
    EXPECT_EQ(u->getIntegerForKey("k", 9), 4);
}

TEST_F(StorageTest, ADamagedFileIsKeptBesideOnceBeforeAnythingIsWritten) {
    // Five settings and a lost last brace.
    const std::string damaged = "{\"a\": 1, \"b\": true, \"c\": \"x\", \"d\": 2.5, \"curLocalization\": 3\n";
    writable->write("UserDefault.json", damaged);
    auto* u = UserDefault::shared();
    LogCapture log;
    u->reload();
    // The file holds a 3 for this key, but nothing is salvaged from text that does not parse as a
    // whole, so the default 1 is returned.
    EXPECT_EQ(u->getIntegerForKey("curLocalization", 1), 1);
    EXPECT_TRUE(log.containsSubstring("UserDefault: unreadable settings file, starting empty; kept as "));
    EXPECT_EQ(*FileUtils::shared()->getFileData(u->damagedFilePath()), damaged);

    u->setIntegerForKey("curLocalization", 2);
    // Replaces the damaged settings file with a good one. From here on the copy is the only place
    // where the old text survives.
    ASSERT_TRUE(u->flush());
    ASSERT_TRUE(u->waitForWrites());
    EXPECT_EQ(*FileUtils::shared()->getFileData(u->damagedFilePath()), damaged);

    // A later failure leaves the first copy alone and is kept under a name of its own.
    writable->write("UserDefault.json", "[[");
    u->reload();
    EXPECT_TRUE(
        log.contains("UserDefault: unreadable settings file, starting empty; kept as " + u->damagedFilePath(2)));
    u->setIntegerForKey("curLocalization", 4);
    ASSERT_TRUE(u->flush());
    // The second failure must not have overwritten the copy from the first.
    EXPECT_EQ(*FileUtils::shared()->getFileData(u->damagedFilePath()), damaged);
    EXPECT_EQ(*FileUtils::shared()->getFileData(u->damagedFilePath(2)), "[[");
    u->reload();
    EXPECT_EQ(u->getIntegerForKey("curLocalization", 1), 4);
}

TEST_F(StorageTest, EveryDamagedFileIsKeptOnceUnderItsOwnNameUpToTheLimit) {
    auto* u = UserDefault::shared();
    auto* files = FileUtils::shared();
    const int most = UserDefault::kMaxDamagedCopies;
    // One pass more than the limit, so the last damaged file finds no free name.
    for (int i = 1; i <= most + 1; ++i) {
        SCOPED_TRACE(i);
        // The closing brace is missing, so it does not parse, and the number makes each pass's
        // damage different from the one before.
        const std::string damaged = "{\"run\": " + std::to_string(i);
        LogCapture log;
        writable->write("UserDefault.json", damaged);
        u->reload();
        // The same damage again (nothing written in between) is not kept twice.
        u->reload();
        if (i <= most) {
            EXPECT_TRUE(log.contains("UserDefault: unreadable settings file, starting empty; kept as " +
                                     u->damagedFilePath(i)));
            EXPECT_EQ(files->getFileData(u->damagedFilePath(i)), damaged);
            // Catches a second copy made by the repeated reload.
            EXPECT_FALSE(files->isFileExist(u->damagedFilePath(i + 1)));
        } else {
            EXPECT_TRUE(log.contains("UserDefault: unreadable settings file, starting empty; not kept, " +
                                     std::to_string(most) + " damaged files are kept already"));
        }
        u->setIntegerForKey("run", i);
        // Succeeds in the last pass too: reaching the limit does not stop the settings from being
        // saved, unlike a copy that could not be written.
        ASSERT_TRUE(u->flush());
        // Otherwise a late write could land on top of the damaged file that the next pass plants.
        ASSERT_TRUE(u->waitForWrites());
    }
    // The copies kept are the earliest ones. None was replaced when the limit was reached.
    for (int i = 1; i <= most; ++i)
        EXPECT_EQ(files->getFileData(u->damagedFilePath(i)), "{\"run\": " + std::to_string(i)) << i;
}

TEST_F(StorageTest, ADamagedFileThatCannotBeKeptIsNotOverwritten) {
    writable->write("UserDefault.json", "{\"a\": 1");
    // A directory where the copy would go: it cannot be written.
    ASSERT_TRUE(FileUtils::createDirectory(UserDefault::shared()->damagedFilePath() + "/x"));
    auto* u = UserDefault::shared();
    u->reload();
    u->setIntegerForKey("a", 2);
    // Refused because the file on disk is the only copy of the damaged text, and writing would
    // destroy it.
    EXPECT_FALSE(u->flush());
    EXPECT_EQ(*FileUtils::shared()->getFileData(u->filePath()), "{\"a\": 1");
}

// A flush only hands the settings over: a burst of them, each while the one before may still
// be on its way, ends with the newest in the file, and every read meanwhile sees it too.
TEST_F(StorageTest, ABurstOfFlushesEndsWithTheNewestOnDisk) {
    auto* u = UserDefault::shared();
    constexpr int kFlushes = 40;
    for (int i = 1; i <= kFlushes; ++i) {
        u->setIntegerForKey("n", i);
        u->setStringForKey("s", "v" + std::to_string(i));
        if (i % 2 == 0) u->setBoolForKey("even", true);
        ASSERT_TRUE(u->flush());
        // Answered from memory, so it holds whether or not the writer has caught up.
        ASSERT_EQ(u->getIntegerForKey("n"), i);
    }
    ASSERT_TRUE(u->waitForWrites());
    Json::Value file;
    // Parses the file itself, not the settings object, whose memory would hide a stale file.
    ASSERT_TRUE(parseJson(FileUtils::shared()->getFileData(u->filePath()).value_or(""), file));
    EXPECT_EQ(file["n"].asInt(), kFlushes);
    EXPECT_EQ(file["s"].asString(), "v" + std::to_string(kFlushes));
    // "even" was set from the second round on and must be carried along in every later write.
    EXPECT_TRUE(file["even"].asBool());
    EXPECT_FALSE(FileUtils::shared()->isFileExist(u->filePath() + ".tmp"));
    u->reload();
    EXPECT_EQ(u->getIntegerForKey("n"), kFlushes);
    EXPECT_EQ(u->getStringForKey("s"), "v" + std::to_string(kFlushes));
}

// A write the disk refuses is told on the next wait, and what it held goes out again with the
// next flush, even when nothing changed since.
TEST_F(StorageTest, AWriteTheDiskRefusesIsToldAndMadeAgainAtTheNextFlush) {
    auto* u = UserDefault::shared();
    // A directory where the temporary file goes: it cannot be written.
    const std::string temporary = u->filePath() + ".tmp";
    ASSERT_TRUE(FileUtils::createDirectory(temporary));
    u->setIntegerForKey("k", 5);
    LogCapture log;
    // True only means that the settings were handed over. The failure happens later in the writer,
    // so it is the wait that reports it.
    EXPECT_TRUE(u->flush());
    EXPECT_FALSE(u->waitForWrites());
    EXPECT_TRUE(log.contains("UserDefault: could not write " + u->filePath()));
    EXPECT_FALSE(FileUtils::shared()->isFileExist(u->filePath()));
    // rmdir takes only an empty directory, so this also shows that the failed write left nothing
    // inside.
    ASSERT_EQ(::rmdir(temporary.c_str()), 0);
    // No value has changed since the last flush. Skipping the write as unchanged would lose the 5
    // for good, so a failed write must still count as outstanding.
    EXPECT_TRUE(u->flush());
    EXPECT_TRUE(u->waitForWrites());
    u->reload();
    EXPECT_EQ(u->getIntegerForKey("k"), 5);
}

// A run that ends right after its flushes still leaves the last of them on disk. The child
// process runs this test again from the start, so it is told the parent's directory.
TEST_F(StorageTest, ARunThatEndsRightAfterAFlushLeavesItOnDisk) {
    // In this style the child starts the test program afresh and runs this test up to the exit
    // check, rather than going on from a fork of the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr const char* kDirectory = "KT_TEST_SETTINGS_AT_EXIT";
    constexpr int kFiller = 2000;
    // Set by the parent only. The child inherits the variable and must not replace it with the
    // directory its own fixture has just made.
    if (!std::getenv(kDirectory)) ::setenv(kDirectory, writable->path().c_str(), 1);
    const std::string directory = std::getenv(kDirectory);
    // The child exits without waiting for the writer, so the exit itself has to let the last write
    // finish.
    EXPECT_EXIT(
        {
            writable.reset();
            FileUtils::shared()->setWritablePath(directory);
            auto* u = UserDefault::shared();
            u->reload();
            // Enough settings that each write takes longer than the run's end.
            for (int k = 0; k < kFiller; ++k) u->setStringForKey("filler" + std::to_string(k), "a setting kept");
            for (int i = 1; i <= 20; ++i) {
                u->setIntegerForKey("run", i);
                u->setStringForKey("last", "r" + std::to_string(i));
                // The result is not checked and no wait follows, so up to twenty versions may be
                // queued when the process ends.
                u->flush();
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    ::unsetenv(kDirectory);
    auto* u = UserDefault::shared();
    u->reload();
    // The newest flush must win. An earlier number would mean that the last version was dropped at
    // exit.
    EXPECT_EQ(u->getIntegerForKey("run"), 20);
    EXPECT_EQ(u->getStringForKey("last"), "r20");
    // The last filler key shows that the large file was written completely.
    EXPECT_EQ(u->getStringForKey("filler" + std::to_string(kFiller - 1)), "a setting kept");
}

// The threads of this process, from /proc.
int threadCount() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // 8 is the length of "Threads:", and atoi skips the blanks before the number.
        if (line.rfind("Threads:", 0) == 0) return std::atoi(line.c_str() + 8);
    }
    // No such line was found. The test below requires a count above zero, so this makes it fail
    // rather than compare -1 with -1.
    return -1;
}

// Settings once read flush without making a thread: the writer is there already, so the
// frame that flushes first pays for no thread. A fresh process shows it (the child runs this
// test again from the start).
TEST_F(StorageTest, AFlushAfterTheFirstReadMakesNoThread) {
    // A new process is needed because an earlier test in this one may already have started the
    // writer.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The count is taken after the first read, when the writer should exist, and again after a
    // flush and a wait. The child exits with 0 only if the two are equal.
    EXPECT_EXIT(
        {
            auto* u = UserDefault::shared();
            u->getBoolForKey("anything", true);
            const int before = threadCount();
            u->setIntegerForKey("k", 1);
            u->flush();
            u->waitForWrites();
            std::exit(before > 0 && threadCount() == before ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

struct StoredIntCase {
    // Raw JSON text that goes into the file unquoted, so it can hold numbers no int could carry.
    const char* stored;
    int expected;
};
void PrintTo(const StoredIntCase& c, std::ostream* os) { *os << c.stored; }

class StoredIntegerTest : public StorageTest, public ::testing::WithParamInterface<StoredIntCase> {};

TEST_P(StoredIntegerTest, ReadsSaturatedAtTheIntRange) {
    writable->write("UserDefault.json", std::string("{\"k\": ") + GetParam().stored + "}");
    UserDefault::shared()->reload();
    // The default 7 is in none of the expected results: a number outside the range is clamped and
    // not treated as missing.
    EXPECT_EQ(UserDefault::shared()->getIntegerForKey("k", 7), GetParam().expected);
}

// Plain narrowing would turn 4294967296 into 0 and 18446744073709551615 into -1, but both must
// read as INT_MAX. Fractions are cut toward zero, so -3.9 gives -3 and not -4.
INSTANTIATE_TEST_SUITE_P(Table, StoredIntegerTest,
                         ::testing::Values(StoredIntCase{"4294967296", INT_MAX}, StoredIntCase{"1e300", INT_MAX},
                                           StoredIntCase{"-1e300", INT_MIN}, StoredIntCase{"-2147483649", INT_MIN},
                                           StoredIntCase{"2147483647", INT_MAX}, StoredIntCase{"-2147483648", INT_MIN},
                                           StoredIntCase{"3.9", 3}, StoredIntCase{"-3.9", -3},
                                           StoredIntCase{"18446744073709551615", INT_MAX}));

TEST_F(StorageTest, AStoredRealBeyondTheFloatRangeReadsSaturated) {
    writable->write("UserDefault.json", "{\"up\": 1e300, \"down\": -1e300}");
    UserDefault::shared()->reload();
    // 1e300 fits a double but is far above the largest float, about 3.4e38, and converting it
    // directly would be undefined behaviour in C++.
    EXPECT_EQ(UserDefault::shared()->getFloatForKey("up"), std::numeric_limits<float>::max());
    EXPECT_EQ(UserDefault::shared()->getFloatForKey("down"), -std::numeric_limits<float>::max());
}

TEST_F(StorageTest, NotificationsReachObserversAndRespectRemovalDuringAPost) {
    struct Obs : Object {
        int got = 0;
        Obs* other = nullptr;
        void on(Object*) {
            ++got;
            // Removes the other observer while the post that should reach it next is still under
            // way.
            if (other) NotificationCenter::shared()->removeObserver(other, "evt");
        }
    };
    RefPtr<Obs> a(new Obs()), b(new Obs());
    a->release();
    b->release();
    a->other = b;
    auto* nc = NotificationCenter::shared();
    // Registration order matters: a has to be called before b for the removal to come in time.
    nc->addObserver(a, selector(&Obs::on), "evt");
    nc->addObserver(b, selector(&Obs::on), "evt");
    nc->addObserver(b, selector(&Obs::on), "evt");  // once only
    nc->postNotification("evt");
    EXPECT_EQ(a->got, 1);
    EXPECT_EQ(b->got, 0);
    nc->postNotification("other");
    EXPECT_EQ(a->got, 1);
    nc->removeAllObservers(a);
    // b was added twice but removed by name once, so a zero here also shows that the repeated
    // registration left nothing behind.
    EXPECT_EQ(nc->observerCount("evt"), 0u);
}

TEST_F(StorageTest, NotificationRegistrationsAreToldApartByTargetAndMemberFunction) {
    struct Obs : Object {
        std::vector<std::string> calls;
        void first(Object*) { calls.push_back("first"); }
        void second(Object*) { calls.push_back("second"); }
    };
    RefPtr<Obs> a(new Obs());
    a->release();
    auto* nc = NotificationCenter::shared();
    nc->addObserver(a, selector(&Obs::first), "evt");
    nc->addObserver(a, selector(&Obs::second), "evt");
    // Target, member function and name all match the first registration, so it is ignored. The
    // count stays 2 and "first" is recorded once per post.
    nc->addObserver(a, selector(&Obs::first), "evt");  // the same registration again
    nc->addObserver(a, selector(&Obs::first), "other");
    EXPECT_EQ(nc->observerCount("evt"), 2u);
    nc->postNotification("evt");
    EXPECT_EQ(a->calls, (std::vector<std::string>{"first", "second"}));
    // Takes no selector, so both member functions registered for this name go at once.
    nc->removeObserver(a, "evt");
    EXPECT_EQ(nc->observerCount("evt"), 0u);
    EXPECT_EQ(nc->observerCount("other"), 1u) << "another notice keeps its registration";
    // Clears the remaining "other" registration, since the centre is shared and outlives this
    // test.
    nc->removeAllObservers(a);
}
