/*
 * Builds the strategy guide as one scrolling page from an XML document. The layer creates a cell
 * for each child of the document's root, and each cell looks up its section, stacks titles and
 * texts downwards and records where its last text ends. The next cell starts from that point, so
 * cells must be initialised in order, each after its predecessor has joined the layer's array.
 * Every cell that finds its section also updates the page's item extent, so the last such cell
 * settles the scroll length.
 */
#include "Classes/UI/ScreenUI/ScreenSetting/StrategyLayer.h"

#include <tinyxml.h>

#include <cmath>
#include <map>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/BoFont.h"
#include "engine/Log.h"
#include "framework/TMComplexLabel.h"
#include "framework/TMXml.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";

engine::Size win() { return GameLayer::instance()->winSize; }

// A missing element or attribute gives an empty string; building a std::string from the null
// pointer would be undefined.
std::string attr(TiXmlElement* e, const char* name) {
    const char* v = e ? e->Attribute(name) : nullptr;
    return v ? v : "";
}

}  // namespace

StrategyCell* StrategyCell::create() { return engine::createAutoreleased<StrategyCell>(); }

// Turns a title code into a node: some codes name an image file, "6" and "7" a sprite frame, and
// "0" a fixed caption. Other text is drawn as it stands, so "12" appears as the label "12".
engine::Node* StrategyCell::getCellTitle(const std::string& t) {
    static const std::map<std::string, const char*> files = {{"1", "gongjiliIcon.png"},    {"2", "fangyuliIcon.png"},
                                                             {"3", "zhangongzhiIcon.png"}, {"4", "energyFont.png"},
                                                             {"5", "powerFont.png"},       {"11", "wuxingshiyitu.png"}};
    if (auto it = files.find(t); it != files.end()) return engine::Sprite::create(it->second);
    if (t == "6") return engine::Sprite::createWithSpriteFrameName("common_silver.png");
    if (t == "7") return engine::Sprite::createWithSpriteFrameName("common_gold.png");
    const std::string text = t == "0" ? "Description:" : t;
    return BoFont::createStroke(text.c_str(), kFont, 14.4f, engine::Color3B(0, 0, 0), 0.1f, engine::Color3B(0, 0, 0));
}

// Needs the layer's page and array to exist already, and must run before this cell is added to the
// array, whose last object is taken as the previous cell.
bool StrategyCell::initStrategyCell(int index, StrategyLayer* layer) {
    if (!engine::Layer::init()) return false;
    const engine::Size w = win();
    const float v = layer->page_->getViewSize().height;
    separator_ = engine::Sprite::createWithName("gg_fengexian.png");
    const engine::Size ss = separator_->getContentSize();
    separator_->setPosition(w.width / 2, v - ss.height / 2 - static_cast<float>(index) * w.height / 2);
    engine::Sprite* bar = engine::Sprite::createWithName("gl_xiaobiaoti.png");
    bar->setScale(1.5f);
    const float barH = bar->getContentSize().height;
    if (index == 0) {
        // The first separator is hidden but still placed, because the heading bar is positioned
        // from it.
        separator_->setVisible(false);
    } else if (auto* previous = dynamic_cast<StrategyCell*>(layer->cells_->lastObject())) {
        // Texts are anchored at their top edge, so last y minus last height is the bottom of the
        // previous cell. This replaces the estimate of half a window a cell made above.
        separator_->setPositionY(previous->lastY() - previous->lastHeight() - barH);
    }
    addChild(separator_);
    bar->setPosition(separator_->getPositionX() - ss.width / 2 + bar->getContentSize().width / 2,
                     separator_->getPositionY() - ss.height / 2 - barH);
    addChild(bar);
    // Start values for a cell without entries; the following cell can still be placed from them.
    lastY_ = separator_->getPositionY();
    lastH_ = 0;

    TiXmlDocument* doc = KTStatic::shared()->getStrategyDocument();
    TiXmlElement* rootElement = doc ? doc->RootElement() : nullptr;
    // The section is found by its "type" attribute, not by its place in the file: cell 2 shows the
    // section whose type is "2".
    TiXmlElement* section = tinyxmlHellp::gainElementByType(rootElement, "type", std::to_string(index).c_str());
    layer->current_ = section;
    // A cell without a section keeps its bare bar, counts as built and leaves the page's extent
    // alone.
    if (!section) return true;
    engine::LabelTTF* heading = BoFont::createStroke(attr(section, "typeName").c_str(), kFont, 20.4f,
                                                     engine::Color3B(255, 255, 255), 1, engine::Color3B(0, 0, 0));
    const engine::Size hs = heading->getContentSize();
    heading->setPosition(bar->getPositionX() + 0.2f * hs.width, bar->getPositionY() - 0.3f * hs.height);
    addChild(heading);

    const float x = bar->getPositionX() - bar->getContentSize().width / 2;
    int i = 0;
    for (TiXmlElement* e = section->FirstChildElement(); e; e = e->NextSiblingElement(), ++i) {
        engine::Node* title = getCellTitle(attr(e, "titleName"));
        title->setAnchorPoint(engine::Vec2(0, 0.5f));
        const float th = title->getContentSize().height;
        // The first title hangs from the bar, later ones 30 below the previous text. A text at y =
        // -100 that is 40 high puts the next title at -170.
        const float y = i == 0 ? bar->getPositionY() - barH - th / 2 : lastY_ - lastH_ - 30;
        title->setPosition(x, y);
        addChild(title);
        TMComplexLabel* text = TMComplexLabel::labelTTFWithText(attr(e, "desc"), kFont, 12, 0.75f * win().width,
                                                                engine::Color3B(0, 0, 0), "normal", 1, {});
        text->setAnchorPoint(engine::Vec2(0, 1));
        text->setPosition(x, y - th / 2 - 12);
        text->setTag(i);
        addChild(text);
        lastY_ = text->getPositionY();
        lastH_ = text->getContentSize().height;
    }
    entries_ = i;
    // Total length divided by the cells so far, because the page has one extent for all its items.
    // With the last text ending at -900, a view of 700 and a bar of 40, the total is 1620; for
    // index 2 that is 540 each, and three items give 1620 again.
    const float extent = (std::abs(lastY_ - lastH_) + v + barH / 2) / static_cast<float>(index + 1);
    layer->page_->itemExtent = extent;
    return true;
}

StrategyLayer* StrategyLayer::create() { return engine::createAutoreleased<StrategyLayer>(); }

StrategyLayer::~StrategyLayer() = default;

bool StrategyLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/GG.plist");
    use("TP/Strategy.plist");
    cells_ = engine::Array::create();
    _drawBg(BG_STYLE_3);
    _drawCurtain(false);
    _drawCloseBtn();
    const Frame f = frame();

    engine::Sprite* title = engine::Sprite::createWithName("gl_gonglue.png");
    const engine::Size ts = title->getContentSize();
    title->setPosition(0.6f * ts.width, f.notice.y - f.noticeH / 2 - 0.6f * ts.height);
    addChild(title, 3);

    const float y = 0.65f * f.bottomH;
    // The page reaches up to the curtain, or to the full frame height when there is none. The
    // clamp below keeps the view height from going negative.
    const float top = curtain ? curtain->getPositionY() - 0.3f * curtain->getContentSize().height : f.h;
    page_ = MyScrollView::create(engine::Size(f.w, std::max(0.f, top - y)), nullptr);
    page_->setPosition(0, y);
    page_->scrollAxis = MyScrollView::kAxisVertical;
    page_->layoutSign = 1;
    page_->noSnap = true;
    page_->dragOutside = true;
    page_->setIsSwallowTouch(false);
    // A starting value, which stays when no cell finds its section.
    page_->itemExtent = f.h / 2;
    page_->delegate = this;
    addChild(page_);

    TiXmlDocument* doc = KTStatic::shared()->getStrategyDocument();
    TiXmlElement* rootElement = doc ? doc->RootElement() : nullptr;
    int index = 0;
    // Without a document or root the loop does not run, and the page opens empty with init still
    // answering true.
    for (TiXmlElement* s = rootElement ? rootElement->FirstChildElement() : nullptr; s; s = s->NextSiblingElement()) {
        StrategyCell* cell = StrategyCell::create();
        // Initialised before it joins the array; otherwise the cell would find itself as its own
        // predecessor.
        cell->initStrategyCell(index, this);
        page_->addChild(cell);
        cells_->addObject(cell);
        ++index;
    }
    built_ = index;
    page_->itemTotal = index;
    engine::log("guide: %d sections", index);
    return true;
}
