/*
 * Checks how sprites, sprite frames and textures get their picture and size from sheets, PNG
 * files, the size table or, failing these, a 32 by 32 placeholder. The PNG files and property-list
 * sheets are built as strings, written to the fixture's writable folder and then loaded by name
 * through the shared caches. Those caches, the size table and the director's content scale outlive
 * a single test, so the fixture empties the frame and texture caches first, and tests that change
 * the scale put it back. Later tests build on the same pictures for animation, nine-slice boxes
 * and progress bars.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NineSliceSprite.h"
#include "engine/PictureSizes.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PictureSizeTable.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

// PNG stores its integers with the highest byte first, so the shift runs from 24 down to 0: 640
// (0x280) becomes the bytes 00 00 02 80.
void appendBE(std::string& s, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
}

// A chunk is length, type, data and checksum. The length counts the data alone, while the checksum
// covers type and data, which is why those two are joined in one string first. The type must have
// at least four characters, as exactly four are read.
void appendChunk(std::string& s, const char* type, const std::string& data) {
    appendBE(s, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    s += body;
    appendBE(s, static_cast<uint32_t>(
                    crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// The start of a PNG file: signature, header chunk and end chunk (no pixels needed).
std::string pngBytes(uint32_t w, uint32_t h) {
    // The signature takes bytes 0 to 7, the header chunk's length 8 to 11, its type 12 to 15, the
    // width 16 to 19 and the height 20 to 23. The header test below cuts and overwrites at these
    // offsets.
    std::string s("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    appendBE(ihdr, w);
    appendBE(ihdr, h);
    // The count is needed because the literal contains zero bytes; without it the string would
    // stop at the first one. With width and height this makes the 13 bytes of data a PNG header
    // chunk must have.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    appendChunk(s, "IHDR", ihdr);
    appendChunk(s, "IEND", "");
    return s;
}

// One frame in each of the three sheet forms.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>hero.png</key><dict>
      <key>frame</key><string>{{2,4},{60,80}}</string>
      <key>offset</key><string>{2,-3}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{64,90}</string>
    </dict>
    <key>old.png</key><dict>
      <key>x</key><integer>70</integer><key>y</key><integer>0</integer>
      <key>width</key><integer>20</integer><key>height</key><integer>10</integer>
      <key>offsetX</key><real>0</real><key>offsetY</key><real>0</real>
      <key>originalWidth</key><integer>-24</integer><key>originalHeight</key><integer>12</integer>
    </dict>
    <key>new.png</key><dict>
      <key>textureRect</key><string>{{100,0},{30,30}}</string>
      <key>spriteOffset</key><string>{0,0}</string>
      <key>spriteSourceSize</key><string>{30,30}</string>
      <key>textureRotated</key><false/>
      <key>aliases</key><array><string>new_alias.png</string></array>
    </dict>
    <key>broken.png</key><dict><key>frame</key><string>{{1,2},{x,4}}</string></dict>
  </dict>
  <key>metadata</key><dict><key>textureFileName</key><string>heroes.png</string></dict>
</dict></plist>)";

// A second sheet with a frame name of its own, used to show that giving back one sheet leaves the
// frames of another in place. It also has no metadata and gives nothing but the rectangle for its
// frame.
const char* kOtherSheet = R"(<plist><dict><key>frames</key><dict>
  <key>other.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>
</dict></dict></plist>)";

// Sprites made here belong to the autorelease pool, which drains in stepFrames(). A test that
// needs one after that holds it in a RefPtr or adds it to the scene.
class SheetTest : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The caches as a fresh process has them: these tests count and reload what they hold.
        frames()->removeSpriteFrames();
        engine::TextureCache::shared()->removeAllTextures();
        writable->write("TP/heroes.plist", kSheet);
        writable->write("TP/heroes.png", pngBytes(256, 128));
        writable->write("TP/other.plist", kOtherSheet);
        writable->write("icon.png", pngBytes(48, 30));
        // With the folder as a search path, the tests can use short names such as "icon.png" and
        // "TP/heroes.plist".
        engine::FileUtils::shared()->addSearchPath(writable->path(), true);
    }
    engine::SpriteFrameCache* frames() { return engine::SpriteFrameCache::shared(); }
    // Writes to the same table that PictureSizes::shared() gives: a size set here can be removed
    // there.
    kt::test::ScopedPictureSizes sizes;
};

TEST(PngHeader, SizeComesFromTheHeaderChunk) {
    unsigned w = 0, h = 0;
    ASSERT_TRUE(engine::Texture2D::readPngSize(pngBytes(640, 1136), w, h));
    EXPECT_EQ(w, 640u);
    EXPECT_EQ(h, 1136u);
    std::string bad = pngBytes(10, 10);
    // Byte 1 is the "P" of the signature.
    bad[1] = 'Q';
    EXPECT_FALSE(engine::Texture2D::readPngSize(bad, w, h));
    // Twenty bytes end right after the width, so the height is missing.
    EXPECT_FALSE(engine::Texture2D::readPngSize(pngBytes(10, 10).substr(0, 20), w, h));
    // A width of zero is refused even though the header is well formed.
    EXPECT_FALSE(engine::Texture2D::readPngSize(pngBytes(0, 10), w, h));
    std::string notHeader = pngBytes(10, 10);
    // Offset 12 is the chunk type. The size is taken only when the first chunk is the header, even
    // if the bytes after it look like one.
    notHeader.replace(12, 4, "IDAT");
    EXPECT_FALSE(engine::Texture2D::readPngSize(notHeader, w, h));
}

TEST_F(SheetTest, ImageSizesInPointsFollowTheContentScale) {
    engine::Sprite* s = engine::Sprite::create("icon.png");
    EXPECT_EQ(s->getContentSize(), Size(48, 30));
    EXPECT_FALSE(s->isMissing());
    // The first sprite left its texture in the cache under this name, and addImage() would hand
    // that one back instead of making one at the new scale.
    engine::TextureCache::shared()->removeAllTextures();
    engine::Director::shared()->setContentScaleFactor(2);
    engine::Texture2D* t = engine::TextureCache::shared()->addImage("icon.png");
    EXPECT_EQ(t->getPixelsWide(), 48u);
    // The pixels stay 48 by 30; the size in points is divided by the scale of 2, giving 24 by 15.
    EXPECT_EQ(t->getContentSize(), Size(24, 15));
    engine::Director::shared()->setContentScaleFactor(1);
}

TEST_F(SheetTest, ReadsEveryFrameFormAndSkipsBrokenEntries) {
    engine::LogCapture log;
    // The load still succeeds with one unreadable entry in the sheet; that entry alone is left out
    // and named in the log.
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("TP/heroes.plist"));
    engine::SpriteFrame* hero = frames()->findSpriteFrame("hero.png");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getRect(), Rect(2, 4, 60, 80));
    EXPECT_TRUE(hero->isRotated());
    EXPECT_EQ(hero->getOffset(), Vec2(2, -3));
    EXPECT_EQ(hero->getOriginalSize(), Size(64, 90));
    EXPECT_EQ(hero->getTexture()->getContentSize(), Size(256, 128));  // "heroes.png" next to the sheet
    // The sheet gives this original width as -24: the sign is dropped.
    EXPECT_EQ(frames()->findSpriteFrame("old.png")->getOriginalSize(), Size(24, 12));
    EXPECT_EQ(frames()->findSpriteFrame("new.png")->getRect(), Rect(100, 0, 30, 30));
    // An alias is a second name for the same frame object, not a copy of it.
    EXPECT_EQ(frames()->findSpriteFrame("new_alias.png"), frames()->findSpriteFrame("new.png"));
    // The "x" in its size is not a number, so no frame is made for it.
    EXPECT_EQ(frames()->findSpriteFrame("broken.png"), nullptr);
    EXPECT_TRUE(log.containsSubstring("broken.png"));

    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName("hero.png");
    EXPECT_EQ(s->getContentSize(), Size(64, 90));  // the untrimmed size
    EXPECT_TRUE(s->isTextureRectRotated());
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(SheetTest, SheetPixelsBecomePointsAtContentScaleTwo) {
    // Set before the sheet is loaded, so that the frames are made at this scale.
    engine::Director::shared()->setContentScaleFactor(2);
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("TP/heroes.plist"));
    // 64 by 90 pixels halve to 32 by 45 points, while the rectangle in pixels keeps the sheet's
    // own numbers.
    EXPECT_EQ(frames()->findSpriteFrame("hero.png")->getOriginalSize(), Size(32, 45));
    EXPECT_EQ(frames()->findSpriteFrame("hero.png")->getRectInPixels(), Rect(2, 4, 60, 80));
    engine::Director::shared()->setContentScaleFactor(1);
}

// useSheet() and unuseSheet() return the number of users left after the call. The frames, aliases
// included, go when that reaches 0, and it does not fall below 0.
TEST_F(SheetTest, TwoUsersKeepTheFramesUntilTheLastGivesThemBack) {
    EXPECT_EQ(frames()->useSheet("TP/heroes.plist"), 1);
    EXPECT_EQ(frames()->useSheet("TP/heroes.plist"), 2);
    frames()->useSheet("TP/other.plist");
    EXPECT_EQ(frames()->unuseSheet("TP/heroes.plist"), 1);
    EXPECT_TRUE(frames()->hasSpriteFrame("hero.png"));
    EXPECT_EQ(frames()->unuseSheet("TP/heroes.plist"), 0);
    EXPECT_FALSE(frames()->hasSpriteFrame("hero.png"));
    EXPECT_FALSE(frames()->hasSpriteFrame("new_alias.png"));
    EXPECT_FALSE(frames()->isSheetLoaded("TP/heroes.plist"));
    EXPECT_TRUE(frames()->hasSpriteFrame("other.png"));     // another sheet's frames stay
    EXPECT_EQ(frames()->unuseSheet("TP/heroes.plist"), 0);  // one give-back too many does nothing
}

TEST_F(SheetTest, ASpriteKeepsItsFrameAliveAfterTheSheetIsGone) {
    frames()->useSheet("TP/heroes.plist");
    // Held, because the sprite has to survive the drain below.
    engine::RefPtr<engine::Sprite> s(engine::Sprite::createWithSpriteFrameName("hero.png"));
    engine::SpriteFrame* frame = frames()->findSpriteFrame("hero.png");
    frames()->unuseSheet("TP/heroes.plist");
    stepFrames(1);  // the pool drains
    EXPECT_EQ(s->displayFrame(), frame);
    EXPECT_EQ(frame->getName(), "hero.png");
    EXPECT_EQ(frame->getOriginalSize(), Size(64, 90));
    // The cache and the pool have let go by now, so the sprite holds the last reference. That is
    // also what keeps the plain pointer above usable.
    EXPECT_TRUE(frame->isSingleReference());
}

// A missing picture still gives a usable sprite, 32 by 32 and marked as missing. Frames and image
// files have separate log messages, and the second request for the same frame name adds none.
TEST_F(SheetTest, MissingPicturesArePlaceholdersLoggedOncePerName) {
    engine::LogCapture log;
    engine::Sprite* a = engine::Sprite::createWithSpriteFrameName("nowhere.png");
    engine::Sprite* b = engine::Sprite::createWithSpriteFrameName("nowhere.png");
    engine::Sprite* c = engine::Sprite::create("nofile.png");
    for (engine::Sprite* s : {a, b, c}) {
        EXPECT_TRUE(s->isMissing());
        EXPECT_EQ(s->getContentSize(), Size(32, 32));
    }
    EXPECT_EQ(log.count("missing sprite frame: nowhere.png"), 1u);
    EXPECT_EQ(log.count("missing image: nofile.png"), 1u);
    EXPECT_NE(a->describe().find("frame=nowhere.png missing"), std::string::npos);
    EXPECT_NE(c->describe().find("file=nofile.png missing"), std::string::npos);
    EXPECT_FALSE(frames()->hasSpriteFrame("nowhere.png"));  // a later sheet still provides it
}

TEST_F(SheetTest, AMissingNameKeepsOnePlaceholderUntilSomethingProvidesIt) {
    engine::LogCapture log;
    engine::Sprite* a = engine::Sprite::createWithName("hero.png");
    engine::Sprite* b = engine::Sprite::createWithName("hero.png");
    // The name is already known as missing, but asking for it as a frame is another kind of
    // request, with its own single log line.
    engine::Sprite* c = engine::Sprite::createWithSpriteFrameName("hero.png");
    // Both sprites show the same placeholder frame, not one each.
    EXPECT_EQ(a->displayFrame(), b->displayFrame());
    EXPECT_TRUE(c->isMissing());
    EXPECT_EQ(log.count("missing picture: hero.png"), 1u);
    EXPECT_EQ(log.count("missing sprite frame: hero.png"), 1u);
    // Forgotten missing names are reported again on the next use.
    engine::PictureSizes::shared()->forgetMissing();
    engine::Sprite::createWithName("hero.png");
    EXPECT_EQ(log.count("missing picture: hero.png"), 2u);
    EXPECT_EQ(engine::PictureSizes::shared()->missingNames().count("hero.png"), 1u);
    // A sheet loaded later provides the real frame; the earlier sprites keep theirs.
    frames()->addSpriteFramesWithFile("TP/heroes.plist");
    // The remembered miss must not hide the sheet: a new request finds the real frame, with its
    // untrimmed size of 64 by 90.
    engine::Sprite* real = engine::Sprite::createWithName("hero.png");
    EXPECT_FALSE(real->isMissing());
    EXPECT_EQ(real->getContentSize(), Size(64, 90));
    EXPECT_TRUE(a->isMissing());
    EXPECT_EQ(a->getContentSize(), Size(32, 32));
}

// A frame name given as part of a longer text is that part alone, whichever way the name is
// provided: a sheet, the size table or nothing.
TEST_F(SheetTest, AFrameNameIsExactlyTheTextGiven) {
    frames()->addSpriteFramesWithFile("TP/heroes.plist");
    sizes.set("sized.png", Size(70, 80));
    // Starts after the sheet is loaded, so the line about "broken.png" does not count towards the
    // single line expected at the end.
    engine::LogCapture log;
    // "hero.png" is at 0 to 7, "sized.png" at 8 to 16 and "lost.png" at 17 to 24, with no
    // terminator between them. A lookup that ran past the end of its view would ask for a longer
    // name and miss.
    const std::string text = "hero.pngsized.pnglost.png.tail";
    const std::string_view whole(text);
    struct Case {
        std::string_view name;
        Size size;
        bool missing;
    };
    for (const Case& c : {Case{whole.substr(0, 8), Size(64, 90), false}, Case{whole.substr(8, 9), Size(70, 80), false},
                          Case{whole.substr(17, 8), Size(32, 32), true}}) {
        // The same name as a string of its own, so that both ways of passing it can be compared.
        const std::string name(c.name);
        SCOPED_TRACE(name);
        engine::Sprite* byView = engine::Sprite::createWithSpriteFrameName(c.name);
        engine::Sprite* byString = engine::Sprite::createWithSpriteFrameName(name);
        for (engine::Sprite* s : {byView, byString}) {
            EXPECT_EQ(s->getContentSize(), c.size);
            EXPECT_EQ(s->isMissing(), c.missing);
            EXPECT_NE(s->describe().find("=" + name + (c.missing ? " missing" : "")), std::string::npos)
                << s->describe();
        }
        if (c.missing) EXPECT_EQ(byView->displayFrame(), byString->displayFrame()) << "one placeholder a name";
    }
    EXPECT_EQ(log.count("missing sprite frame: lost.png"), 1u);
    // Eight characters of "lost.png" asked for twice give one line; the names from the sheet and
    // the size table give none.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_FALSE(frames()->hasSpriteFrame("lost.png"));
}

// A name once missing is asked for again on every redraw; a size given or taken away in
// between is seen on the very next ask, whether the name is asked for as a frame or as an
// image file.
TEST_F(SheetTest, ASizeGivenOrTakenAfterAMissIsSeenOnTheNextAsk) {
    struct Way {
        const char* what;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        engine::Sprite* (*make)(const std::string&);
        const char* logLine;
    };
    const Way ways[] = {
        {"frame", [](const std::string& n) { return engine::Sprite::createWithSpriteFrameName(n); },
         "missing sprite frame: later.png"},
        {"image", [](const std::string& n) { return engine::Sprite::create(n); }, "missing image: later.png"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        // The first round leaves "other.png" in the table, so each round starts by emptying it.
        engine::PictureSizes::shared()->clear();
        engine::LogCapture log;
        // Makes a new sprite at each call. Measuring an old one would show only the picture it was
        // made with, not what a lookup finds now.
        auto sizeNow = [&] {
            engine::Sprite* s = way.make("later.png");
            return std::make_pair(s->getContentSize(), s->isMissing());
        };
        EXPECT_EQ(sizeNow(), std::make_pair(Size(32, 32), true));
        // The second miss may be answered from what was remembered about the first, and must look
        // the same.
        EXPECT_EQ(sizeNow(), std::make_pair(Size(32, 32), true));
        engine::RefPtr<engine::Sprite> early(way.make("later.png"));
        sizes.set("later.png", Size(40, 50));
        EXPECT_EQ(sizeNow(), std::make_pair(Size(40, 50), false));
        sizes.set("later.png", Size(60, 20));  // a size changed again is seen again
        EXPECT_EQ(sizeNow(), std::make_pair(Size(60, 20), false));
        engine::PictureSizes::shared()->remove("later.png");
        EXPECT_EQ(sizeNow(), std::make_pair(Size(32, 32), true));
        sizes.set("other.png", Size(1, 1));  // another name's entry changes nothing for this one
        EXPECT_EQ(sizeNow(), std::make_pair(Size(32, 32), true));
        // A sprite made before keeps the picture it was made with.
        EXPECT_EQ(early->getContentSize(), Size(32, 32));
        EXPECT_TRUE(early->isMissing());
        // Five requests missed in this round, some of them after a size had come and gone, and
        // still only the first was logged.
        EXPECT_EQ(log.count(way.logLine), 1u);
    }
}

// A run asks for a thousand or so missing pictures: their placeholders share one blank
// texture, so each name keeps one frame alive and no texture of its own.
TEST_F(SheetTest, PlaceholdersShareOneBlankTexturePerContentScale) {
    engine::LogCapture log;
    // Made before counting, so that the shared blank texture and this first frame are already part
    // of the starting number. The sprite is held to keep the texture at hand for comparing.
    engine::RefPtr<engine::Sprite> first(engine::Sprite::createWithName("gone_0.png"));
    // Removes objects waiting in the pool, which would otherwise be counted as live and vanish
    // later.
    engine::AutoreleasePool::drain();
    const size_t live = engine::Object::liveCount();
    std::vector<engine::Texture2D*> textures;
    for (int i = 1; i <= 20; ++i) {
        engine::Sprite* s = engine::Sprite::createWithName("gone_" + std::to_string(i) + ".png");
        textures.push_back(s->displayFrame()->getTexture());
    }
    engine::AutoreleasePool::drain();
    // The twenty sprites went with the pool. Their placeholder frames are kept by name, so exactly
    // 20 objects remain; a texture for each name would make it 40.
    EXPECT_EQ(engine::Object::liveCount(), live + 20) << "one frame per name, nothing else";
    for (engine::Texture2D* t : textures) EXPECT_EQ(t, first->displayFrame()->getTexture());
    // The blank is in pixels: another content scale makes one of its own size.
    engine::Director* director = engine::Director::shared();
    // Read and put back, so the test does not depend on the scale being 1.
    const float scale = director->getContentScaleFactor();
    director->setContentScaleFactor(scale * 2);
    engine::Texture2D* sharp = engine::Sprite::createWithName("gone_sharp.png")->displayFrame()->getTexture();
    director->setContentScaleFactor(scale);
    EXPECT_NE(sharp, first->displayFrame()->getTexture());
    // The placeholder's size is fixed in points, so doubling the scale doubles the pixels of its
    // blank.
    EXPECT_EQ(sharp->getPixelsWide(), 2 * first->displayFrame()->getTexture()->getPixelsWide());
}

// A size in the table is enough for both a frame and an image file: the sprite has that size, is
// not marked as missing and logs nothing, though no such picture exists.
TEST_F(SheetTest, SizeTableGivesSizesForNamesWithoutFiles) {
    engine::LogCapture log;
    sizes.set("squadHeadBg_0.png", Size(70, 80));
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("squadHeadBg_0.png");
    engine::Sprite* file = engine::Sprite::create("squadHeadBg_0.png");
    EXPECT_EQ(frame->getContentSize(), Size(70, 80));
    EXPECT_EQ(file->getContentSize(), Size(70, 80));
    EXPECT_FALSE(frame->isMissing());
    EXPECT_FALSE(file->isMissing());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SheetTest, SizeTableFixtureFile) {
    writable->write("sizes.json", R"({"a.png": [10, 20], "bad.png": "x", "neg.png": [-1, 2]})");
    // Entries that are not a pair of sizes, or have a negative side, are left out one by one
    // without failing the load. Only the absent file below makes it return false.
    ASSERT_TRUE(engine::PictureSizes::shared()->loadFile("sizes.json"));
    EXPECT_EQ(engine::Sprite::createWithName("a.png")->getContentSize(), Size(10, 20));
    EXPECT_FALSE(engine::PictureSizes::shared()->find("bad.png"));
    EXPECT_FALSE(engine::PictureSizes::shared()->find("neg.png"));
    EXPECT_FALSE(engine::PictureSizes::shared()->loadFile("absent.json"));
}

TEST_F(SheetTest, SizesPastWhatAPictureCanBeAreDroppedOrCapped) {
    writable->write("sizes.json", R"({"huge.png": [1e30, 2], "beyond.png": [1e300, 1]})");
    ASSERT_TRUE(engine::PictureSizes::shared()->loadFile("sizes.json"));
    // A float ends near 3.4e38, so 1e300 is dropped, while the 1e30 of "huge.png" still fits and
    // is kept.
    EXPECT_FALSE(engine::PictureSizes::shared()->find("beyond.png")) << "no float holds it";
    engine::Texture2D* huge = engine::TextureCache::shared()->addImage("huge.png");
    EXPECT_EQ(huge->getContentSize(), Size(1e30f, 2));
    // The size in points stays 1e30; only the pixel size is capped. As a float this literal rounds
    // to 2147483648, and the comparison is made on that value.
    EXPECT_EQ(huge->getContentSizeInPixels().width, 2147483647.f) << "the largest side a PNG may have";
}

TEST_F(SheetTest, APictureWrittenAfterAMissIsReadFromItsFile) {
    auto* cache = engine::TextureCache::shared();
    engine::RefPtr<engine::Texture2D> before(
        cache->addImage("late.png"));  // held, so a new one cannot reuse its address
    EXPECT_TRUE(before->isMissing());
    // The placeholder handed out above does not count as having the picture.
    EXPECT_FALSE(cache->canProvide("late.png"));
    ASSERT_TRUE(engine::FileUtils::writeFileAtomic(writable->file("late.png"), pngBytes(20, 10)));
    // True as soon as the file exists, with no call to clear or reload the cache in between.
    EXPECT_TRUE(cache->canProvide("late.png"));
    engine::Texture2D* after = cache->addImage("late.png");
    // The real picture is a new texture, so holders of the placeholder keep what they had.
    EXPECT_NE(after, before.get());
    EXPECT_FALSE(after->isMissing());
    EXPECT_EQ(after->getContentSize(), Size(20, 10));
    EXPECT_EQ(cache->textureForKey("late.png"), after);
    // Looked up again by name: the same texture, found without a second entry.
    const size_t count = cache->textureCount();
    EXPECT_EQ(cache->addImage("late.png"), after);
    EXPECT_EQ(cache->textureCount(), count);
}

TEST_F(SheetTest, SpriteByNameTriesTheFrameCacheFirstThenTheFile) {
    // A file with the same name as a frame in the sheet. The sizes, 5 by 5 against 64 by 90, tell
    // which of the two was used.
    writable->write("hero.png", pngBytes(5, 5));
    frames()->addSpriteFramesWithFile("TP/heroes.plist");
    engine::Sprite* fromFrame = engine::Sprite::createWithName("hero.png");
    EXPECT_EQ(fromFrame->getContentSize(), Size(64, 90));
    EXPECT_TRUE(fromFrame->isFromFrame());
    engine::Sprite* fromFile = engine::Sprite::createWithName("icon.png");
    EXPECT_EQ(fromFile->getContentSize(), Size(48, 30));
    EXPECT_FALSE(fromFile->isFromFrame());
    engine::LogCapture log;
    EXPECT_TRUE(engine::Sprite::createWithName("neither.png")->isMissing());
    EXPECT_EQ(log.count("missing picture: neither.png"), 1u);
}

TEST_F(SheetTest, ASizeFoundWithoutASpriteIsTheSizeTheSpriteWouldHave) {
    writable->write("hero.png", pngBytes(5, 5));
    frames()->addSpriteFramesWithFile("TP/heroes.plist");
    sizes.set("table.png", Size(70, 80));
    // A sheet's frame (its untrimmed size), a file, a size-table entry and a missing name.
    for (const char* name : {"hero.png", "old.png", "icon.png", "table.png", "neither.png"}) {
        SCOPED_TRACE(name);
        // Each measuring call is compared with the maker that looks in the same places. The routes
        // differ for one name: "hero.png" is 64 by 90 as a name or a frame, but 5 by 5 as an image
        // file.
        EXPECT_EQ(engine::Sprite::sizeOfName(name), engine::Sprite::createWithName(name)->getContentSize());
        EXPECT_EQ(engine::Sprite::sizeOfFrame(name), engine::Sprite::createWithSpriteFrameName(name)->getContentSize());
        EXPECT_EQ(engine::Sprite::sizeOfImage(name), engine::Sprite::create(name)->getContentSize());
    }
    // Measuring a missing picture reports it as making it would, once a name and kind.
    engine::PictureSizes::shared()->forgetMissing();
    // Starts after the missing names are forgotten, so that measuring alone has to produce the log
    // lines.
    engine::LogCapture log;
    EXPECT_EQ(engine::Sprite::sizeOfFrame("gone.png"), Size(32, 32));
    EXPECT_EQ(engine::Sprite::sizeOfName("gone.png"), Size(32, 32));
    engine::Sprite::sizeOfName("gone.png");
    EXPECT_EQ(log.count("missing sprite frame: gone.png"), 1u);
    EXPECT_EQ(log.count("missing picture: gone.png"), 1u);
    EXPECT_EQ(engine::PictureSizes::shared()->missingNames().count("gone.png"), 1u);
}

TEST_F(SheetTest, ChangingTheDisplayedFrameAndTheTextureRect) {
    frames()->addSpriteFramesWithFile("TP/heroes.plist");
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName("old.png");
    s->setDisplayFrame(frames()->spriteFrameByName("new.png"));
    // The sprite takes the size of the new frame, replacing the 24 by 12 of "old.png".
    EXPECT_EQ(s->getContentSize(), Size(30, 30));
    EXPECT_NE(s->describe().find("frame=new.png"), std::string::npos);
    // One row of a frame holding six caption rows.
    const Rect r = frames()->findSpriteFrame("new.png")->getRect();
    // The frame lies at (100, 0) and is 30 high, so each of six rows is 5 high and this is the
    // second one. The rectangle is in sheet coordinates, hence the frame's own origin is added.
    s->setTextureRect(Rect(r.origin.x, r.origin.y + 5, r.size.width, 5));
    // The size follows the rectangle, no longer the frame.
    EXPECT_EQ(s->getContentSize(), Size(30, 5));
    EXPECT_EQ(s->getTextureRect().origin.y, 5);
    // An empty sprite can have a size without any texture; without a size given it is 0 by 0.
    engine::Sprite* empty = engine::Sprite::createEmpty(Size(120, 44));
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_EQ(empty->getContentSize(), Size(120, 44));
    EXPECT_EQ(engine::Sprite::create()->getContentSize(), Size(0, 0));
}

TEST_F(SheetTest, FlipFilteringAndBlendFlags) {
    engine::Sprite* s = engine::Sprite::create("icon.png");
    // Actions advance with the frames of the running scene, so the sprite has to be in it.
    scene()->addChild(s);
    s->runAction(engine::Sequence::create({engine::FlipX::create(true), engine::FlipY::create(true)}));
    stepFrames(2);
    EXPECT_TRUE(s->isFlipX());
    EXPECT_TRUE(s->isFlipY());
    // This changes the texture, not the sprite. The texture is the one cached for the file, so
    // other sprites showing it are affected too.
    s->setAliasTexParameters();
    EXPECT_FALSE(s->getTexture()->isAntiAliased());
    engine::TexParams p;
    p.wrapS = p.wrapT = engine::TextureWrap::Repeat;
    s->getTexture()->setTexParameters(p);
    EXPECT_EQ(s->getTexture()->getTexParameters().wrapS, engine::TextureWrap::Repeat);
    s->setBlendFunc(engine::BlendFunc::additive());
    EXPECT_EQ(s->getBlendFunc(), engine::BlendFunc::additive());
    EXPECT_NE(s->describe().find("flipX flipY"), std::string::npos);
}

TEST_F(SheetTest, UnusedTexturesAreDroppedAndReloadReadsFilesAgain) {
    auto* cache = engine::TextureCache::shared();
    engine::RefPtr<engine::Sprite> kept(engine::Sprite::create("icon.png"));
    // Nobody holds this sprite, so the next step frees it, but its texture stays in the cache
    // until unused ones are removed.
    engine::Sprite::create("TP/heroes.png");
    stepFrames(1);
    EXPECT_EQ(cache->textureCount(), 2u);
    cache->removeUnusedTextures();
    // The texture of "icon.png" survives because the held sprite still uses it.
    EXPECT_EQ(cache->textureCount(), 1u);
    writable->write("icon.png", pngBytes(96, 60));
    cache->reloadAllTextures();
    // Reloading works in place: the sprite keeps the same texture object, which now has the size
    // of the rewritten file.
    EXPECT_EQ(kept->getTexture()->getReloadCount(), 1u);
    EXPECT_EQ(kept->getTexture()->getContentSize(), Size(96, 60));
}

TEST_F(SheetTest, AnimateShowsFramesByTheirDelaysAndCanRestore) {
    frames()->addSpriteFramesWithFile("TP/heroes.plist");
    engine::Animation* anim = engine::Animation::create();
    anim->addSpriteFrameWithName("old.png");
    // The second argument is the number of delay units this frame lasts. With one unit for the
    // first frame that makes three, and 0.1 s each gives the 0.3 s checked below.
    anim->addSpriteFrameWithName("new.png", 2);
    anim->setDelayPerUnit(0.1f);
    // Without this the last frame would stay on the sprite when the action ends.
    anim->setRestoreOriginalFrame(true);
    EXPECT_FLOAT_EQ(anim->getDuration(), 0.3f);
    engine::AnimationCache::shared()->addAnimation(anim, "ANM");
    ASSERT_EQ(engine::AnimationCache::shared()->animationByName("ANM"), anim);

    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName("hero.png");
    scene()->addChild(s);
    s->runAction(engine::Animate::create(engine::AnimationCache::shared()->animationByName("ANM")));
    stepFrames(1, 0.05f);  // 0.05 s of 0.3: the first frame (one unit of three)
    EXPECT_EQ(s->getPictureName(), "old.png");
    stepFrames(2, 0.05f);  // 0.15 s: the second frame (two units)
    EXPECT_EQ(s->getPictureName(), "new.png");
    // These steps bring the total to 6 times 0.05 s, the full 0.3 s.
    stepFrames(3, 0.05f);
    EXPECT_EQ(s->getPictureName(), "hero.png");  // finished: the original frame is back
    // The fixture does not empty the animation cache, so the test removes its own entry.
    engine::AnimationCache::shared()->removeAnimationByName("ANM");
    EXPECT_EQ(engine::AnimationCache::shared()->animationByName("ANM"), nullptr);
}

TEST_F(SheetTest, AnimateRepeatedForEverKeepsCycling) {
    // No sheet has these names. Placeholder frames will do, since only the picture's name is
    // looked at.
    std::vector<engine::SpriteFrame*> list = {frames()->spriteFrameByName("a1.png"),
                                              frames()->spriteFrameByName("a2.png")};
    engine::Sprite* s = engine::Sprite::create();
    scene()->addChild(s);
    s->runAction(
        engine::RepeatForever::create(engine::Animate::create(engine::Animation::createWithSpriteFrames(list, 0.25f))));
    std::vector<std::string> seen;
    // Entry i is taken after (i + 1) times 0.1 s. A round lasts 0.5 s with a change at 0.25 s, so
    // entry 5, at 0.6 s, is 0.1 s into the second round and shows the first frame again.
    for (int i = 0; i < 10; ++i) {
        stepFrames(1, 0.1f);
        seen.push_back(s->getPictureName());
    }
    // Seen at 0.1 s, 0.3 s, 0.6 s (second round) and 0.8 s; round ends are left out.
    EXPECT_EQ(seen[0], "a1.png");
    EXPECT_EQ(seen[2], "a2.png");
    EXPECT_EQ(seen[5], "a1.png");
    EXPECT_EQ(seen[7], "a2.png");
}

TEST_F(SheetTest, NineSliceAndProgressTimerKeepTheirSettings) {
    sizes.set("lj_shurukuang.png", Size(60, 30));
    engine::NineSliceSprite* box = engine::NineSliceSprite::createWithSpriteFrameName("lj_shurukuang.png");
    EXPECT_EQ(box->getOriginalSize(), Size(60, 30));
    EXPECT_EQ(box->getContentSize(), Size(60, 30));
    // Stretching changes the content size only; the original size stays the base for the insets.
    box->setPreferredSize(Size(288, 70));
    EXPECT_EQ(box->getContentSize(), Size(288, 70));
    // With no insets set, the middle third of the original 60 by 30 picture is used: 20 by 10,
    // starting at (20, 10).
    EXPECT_EQ(box->effectiveCapInsets(), Rect(20, 10, 20, 10));
    box->setCapInsets(Rect(5, 5, 50, 20));
    EXPECT_EQ(box->getCapInsets(), Rect(5, 5, 50, 20));
    EXPECT_NE(box->describe().find("frame=lj_shurukuang.png"), std::string::npos);

    sizes.set("bar.png", Size(200, 20));
    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName("bar.png"));
    bar->setType(engine::ProgressTimerType::Bar);
    // Midpoint x 0 with a change rate of 1 across and 0 upwards makes the bar grow from its left
    // edge at full height. At 25 percent of 200 that shows a strip 50 wide and 20 high.
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(25);
    EXPECT_EQ(bar->getContentSize(), Size(200, 20));
    EXPECT_EQ(bar->visibleBarRect(), Rect(0, 0, 50, 20));
    // Percentages above 100 are cut to 100.
    bar->setPercentage(150);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    scene()->addChild(bar);
    bar->runAction(engine::ProgressFromTo::create(1.f, 0, 60));
    // Two steps of 0.25 s are half of the 1 s action, so the value is halfway from 0 to 60.
    stepSeconds(0.5, 0.25f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 30);
}

}  // namespace
