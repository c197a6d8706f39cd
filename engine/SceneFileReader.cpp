/*
 * Builds a tree of engine nodes from the text of a scene file and hands the named nodes and
 * selectors to the owner. A read clears the last read's results, takes the parsed document from a
 * cache and walks it node by node: make, set the shared properties, assign the member, resolve
 * selectors, add the children, notify. An included file goes through the same walk and shares the
 * owner, the root, the node count and the result lists. These sit in the reader's fields, so a
 * reader does one read at a time, and its results stand until the next.
 */
#include "engine/SceneFileReader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/NineSliceSprite.h"
#include "engine/SceneDocument.h"
#include "engine/Sprite.h"

namespace engine {

namespace {

// The map is made on first use, so a type can be registered from another file's static
// initialiser, whichever of them runs first.
std::map<std::string, std::function<Node*()>>& registry() {
    static std::map<std::string, std::function<Node*()>> r;
    return r;
}

// ---- typed reads: a value of the wrong type reads as absent ----------------------------------
const SceneValue* member(const SceneValue& v, const char* key, SceneValue::Kind kind) {
    const SceneValue* m = v.find(key);
    // The caller can't tell a missing member from one of the wrong kind; both come back as null
    // and leave the default in force.
    return m && m->kind() == kind ? m : nullptr;
}

// On failure out keeps its value, so callers set their default first and may ignore the result.
// Sizes up to and including 1e7 pass, of either sign.
bool readNumber(const SceneValue& v, const char* key, float& out) {
    const SceneValue* m = member(v, key, SceneValue::Kind::Number);
    if (!m) return false;
    const double d = m->asNumber();
    if (!std::isfinite(d) || std::fabs(d) > 1e7) return false;
    out = static_cast<float>(d);
    return true;
}

// isInt() sets the range here, not the 1e7 limit of readNumber. 3.0 is taken as 3, while 3.5 is
// refused and leaves out alone.
bool readInt(const SceneValue& v, const char* key, int& out) {
    const SceneValue* m = v.find(key);
    if (!m || !m->isInt()) return false;
    out = m->asInt();
    return true;
}

// Only a real true or false counts; the number 1 or the text "true" reads as absent.
bool readBool(const SceneValue& v, const char* key, bool& out) {
    const SceneValue* m = member(v, key, SceneValue::Kind::Bool);
    if (!m) return false;
    out = m->asBool();
    return true;
}

// The default stands in for a missing or non-text value, not for an empty one: "type": "" gives an
// empty type, not "Node".
std::string readString(const SceneValue& v, const char* key, const std::string& def = {}) {
    const SceneValue* m = member(v, key, SceneValue::Kind::String);
    return m ? m->asString() : def;
}

// The array must have exactly n items. A bad item stops the loop after earlier ones were written,
// so callers read into a local array and copy it out only on success.
bool readFloats(const SceneValue& v, const char* key, float* out, unsigned n) {
    const SceneValue* a = member(v, key, SceneValue::Kind::Array);
    if (!a || a->size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        const SceneValue& item = a->items()[i];
        if (!item.isNumber()) return false;
        const double d = item.asNumber();
        if (!std::isfinite(d) || std::fabs(d) > 1e7) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

bool readVec2(const SceneValue& v, const char* key, Vec2& out) {
    float f[2];
    if (!readFloats(v, key, f, 2)) return false;
    out = Vec2(f[0], f[1]);
    return true;
}

bool readSize(const SceneValue& v, const char* key, Size& out) {
    float f[2];
    // A size with a negative side is refused whole; zero is allowed.
    if (!readFloats(v, key, f, 2) || f[0] < 0 || f[1] < 0) return false;
    out = Size(f[0], f[1]);
    return true;
}

bool readRect(const SceneValue& v, const char* key, Rect& out) {
    float f[4];
    if (!readFloats(v, key, f, 4)) return false;
    out = Rect(f[0], f[1], f[2], f[3]);
    return true;
}

// The clamp comes before the cast because converting a float outside a byte's range is undefined.
// Fractions are cut: 127.9 gives 127.
uint8_t toByte(float f) { return static_cast<uint8_t>(std::clamp(f, 0.f, 255.f)); }

bool readColor(const SceneValue& v, const char* key, Color3B& out) {
    const SceneValue* a = member(v, key, SceneValue::Kind::Array);
    // A fourth item is accepted but not read, as opacity has its own member. Out-of-range parts
    // are clamped, not refused: [300, -5, 127.9] gives 255, 0, 127.
    if (!a || (a->size() != 3 && a->size() != 4)) return false;
    float f[3];
    for (size_t i = 0; i < 3; ++i) {
        const SceneValue& item = a->items()[i];
        if (!item.isNumber()) return false;
        f[i] = static_cast<float>(item.asNumber());
    }
    out = Color3B(toByte(f[0]), toByte(f[1]), toByte(f[2]));
    return true;
}

TextHAlignment readHAlign(const SceneValue& v) {
    const SceneValue* a = v.find("hAlign");
    if (!a) return TextHAlignment::Center;
    // The clamp keeps the cast within 0 to 2, so 7 reads as 2 and -1 as 0. A fraction such as 1.5
    // is neither an int nor a string and falls to the default.
    if (a->isInt()) return static_cast<TextHAlignment>(std::clamp(a->asInt(), 0, 2));
    if (a->isString()) {
        if (a->asString() == "left") return TextHAlignment::Left;
        if (a->asString() == "right") return TextHAlignment::Right;
    }
    return TextHAlignment::Center;
}

// Works as readHAlign does, but a missing or unknown value means Top here, not Center.
TextVAlignment readVAlign(const SceneValue& v) {
    const SceneValue* a = v.find("vAlign");
    if (!a) return TextVAlignment::Top;
    if (a->isInt()) return static_cast<TextVAlignment>(std::clamp(a->asInt(), 0, 2));
    if (a->isString()) {
        if (a->asString() == "center") return TextVAlignment::Center;
        if (a->asString() == "bottom") return TextVAlignment::Bottom;
    }
    return TextVAlignment::Top;
}

// A picture named by "frame", "file" or "picture" (frame first, then file).
Sprite* pictureSprite(const SceneValue& v) {
    const std::string frame = readString(v, "frame");
    // The first name that isn't empty decides. If its sprite can't be made, the other names are
    // not tried.
    if (!frame.empty()) return Sprite::createWithSpriteFrameName(frame);
    const std::string file = readString(v, "file");
    if (!file.empty()) return Sprite::create(file);
    const std::string any = readString(v, "picture");
    if (!any.empty()) return Sprite::createWithName(any);
    return nullptr;
}

// Null for a picture that isn't named, which lets a menu item leave out its selected or disabled
// look.
Node* namedPicture(const SceneValue& v, const char* key) {
    const std::string name = readString(v, key);
    return name.empty() ? nullptr : Sprite::createWithName(name);
}

// A scene file's document, parsed once for as long as its text stays the same: screens read
// the same few files each time they open. Texts are compared whole, so a file replaced by a
// download is parsed anew. Main thread only, as the reader is.
std::shared_ptr<const SceneValue> parsedScene(const std::string& name, const std::string& text, std::string& errors) {
    struct Parsed {
        std::string text;
        std::shared_ptr<const SceneValue> doc;
    };
    // Far above the game's scene files; past it the cache starts again rather than grow.
    constexpr size_t kMaxCachedTextBytes = 4u << 20;
    static std::unordered_map<std::string, Parsed> cache;
    static size_t cachedBytes = 0;
    auto it = cache.find(name);
    // Callers share one document. It is const, so no walk can change what the next one sees.
    if (it != cache.end() && it->second.text == text) return it->second.doc;
    // Each node level takes two levels of text, the object and its "children" array. The deepest
    // node the reader makes, at depth 63, sits at text depth 126, or 127 under a "root" member, so
    // 256 leaves room for its values.
    std::shared_ptr<const SceneValue> doc = parseSceneText(text, &errors, 256);
    // A failed parse is not remembered and leaves the older entry for this name in place.
    if (!doc) return nullptr;
    // The old text's bytes come off the total before the limit is tested, or a replaced file would
    // count twice.
    if (it != cache.end()) {
        cachedBytes -= it->second.text.size();
        cache.erase(it);
    }
    // With 3 MB held, a 2 MB text would make 5, so the cache is emptied and then holds 2. Clearing
    // may drop a document that an outer file's walk is still reading; that walk's own shared_ptr
    // keeps it alive.
    if (cachedBytes + text.size() > kMaxCachedTextBytes) {
        cache.clear();
        cachedBytes = 0;
    }
    // A text larger than the whole limit is handed back without being stored.
    if (text.size() <= kMaxCachedTextBytes) {
        cache.emplace(name, Parsed{text, doc});
        cachedBytes += text.size();
    }
    return doc;
}

}  // namespace

SceneFileReader* SceneFileReader::create(SceneMemberAssigner* assigner, SceneSelectorResolver* resolver,
                                         SceneNodeLoadedListener* listener) {
    auto* r = new SceneFileReader();
    // These three are plain pointers that the reader doesn't retain, so they must outlive its
    // reads. Any of them may be null.
    r->assigner_ = assigner;
    r->resolver_ = resolver;
    r->listener_ = listener;
    r->autorelease();
    return r;
}

// Registering a type again replaces its factory. makeNode tests the built-in types first, so a
// factory under one of their names is not reached.
void SceneFileReader::registerNodeType(const std::string& type, std::function<Node*()> factory) {
    registry()[type] = std::move(factory);
}

void SceneFileReader::unregisterNodeType(const std::string& type) { registry().erase(type); }

Node* SceneFileReader::readNodeGraphFromFile(const std::string& path, Object* owner) {
    return readNodeGraphFromFile(path, owner, Director::shared()->getWinSize());
}

Node* SceneFileReader::readNodeGraphFromFile(const std::string& path, Object* owner, const Size& parentSize) {
    auto bytes = FileUtils::shared()->getFileData(path);
    if (!bytes) {
        log("scene file %s: cannot be read", path.c_str());
        return nullptr;
    }
    return readNodeGraphFromText(*bytes, owner, parentSize, path);
}

Node* SceneFileReader::readNodeGraphFromText(const std::string& json, Object* owner, const Size& parentSize,
                                             const std::string& nameForLog) {
    // The callbacks run code that may drop the last outside reference to the reader or to the
    // owner; these two hold both until the read returns.
    RefPtr<SceneFileReader> self(this);
    RefPtr<Object> keepOwner(owner);
    owner_ = owner;
    // readNode takes the first node it finishes making as the root while this is null, so it must
    // be cleared before each read.
    root_ = nullptr;
    fileName_ = nameForLog;
    nodeCount_ = 0;
    // Bindings hold plain node and target pointers, so they are good only while those objects
    // live.
    callFuncs_.clear();
    controls_.clear();
    assigned_.clear();
    unassigned_.clear();
    std::string errors;
    const std::shared_ptr<const SceneValue> top = parsedScene(nameForLog, json, errors);
    if (!top) {
        log("scene file %s: not readable (%s)", nameForLog.c_str(), errors.c_str());
        return nullptr;
    }
    Node* root = readTree(*top, parentSize, 0);
    // The owner is known only during the read, as its reference ends here. The root and the result
    // lists stay for the caller.
    owner_ = nullptr;
    return root;
}

Node* SceneFileReader::readTree(const SceneValue& top, const Size& parentSize, int fileNesting) {
    const SceneValue* rootValue = &top;
    // The wrapper form is tried first; without an object under "root", the top value itself must
    // be the node.
    if (const SceneValue* root = member(top, "root", SceneValue::Kind::Object)) rootValue = root;
    if (!rootValue->isObject()) {
        log("scene file %s: no root node", fileName_.c_str());
        return nullptr;
    }
    // Node depth starts again at 0 in each included file, while nodeCount_ runs on over all of
    // them.
    return readNode(*rootValue, parentSize, 0, fileNesting);
}

Object* SceneFileReader::targetFor(const SceneValue& v, const char* key) const {
    // Any text but "root" means the owner, which may be null. root_ is set once per read, so in an
    // included file "root" still means the outermost tree's root.
    return readString(v, key) == "root" ? static_cast<Object*>(root_) : owner_;
}

Node* SceneFileReader::makeNode(const SceneValue& v, const std::string& type, const Size& parentSize, int fileNesting) {
    if (type == "Node") return Node::create();
    if (type == "Layer") {
        Layer* l = Layer::create();
        // The parent's size is only a starting value; applyCommon runs afterwards and "size" or
        // "sizePercent" replaces it.
        l->setContentSize(parentSize);
        return l;
    }
    // Starts as opaque white, and applyCommon then lays "color" and "opacity" over it.
    if (type == "LayerColor")
        return LayerColor::create(Color4B(255, 255, 255, 255), parentSize.width, parentSize.height);
    if (type == "Sprite") {
        Sprite* s = pictureSprite(v);
        // A sprite without a picture still gives a node, so its name, member and children are not
        // lost.
        if (!s) s = Sprite::create();
        bool flip = false;
        if (readBool(v, "flipX", flip)) s->setFlipX(flip);
        if (readBool(v, "flipY", flip)) s->setFlipY(flip);
        return s;
    }
    if (type == "LabelTTF") {
        float size = 12;
        readNumber(v, "fontSize", size);
        Size dim;
        readSize(v, "dimensions", dim);
        LabelTTF* l =
            LabelTTF::create(readString(v, "text"), readString(v, "font"), size, dim, readHAlign(v), readVAlign(v));
        Color3B outline;
        float width = 0;
        // The outline needs both its colour and its width; with one missing, no stroke is set.
        if (readColor(v, "outlineColor", outline) && readNumber(v, "outlineWidth", width))
            l->enableStroke(outline, width);
        return l;
    }
    if (type == "LabelBMFont") return LabelBMFont::create(readString(v, "text"), readString(v, "fnt"));
    if (type == "Menu") {
        Menu* m = Menu::create();
        // Placed here, before applyCommon, so that a "position" in the file wins.
        m->setPosition(Vec2(0, 0));
        int priority = 0;
        if (readInt(v, "priority", priority)) m->setTouchPriority(priority);
        bool on = true;
        if (readBool(v, "enabled", on)) m->setEnabled(on);
        return m;
    }
    if (type == "MenuItem" || type == "MenuItemImage" || type == "MenuItemLabel") {
        MenuItem* item = nullptr;
        if (type == "MenuItemImage") {
            auto* m = new MenuItemImage();
            m->initWithNormalSprite(namedPicture(v, "normal"), namedPicture(v, "selected"), namedPicture(v, "disabled"),
                                    nullptr, nullptr);
            // Autoreleased like a registered factory's node, because readNode's own reference ends
            // before its caller can add the node to a parent.
            m->autorelease();
            item = m;
        } else if (type == "MenuItemLabel") {
            float size = 12;
            readNumber(v, "fontSize", size);
            item = MenuItemLabel::create(LabelTTF::create(readString(v, "text"), readString(v, "font"), size));
        } else {
            item = MenuItem::create();
        }
        bool on = true;
        if (readBool(v, "enabled", on)) item->setEnabled(on);
        return item;
    }
    if (type == "NineSliceSprite" || type == "Scale9Sprite") {
        Rect insets;
        readRect(v, "capInsets", insets);
        NineSliceSprite* s = nullptr;
        const std::string frame = readString(v, "frame"), file = readString(v, "file"), any = readString(v, "picture");
        if (!frame.empty()) s = NineSliceSprite::createWithSpriteFrameName(frame, insets);
        else if (!file.empty()) s = NineSliceSprite::create(file);
        else if (!any.empty()) {
            Sprite* picture = Sprite::createWithName(any);
            s = NineSliceSprite::createWithSpriteFrame(picture->displayFrame(), insets);
        } else s = NineSliceSprite::create();
        // Set again for all four ways of making the sprite, since create(file) and the empty
        // create() are not given the insets.
        s->setCapInsets(insets);
        Size preferred;
        if (readSize(v, "preferredSize", preferred)) s->setPreferredSize(preferred);
        return s;
    }
    if (type == "File") {
        const std::string path = readString(v, "path");
        // The top file has nesting 0, so up to eight files can follow one another below it. This
        // also ends a file that includes itself.
        if (fileNesting >= kMaxFileNesting) {
            log("scene file %s: files nested too deep at %s", fileName_.c_str(), path.c_str());
            return Node::create();
        }
        auto bytes = FileUtils::shared()->getFileData(path);
        std::string errors;
        const std::shared_ptr<const SceneValue> sub = bytes ? parsedScene(path, *bytes, errors) : nullptr;
        // A plain node takes the place of the included tree, so this object's own properties,
        // member and children still apply.
        if (!sub) {
            log("scene file %s: cannot read %s", fileName_.c_str(), path.c_str());
            return Node::create();
        }
        // The included root gets the size this node's parent has, so its percentages measure as if
        // it stood here. It has already been counted, so a File node uses up two of the node
        // limit.
        Node* n = readTree(*sub, parentSize, fileNesting + 1);
        return n ? n : Node::create();
    }
    auto it = registry().find(type);
    if (it != registry().end()) {
        // A factory that returns null falls through to the log line and the plain node.
        if (Node* n = it->second()) return n;
    }
    log("scene file %s: unknown node type %s, made a plain node", fileName_.c_str(), type.c_str());
    return Node::create();
}

// Members that are missing or malformed leave what makeNode set. For a File node the values go
// over those the included root read for itself.
void SceneFileReader::applyCommon(Node* node, const SceneValue& v, const Size& parentSize) {
    int i = 0;
    if (readInt(v, "tag", i)) node->setTag(i);
    if (readInt(v, "tutorialTag", i)) node->setTutorialTag(i);
    const std::string name = readString(v, "name");
    if (!name.empty()) node->setName(name);
    Vec2 p;
    if (readVec2(v, "anchor", p)) node->setAnchorPoint(p);
    Size s;
    // The absolute form wins over the percent form, here and for the position. With a 480 x 320
    // parent, "sizePercent" [0.5, 0.25] gives 240 x 80.
    if (readSize(v, "size", s)) node->setContentSize(s);
    else if (readVec2(v, "sizePercent", p)) node->setContentSize(Size(p.x * parentSize.width, p.y * parentSize.height));
    if (readVec2(v, "position", p)) node->setPosition(p);
    else if (readVec2(v, "positionPercent", p))
        node->setPosition(Vec2(p.x * parentSize.width, p.y * parentSize.height));
    float f = 0;
    // One member has two forms: an array of two fails as a number and a number fails as an array,
    // so at most one branch applies.
    if (readVec2(v, "scale", p)) {
        node->setScaleX(p.x);
        node->setScaleY(p.y);
    } else if (readNumber(v, "scale", f)) {
        node->setScale(f);
    }
    if (readNumber(v, "rotation", f)) node->setRotation(f);
    bool b = false;
    if (readBool(v, "visible", b)) node->setVisible(b);
    if (readBool(v, "ignoreAnchor", b)) node->ignoreAnchorPointForPosition(b);
    if (readNumber(v, "opacity", f)) node->setOpacity(toByte(f));
    Color3B c;
    if (readColor(v, "color", c)) node->setColor(c);
    if (readInt(v, "zOrder", i)) node->setZOrder(i);
}

void SceneFileReader::assignMember(Node* node, const SceneValue& v) {
    const std::string member = readString(v, "member");
    if (member.empty()) return;
    Object* target = targetFor(v, "memberTarget");
    bool taken = false;
    // The target itself is asked first, if it is an assigner, and the reader's assigner only when
    // the target declines. The comparison with own keeps one object from being asked twice. A null
    // target casts to null, leaving just the reader's assigner.
    auto* own = dynamic_cast<SceneMemberAssigner*>(target);
    if (own) taken = own->onAssignCCBMemberVariable(target, member.c_str(), node);
    if (!taken && assigner_ && assigner_ != own)
        taken = assigner_->onAssignCCBMemberVariable(target, member.c_str(), node);
    (taken ? assigned_ : unassigned_).push_back(member);
}

void SceneFileReader::resolveSelectors(Node* node, const SceneValue& v) {
    const SceneValue* names = member(v, "callFuncs", SceneValue::Kind::Array);
    // Most nodes name no handler: the target is looked at only for those that do.
    if (!names && !member(v, "selector", SceneValue::Kind::String) &&
        !member(v, "controlSelector", SceneValue::Kind::String))
        return;
    Object* target = targetFor(v, "selectorTarget");
    auto* own = dynamic_cast<SceneSelectorResolver*>(target);
    auto resolveMenu = [&](const std::string& name) -> SelMenuHandler {
        // The same order as for members: the target's own resolver, then the reader's if that gave
        // nothing and is another object.
        SelMenuHandler sel = own ? own->resolveMenuItemSelector(target, name.c_str()) : nullptr;
        if (!sel && resolver_ && resolver_ != own) sel = resolver_->resolveMenuItemSelector(target, name.c_str());
        return sel;
    };
    const std::string menuSelector = readString(v, "selector");
    if (!menuSelector.empty()) {
        // A "selector" on a node that isn't a menu item is ignored.
        if (auto* item = dynamic_cast<MenuItem*>(node)) {
            if (SelMenuHandler sel = resolveMenu(menuSelector)) item->setTarget(target, sel);
        }
    }
    if (names) {
        for (const SceneValue& n : names->items()) {
            if (!n.isString()) continue;
            const std::string name = n.asString();
            SelCallFuncN sel = own ? own->resolveCallFuncSelector(target, name.c_str()) : nullptr;
            if (!sel && resolver_ && resolver_ != own) sel = resolver_->resolveCallFuncSelector(target, name.c_str());
            // Names that nobody resolves are dropped without a log line, so a listed binding has a
            // selector that isn't null.
            if (sel) callFuncs_.push_back({node, name, target, sel});
        }
    }
    const std::string control = readString(v, "controlSelector");
    if (!control.empty()) {
        SelControlHandler sel = own ? own->resolveControlSelector(target, control.c_str()) : nullptr;
        if (!sel && resolver_ && resolver_ != own) sel = resolver_->resolveControlSelector(target, control.c_str());
        int events = 0;
        readInt(v, "controlEvents", events);
        // Negative events become 0 before the cast; -1 would otherwise turn into the largest
        // unsigned value, with every bit set.
        if (sel) controls_.push_back({node, control, target, sel, static_cast<unsigned int>(std::max(0, events))});
    }
}

Node* SceneFileReader::readNode(const SceneValue& v, const Size& parentSize, int depth, int fileNesting) {
    if (!v.isObject()) return nullptr;
    // The 10000th node is still read. The 10001st is refused and logged, and as the count goes on
    // rising, later ones are refused silently.
    if (++nodeCount_ > kMaxNodes) {
        if (nodeCount_ == kMaxNodes + 1)
            log("scene file %s: more than %d nodes, the rest is skipped", fileName_.c_str(), kMaxNodes);
        return nullptr;
    }
    const std::string type = readString(v, "type", "Node");
    RefPtr<Node> node(makeNode(v, type, parentSize, fileNesting));
    // Set before the member and selectors are handled, so the root can name itself as their
    // target.
    if (!root_) root_ = node.get();
    applyCommon(node.get(), v, parentSize);
    assignMember(node.get(), v);
    resolveSelectors(node.get(), v);
    if (const SceneValue* children = member(v, "children", SceneValue::Kind::Array)) {
        // The root is at depth 0, so nodes at depth 63 are the last ones made.
        if (depth + 1 >= kMaxDepth) {
            log("scene file %s: nodes nested too deep, children skipped", fileName_.c_str());
        } else {
            for (const SceneValue& childValue : children->items()) {
                // The size is taken after applyCommon has set it, since the children's percentages
                // are fractions of it.
                Node* child = readNode(childValue, node->getContentSize(), depth + 1, fileNesting);
                // A node that already has a parent, as a registered factory may return, is left
                // where it is.
                if (child && !child->getParent()) node->addChild(child);
            }
        }
    }
    // The included root was announced by its own readNode call, so announcing it here would notify
    // twice. Children are announced before their parent.
    if (type != "File") {
        if (auto* own = dynamic_cast<SceneNodeLoadedListener*>(node.get())) own->onNodeLoaded(node.get(), this);
        else if (listener_) listener_->onNodeLoaded(node.get(), this);
    }
    return node.get();
}

}  // namespace engine
