// Reads the UI editor's scene files ("ccb/*.ccbi") into node trees.
//
// The headless build reads its own stand-in form of those files: JSON, read through the
// file utilities. The file is one node object, or an object whose "root" member is one.
// A node object:
//
//   "type"        Node | Layer | LayerColor | Sprite | LabelTTF | LabelBMFont | Menu |
//                 MenuItem | MenuItemImage | MenuItemLabel | NineSliceSprite (also
//                 "Scale9Sprite") | File | a type registered with registerNodeType.
//                 Missing: Node. Unknown: a plain Node, and a log line.
//   "tag", "tutorialTag"   integers            "name"   text (the node's name)
//   "member"      name handed to the owner's member assigner
//   "memberTarget" "owner" (default) or "root" (the file's root node)
//   "position" [x, y] | "positionPercent" [px, py] (fractions of the parent's size)
//   "anchor" [x, y]   "size" [w, h] | "sizePercent" [pw, ph]   "scale" s | [sx, sy]
//   "rotation" degrees   "visible" bool   "opacity" 0-255   "color" [r, g, b]
//   "ignoreAnchor" bool  "zOrder" integer (the order among its siblings)
//   "children"    [node, ...]
//   "callFuncs"   [selector name, ...]   resolved as call-function selectors
//   "controlSelector" name, "controlEvents" integer   resolved as a control selector
//   "selectorTarget" "owner" (default) or "root"
// By type:
//   Sprite          "frame" (sheet frame) | "file" (image) | "picture" (frame, else file);
//                   "flipX", "flipY" bools
//   LayerColor      "color", "opacity" as above (the layer is the parent's size by default)
//   Layer           the parent's size by default
//   LabelTTF        "text", "font", "fontSize", "dimensions" [w, h], "hAlign" and
//                   "vAlign" ("left"|"center"|"right", "top"|"center"|"bottom", or 0-2),
//                   "outlineColor" [r, g, b] with "outlineWidth"
//   LabelBMFont     "text", "fnt"
//   Menu            at (0, 0) unless placed; "priority" integer; "enabled" bool
//   MenuItemImage   "normal", "selected", "disabled": pictures (frame, else file);
//                   "selector" (menu-item selector); "enabled" bool
//   MenuItemLabel   "text", "font", "fontSize", "selector", "enabled"
//   MenuItem        "selector", "enabled" (an item without picture)
//   NineSliceSprite "frame" | "file" | "picture", "preferredSize" [w, h],
//                   "capInsets" [x, y, w, h]
//   File            "path": another scene file read in its place (properties here apply
//                   on top); nesting is limited
//
// Order: a node is made and given its properties, then its member is assigned, then its
// children are read, then the node-loaded listener hears of it (the node itself when it
// is a listener, otherwise the reader's listener). A missing or unreadable file gives
// null. Bad values are skipped; the tree is cut at 64 levels and 10000 nodes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Object.h"

// Screens' headers that name Json::Value reach this declaration through this header.
namespace Json {
class Value;
}

namespace engine {

class SceneFileReader;
class SceneValue;

using SelControlHandler = void (Object::*)(Object* sender, unsigned int controlEvent);

class SceneMemberAssigner {
public:
    virtual ~SceneMemberAssigner() = default;
    // True when the target took the node.
    virtual bool onAssignCCBMemberVariable(Object* target, const char* memberName, Node* node) = 0;
};

class SceneSelectorResolver {
public:
    virtual ~SceneSelectorResolver() = default;
    virtual SelMenuHandler resolveMenuItemSelector(Object* target, const char* selectorName) { return nullptr; }
    virtual SelCallFuncN resolveCallFuncSelector(Object* target, const char* selectorName) { return nullptr; }
    virtual SelControlHandler resolveControlSelector(Object* target, const char* selectorName) { return nullptr; }
};

class SceneNodeLoadedListener {
public:
    virtual ~SceneNodeLoadedListener() = default;
    virtual void onNodeLoaded(Node* node, SceneFileReader* reader) = 0;
};

class SceneFileReader : public Object {
public:
    struct CallFuncBinding {
        Node* node;
        std::string name;
        Object* target;
        SelCallFuncN selector;
    };
    struct ControlBinding {
        Node* node;
        std::string name;
        Object* target;
        SelControlHandler selector;
        unsigned int events;
    };

    static SceneFileReader* create(SceneMemberAssigner* assigner = nullptr, SceneSelectorResolver* resolver = nullptr,
                                   SceneNodeLoadedListener* listener = nullptr);

    // The parent size defaults to the design resolution.
    Node* readNodeGraphFromFile(const std::string& path, Object* owner = nullptr);
    Node* readNodeGraphFromFile(const std::string& path, Object* owner, const Size& parentSize);
    // The same from the file's text (tests).
    Node* readNodeGraphFromText(const std::string& json, Object* owner, const Size& parentSize,
                                const std::string& nameForLog = "<text>");

    Object* getOwner() const { return owner_; }
    Node* getRootNode() const { return root_; }
    // Selectors resolved by the last read, with their nodes.
    const std::vector<CallFuncBinding>& callFuncBindings() const { return callFuncs_; }
    const std::vector<ControlBinding>& controlBindings() const { return controls_; }
    // Members the last read assigned, in order, and ones nobody took.
    const std::vector<std::string>& assignedMembers() const { return assigned_; }
    const std::vector<std::string>& unassignedMembers() const { return unassigned_; }

    // Node types of the game's own classes; the factory returns an autoreleased node.
    static void registerNodeType(const std::string& type, std::function<Node*()> factory);
    static void unregisterNodeType(const std::string& type);

    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxNodes = 10000;
    static constexpr int kMaxFileNesting = 8;

private:
    SceneFileReader() = default;
    Node* readTree(const SceneValue& top, const Size& parentSize, int fileNesting);
    Node* readNode(const SceneValue& v, const Size& parentSize, int depth, int fileNesting);
    Node* makeNode(const SceneValue& v, const std::string& type, const Size& parentSize, int fileNesting);
    void applyCommon(Node* node, const SceneValue& v, const Size& parentSize);
    void assignMember(Node* node, const SceneValue& v);
    void resolveSelectors(Node* node, const SceneValue& v);
    Object* targetFor(const SceneValue& v, const char* key) const;

    SceneMemberAssigner* assigner_ = nullptr;
    SceneSelectorResolver* resolver_ = nullptr;
    SceneNodeLoadedListener* listener_ = nullptr;
    Object* owner_ = nullptr;
    Node* root_ = nullptr;
    std::string fileName_;
    int nodeCount_ = 0;
    std::vector<CallFuncBinding> callFuncs_;
    std::vector<ControlBinding> controls_;
    std::vector<std::string> assigned_;
    std::vector<std::string> unassigned_;
};

}  // namespace engine
