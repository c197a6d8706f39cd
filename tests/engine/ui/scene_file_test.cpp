/*
 * Reads scene files into node trees and checks the nodes, their properties and the calls made to
 * the owner on the way. The owner plays three parts for the reader: it takes members by name,
 * resolves selectors and hears of loaded nodes, and it logs the first and last of these in one
 * list so their order can be tested. A test usually reads the panel file through the fixture and
 * then looks at the tree, the owner's pointers and what the reader kept. Small JSON texts given in
 * the tests cover custom node types, replaced files and trees that are too deep.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/NineSliceSprite.h"
#include "engine/SceneFileReader.h"
#include "engine/Sprite.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PictureSizeTable.h"
#include "tests/support/TouchHelpers.h"

namespace {

using engine::Node;
using engine::Size;
using engine::Vec2;

// An owner as screens are: it binds members by name, resolves its handlers and hears of
// every loaded node.
class Owner : public engine::Object,
              public engine::SceneMemberAssigner,
              public engine::SceneSelectorResolver,
              public engine::SceneNodeLoadedListener {
public:
    // The result says whether the name was taken; names answered with false turn up in the
    // reader's unassignedMembers. A known name with a node of another type still counts as taken,
    // and the cast leaves the pointer null.
    bool onAssignCCBMemberVariable(engine::Object* target, const char* name, Node* node) override {
        events.push_back(std::string("member ") + name);
        const std::string n = name;
        if (n == "bg") bg = dynamic_cast<engine::Sprite*>(node);
        else if (n == "name_label") nameLabel = dynamic_cast<engine::LabelTTF*>(node);
        else if (n == "okItem") okItem = dynamic_cast<engine::MenuItem*>(node);
        else if (n == "name_label_wrong") {
            // A member of the wrong type is the owner's to report.
            wrongLabel = dynamic_cast<engine::LabelTTF*>(node);
            // Writes to the log and carries on, so the rest of the file is still read and the
            // message can be checked afterwards.
            engine::logAssert(wrongLabel != nullptr, "name_label_wrong is not a label");
        } else if (n == "placeholder") placeholder = node;
        else return false;
        return true;
    }
    // Null for an unknown name is a valid answer: the item is still built, but without a target.
    engine::SelMenuHandler resolveMenuItemSelector(engine::Object*, const char* name) override {
        if (std::string(name) == "onOk") return engine::selector(&Owner::onOk);
        return nullptr;
    }
    engine::SelCallFuncN resolveCallFuncSelector(engine::Object*, const char* name) override {
        if (std::string(name) == "onShown") return engine::selector(&Owner::onShown);
        return nullptr;
    }
    void onNodeLoaded(Node* node, engine::SceneFileReader*) override {
        // Nodes without a name are listed by tag, so the list holds entries such as "loaded 100"
        // next to "loaded panel". An untagged node appears as "loaded -1".
        events.push_back("loaded " + (node->getName().empty() ? std::to_string(node->getTag()) : node->getName()));
    }
    void onOk(engine::Object*) { ++okPressed; }
    void onShown(Node*) {}

    // Assignments and loaded calls share this list, which makes their relative order visible.
    std::vector<std::string> events;
    // These pointers own nothing. They point into the tree read last, and a further read
    // overwrites them.
    engine::Sprite* bg = nullptr;
    engine::LabelTTF* nameLabel = nullptr;
    engine::LabelTTF* wrongLabel = nullptr;
    engine::MenuItem* okItem = nullptr;
    Node* placeholder = nullptr;
    int okPressed = 0;
};

class SceneFileTest : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Comes before any read, because root layers and positions in percent are worked out from
        // this size.
        engine::Director::shared()->getOpenGLView()->setDesignResolutionSize(320, 480,
                                                                             engine::ResolutionPolicy::ShowAll);
        // Held by the fixture and not autoreleased, so TearDown has to release it.
        owner = new Owner();
        // Gives the pictures known sizes, so the content sizes of sprites and items can be checked
        // with exact numbers.
        sizes.set("panel_bg.png", Size(300, 400));
        sizes.set("btn_ok.png", Size(100, 40));
        sizes.set("btn_ok_sel.png", Size(100, 40));
        sizes.set("vip_keshensuodi_1.png", Size(60, 30));
        sizes.set("sub_icon.png", Size(16, 16));
    }
    void TearDown() override {
        owner->release();
        EngineTest::TearDown();
    }
    Node* read(const std::string& path) {
        // A new reader for each call, so unassigned members and selector bindings belong to the
        // last file read. The owner is passed for all three parts here and once more as the owner
        // of the tree.
        reader = engine::SceneFileReader::create(owner, owner, owner);
        return reader->readNodeGraphFromFile(path, owner);
    }
    kt::test::ScopedPictureSizes sizes;
    Owner* owner = nullptr;
    engine::SceneFileReader* reader = nullptr;
};

TEST_F(SceneFileTest, MembersAreAssignedByNameWithTheirTypes) {
    // Has to exist before the read, since the messages checked below are written while the tree is
    // built.
    engine::LogCapture log;
    Node* root = read("ccb/engine_panel.ccbi");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(dynamic_cast<engine::Layer*>(root), nullptr);
    ASSERT_NE(owner->bg, nullptr);
    EXPECT_EQ(owner->bg->getPictureName(), "panel_bg.png");
    EXPECT_EQ(owner->bg->getContentSize(), Size(300, 400));
    ASSERT_NE(owner->nameLabel, nullptr);
    EXPECT_EQ(owner->nameLabel->getString(), "名字");
    EXPECT_EQ(owner->nameLabel->getColor(), engine::Color3B(47, 17, 3));
    EXPECT_EQ(owner->nameLabel->getPosition(), Vec2(20, 400));
    EXPECT_EQ(owner->nameLabel->getAnchorPoint(), Vec2(0, 0.5f));
    ASSERT_NE(owner->okItem, nullptr);
    // The owner takes this one as a plain node, so identity with the node in the tree is what
    // shows the right one was assigned.
    EXPECT_EQ(owner->placeholder, root->getChildByTag(1000)->getChildByTag(999));
    // Not taken by the owner; and a sprite where a label belongs is reported by it.
    EXPECT_EQ(reader->unassignedMembers(), (std::vector<std::string>{"desc", "count", "box", "subIcon"}));
    // The name is absent from the unassigned list above although the pointer is null: the owner
    // took the name and found the wrong type.
    EXPECT_EQ(owner->wrongLabel, nullptr);
    EXPECT_TRUE(log.contains("Assert failed: name_label_wrong is not a label"));
}

TEST_F(SceneFileTest, TagsPositionsAndPropertiesAreKept) {
    engine::LogCapture log;
    Node* root = read("ccb/engine_panel.ccbi");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getContentSize(), Size(320, 480));  // a root layer takes the parent size
    auto* bg = dynamic_cast<engine::Sprite*>(root->getChildByTag(100));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getPosition(), Vec2(160, 240));  // percent of the parent size
    EXPECT_EQ(root->getChildByTag(200)->getChildByTag(201), owner->okItem);
    EXPECT_EQ(root->getChildByTag(200)->getPosition(), Vec2(0, 0));  // menus sit at the origin
    EXPECT_EQ(root->getChildByTagRecursively(100031), root->getChildByTag(1000));
    Node* unknown = root->getChildByTag(300);
    ASSERT_NE(unknown, nullptr);
    // An unknown type does not stop the read. A plain node takes its place and keeps the tag, so
    // it can still be found by it.
    EXPECT_STREQ(unknown->typeName(), "Node");
    EXPECT_TRUE(log.contains("scene file ccb/engine_panel.ccbi: unknown node type UnknownWidget, made a plain node"));
    auto* dim = dynamic_cast<engine::LayerColor*>(root->getChildByTag(400));
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getColor4B(), engine::Color4B(0, 0, 0, 155));
    EXPECT_EQ(dim->getContentSize(), Size(100, 50));
    auto* box = kt::test::findAll<engine::NineSliceSprite>(root).at(0);
    EXPECT_EQ(box->getContentSize(), Size(260, 70));
    EXPECT_EQ(box->getCapInsets(), engine::Rect(10, 10, 20, 20));
    auto* count = kt::test::findAll<engine::LabelBMFont>(root).at(0);
    EXPECT_FLOAT_EQ(count->getScale(), 0.6f);
    auto* desc = dynamic_cast<engine::LabelTTF*>(kt::test::findByText(root, "long text"));
    ASSERT_NE(desc, nullptr);
    // The label keeps the width of 200 set in the file and does not shrink to its text.
    EXPECT_EQ(desc->getContentSize().width, 200);
    // The sub-file's tree stands in the File node, with the File node's own properties.
    Node* sub = root->getChildByTag(500);
    ASSERT_NE(sub, nullptr);
    // Name and position belong to the File node, while the child tagged 501 comes from the other
    // file.
    EXPECT_EQ(sub->getName(), "sub");
    EXPECT_EQ(sub->getPosition(), Vec2(5, 6));
    EXPECT_NE(sub->getChildByTag(501), nullptr);
    // Wrongly typed values are skipped, the rest of the node is read.
    auto* wrong = kt::test::findByPicture(root, "dasuo.png");
    ASSERT_NE(wrong, nullptr);
    // The tag falls back to the default of -1, while visibility, rotation and scale of the same
    // node are still taken from the file.
    EXPECT_EQ(wrong->getTag(), -1);
    EXPECT_FALSE(wrong->isVisible());
    EXPECT_FLOAT_EQ(wrong->getRotation(), -90);
    EXPECT_FLOAT_EQ(wrong->getScaleY(), 0.85f);
}

TEST_F(SceneFileTest, SelectorsAreResolvedThroughTheOwner) {
    Node* root = read("ccb/engine_panel.ccbi");
    ASSERT_NE(root, nullptr);
    // The tap goes through the dispatchers, so the menu must be on stage before the item can be
    // pressed.
    scene()->addChild(root);
    kt::test::tapNode(owner->okItem);
    EXPECT_EQ(owner->okPressed, 1);
    auto* other = dynamic_cast<engine::MenuItem*>(root->getChildByTag(200)->getChildByTag(202));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->getTarget(), nullptr);  // the owner has no such handler
    // Selectors for call functions are not run during the read. The reader keeps name, node and
    // target for later use, and "onShown" is the one entry.
    ASSERT_EQ(reader->callFuncBindings().size(), 1u);
    EXPECT_EQ(reader->callFuncBindings()[0].name, "onShown");
    EXPECT_EQ(reader->callFuncBindings()[0].node, owner->placeholder);
    EXPECT_EQ(reader->callFuncBindings()[0].target, owner);
}

// A member is assigned as soon as its node is built, before that node is reported as loaded. The
// loaded call waits for the children, so an owner can rely on a whole subtree when it hears of a
// node.
TEST_F(SceneFileTest, MembersAsNodesAreBuiltAndNodeLoadedAfterChildren) {
    ASSERT_NE(read("ccb/engine_panel.ccbi"), nullptr);
    // Position of the first matching event. An event that never came fails here with its name, and
    // the index returned is then the length of the list.
    auto at = [&](const std::string& e) {
        auto it = std::find(owner->events.begin(), owner->events.end(), e);
        EXPECT_NE(it, owner->events.end()) << e;
        return it - owner->events.begin();
    };
    EXPECT_LT(at("member bg"), at("loaded 100"));
    EXPECT_LT(at("member okItem"), at("loaded 201"));
    EXPECT_LT(at("loaded 201"), at("loaded 200"));  // the menu after its items
    EXPECT_LT(at("member placeholder"), at("loaded 1000"));
    EXPECT_LT(at("loaded sub"), at("loaded panel"));
    EXPECT_EQ(owner->events.back(), "loaded panel");  // the root last
    // The root of the sub-file takes the place of the File node, so it has to be reported once and
    // not once for each file.
    EXPECT_EQ(std::count(owner->events.begin(), owner->events.end(), "loaded sub"), 1);
}

TEST_F(SceneFileTest, MissingOrUnreadableFilesGiveNull) {
    engine::LogCapture log;
    EXPECT_EQ(read("ccb/no_such_file.ccbi"), nullptr);
    EXPECT_TRUE(log.contains("scene file ccb/no_such_file.ccbi: cannot be read"));
    // This case differs from the one above in that the file is there and its content is what
    // fails.
    EXPECT_EQ(read("ccb/engine_broken.ccbi"), nullptr);
    // An array is well-formed JSON but describes no node, so it is refused like a broken file.
    EXPECT_EQ(reader->readNodeGraphFromText("[1, 2]", owner, Size(320, 480)), nullptr);
    // None of the three failures may have reached the owner, not even with a member or a loaded
    // call.
    EXPECT_TRUE(owner->events.empty());
}

TEST_F(SceneFileTest, RegisteredTypesAndTheRootAsMemberTarget) {
    // A custom node that takes members itself, so members aimed at the root can be told apart from
    // those meant for the owner.
    class Cell : public engine::Node, public engine::SceneMemberAssigner {
    public:
        bool onAssignCCBMemberVariable(engine::Object*, const char* name, Node* node) override {
            taken.push_back(name);
            return true;
        }
        const char* typeName() const override { return "Cell"; }
        std::vector<std::string> taken;
    };
    // The type name in the file picks this factory. Without it the text below would give a plain
    // node and the cast to Cell would fail.
    engine::SceneFileReader::registerNodeType("Cell", [] { return engine::createAutoreleased<Cell>(); });
    // "inner" asks for the root as its target and goes to the cell. "outer" names no target and
    // goes to the owner.
    const char* text = R"({"type": "Cell", "children": [
        {"type": "Node", "member": "inner", "memberTarget": "root"},
        {"type": "Node", "member": "outer"}]})";
    reader = engine::SceneFileReader::create(owner, owner, owner);
    auto* cell = dynamic_cast<Cell*>(reader->readNodeGraphFromText(text, owner, Size(100, 100)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->taken, (std::vector<std::string>{"inner"}));
    // Read in order: inner is loaded, outer is assigned to the owner, outer is loaded, and the
    // cell comes last. The assignment of inner is missing because the cell took it. The three
    // loaded entries look alike since none of these nodes has a name or a tag.
    EXPECT_EQ(owner->events, (std::vector<std::string>{"loaded -1", "member outer", "loaded -1", "loaded -1"}));
    // Registration is static and would outlast the test, so the name is given back here.
    engine::SceneFileReader::unregisterNodeType("Cell");
}

// A file read again is built as the first time, its members assigned anew; a file whose
// text changed under the same name (a download replaced it) gives the new tree.
TEST_F(SceneFileTest, AFileReadAgainOrChangedGivesItsTreeAsItStands) {
    Node* first = read("ccb/engine_panel.ccbi");
    ASSERT_NE(first, nullptr);
    // Cleared so that a pointer found after the second read can't be left over from the first.
    owner->bg = nullptr;
    owner->okItem = nullptr;
    Node* again = read("ccb/engine_panel.ccbi");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(owner->bg, nullptr);
    // The owner must now point into the second tree and not into the first.
    EXPECT_EQ(again->getChildByTag(200)->getChildByTag(201), owner->okItem);
    EXPECT_EQ(again->getChildren().size(), first->getChildren().size());

    const std::string one = R"({"type": "Node", "tag": 1, "children": [{"type": "Node", "tag": 11}]})";
    const std::string two = R"({"type": "Node", "tag": 2})";
    // All three reads use the same file name. A tree remembered by name alone would give tag 1 on
    // the second pass, and the return to the first text shows that the second has not stuck
    // either.
    for (const std::string* text : {&one, &two, &one}) {
        reader = engine::SceneFileReader::create();
        Node* root = reader->readNodeGraphFromText(*text, nullptr, Size(10, 10), "ccb/replaced.ccbi");
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->getTag(), text == &one ? 1 : 2);
        // Child 11 exists in the first text only, so it must vanish with the second and come back
        // with the third read.
        EXPECT_EQ(root->getChildByTag(11) != nullptr, text == &one);
    }
    reader = engine::SceneFileReader::create();
    // Broken text under a name read before gives null and not the last good tree.
    EXPECT_EQ(reader->readNodeGraphFromText("{", nullptr, Size(10, 10), "ccb/replaced.ccbi"), nullptr);
}

// Nests 100 nodes around an empty object, with all brackets closed, so the text itself is valid.
// The reader must still return a root and leave out what lies too deep, where an uncut tree would
// count 100 levels.
TEST_F(SceneFileTest, DeepOrHugeTreesAreCut) {
    std::string deep;
    for (int i = 0; i < 100; ++i) deep += R"({"type": "Node", "tag": )" + std::to_string(i) + R"(, "children": [)";
    deep += "{}";
    for (int i = 0; i < 100; ++i) deep += "]}";
    reader = engine::SceneFileReader::create();
    Node* root = reader->readNodeGraphFromText(deep, nullptr, Size(10, 10));
    ASSERT_NE(root, nullptr);
    int depth = 0;
    // Follows the first child down to a node without children, counting the steps.
    for (Node* n = root; !n->getChildren().empty(); n = n->getChildren().front()) ++depth;
    EXPECT_LT(depth, engine::SceneFileReader::kMaxDepth);
}

}  // namespace
