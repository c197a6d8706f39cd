/*
 * Builds the skill panel of one equipment piece and the popup that compares a skill line's values
 * level by level. A panel is created empty, then initSkillIntroduce reads the piece from the
 * player's record, sets up the scroll view and calls updateSkill01 for the skill section. That
 * call must come before the grid of lines, because it sets skillFrame and listTop, from which the
 * grid is measured. One button leads on to EquipSkillLayer and closes the panel, and each grid
 * entry carries a skill id in its tag that opens UpdateEquipSkillCell.
 */
#include "Classes/UI/ScreenUI/ScreenTraining/EquipSkillIntroduce.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Classes/UI/ScreenUI/ScreenTraining/EquipSkillLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipSkillData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "framework/TMComplexLabel.h"

namespace {

using kt::json::element;
using kt::json::intAt;
using kt::json::member;
using kt::json::stringAt;

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

KTStatic* statics() { return KTStatic::shared(); }
engine::Size win() { return GameLayer::instance()->winSize; }
std::string tip(int id) { return statics()->getTipByID(id); }
const Json::Value& skillOf(int id) { return statics()->getSkillMeta(id); }
// The picture follows the skill's type, not its id, so skills that share a type share an icon:
// type 3 gives "equipSkill_3.png".
std::string iconOf(int skillId) { return "equipSkill_" + std::to_string(intAt(skillOf(skillId), "type")) + ".png"; }

engine::LabelTTF* heading(int tipId) {
    engine::LabelTTF* label = BoFont::createStroke(tip(tipId).c_str(), kFont, 12, kBlack, 0.02f, kBlack);
    label->setName("heading" + std::to_string(tipId));
    return label;
}

// Left and top aligned black text in a box, a faint outline.
engine::LabelTTF* boxed(const std::string& text, const engine::Size& box, float size) {
    return BoFont::createStrokeAndShadow(text.c_str(), box, engine::TextHAlignment::Left, engine::TextVAlignment::Top,
                                         kFont, size, kBlack, 0.02f, kBlack, 0, 0);
}

}  // namespace

// ---- EquipSkillIntroduce -----------------------------------------------------------------------

EquipSkillIntroduce* EquipSkillIntroduce::create() {
    // The panel comes back autoreleased and still empty. The caller must add it to a parent or
    // retain it, and then call initSkillIntroduce.
    auto* panel = new EquipSkillIntroduce();
    panel->init();
    panel->autorelease();
    return panel;
}

// Only the sprite sheet is requested here; nothing is drawn until an item id is known.
bool EquipSkillIntroduce::init() {
    if (!KTLayer::init()) return false;
    use("TP/equipSkill.plist");
    return true;
}

// Can return null, because the shared skillLabel gives no label when the skill's type has no
// description fills.
TMComplexLabel* EquipSkillIntroduce::getSkill(int skillId, float width) {
    return kt::equipskill::skillLabel(skillId, width);
}

// Call it once per panel: it adds its children without removing earlier ones, so a second call
// would stack a second set on the first.
void EquipSkillIntroduce::initSkillIntroduce(int itemId) {
    _drawBg(BG_STYLE_2);
    _drawCloseBtn();
    panelItemId = itemId;
    const Frame f = frame();
    // Lower edge of the notice strip, where the scroll area begins. With the notice centred at 460
    // and 40 high, this is 440.
    const float topEdge = f.notice.y - f.noticeH / 2;
    engine::Sprite* title = engine::Sprite::create("jinshuxiangqing.png");
    title->setPosition(0.6f * title->getContentSize().width, topEdge + title->getContentSize().height);
    addChild(title, 1);

    const float bottomTop = f.bottom.y + f.bottomH / 2;
    // The view fills the gap between the two strips: 440 above and 60 below leave 380. The clamp
    // keeps the height from going negative if the strips overlap.
    const float viewH = std::max(0.f, topEdge - bottomTop);
    scrollView = MyScrollView::create();
    scrollView->setName("scroll");
    scrollView->setPosition(0, bottomTop);
    scrollView->setContentOffSize(engine::Size(f.w, viewH));
    scrollView->scrollAxis = MyScrollView::kAxisVertical;
    scrollView->layoutSign = -1;
    scrollView->noSnap = true;
    scrollView->setIsSwallowTouch(false);
    scrollView->setContentOffset(engine::Vec2(0, 0), false);
    addChild(scrollView);

    const Json::Value& piece = kt::equipskill::pieceOf(itemId);
    // props_skillIdx is the id of the skill's first level, and 0 means that the piece carries no
    // skill. The level isn't stored beside it but worked out from props_skillExp.
    panelSkillId = intAt(piece, "props_skillIdx");
    panelSkillExp = intAt(piece, "props_skillExp");
    // Needs scrollView and both panelSkill fields set, and must finish before the grid below uses
    // skillFrame and listTop.
    updateSkill01();

    // The possible lines belong to the item's static data, found through props_index, not to this
    // one piece.
    const Json::Value& lines = member(statics()->getItemJson(intAt(piece, "props_index")), "skillList");
    // One item stands for the whole content, with itemExtent as its height. This first extent
    // holds when there are no lines; otherwise the grid replaces it at the end.
    scrollView->itemTotal = 1;
    scrollView->itemExtent = listTop + viewH;
    if (!lines.isArray() || lines.empty()) return;
    engine::Sprite* header = engine::Sprite::create("xilianchujinshu.png");
    header->setName("linesHeader");
    header->setPosition(15, listTop + 2 * header->getContentSize().height);
    scrollView->addChild(header);
    const float fx = skillFrame->getPositionX();
    const float fw = skillFrame->getContentSize().width;
    const float fh = skillFrame->getContentSize().height;
    float lowest = listTop;
    for (Json::ArrayIndex i = 0; i < lines.size(); ++i) {
        // Each line is an array, and only its first element is used: the skill id of level 1, from
        // which the popup counts upward.
        const int first = kt::json::toInt(element(lines[i], 0));
        TMButton* entry = TMButton::buttonWithSpriteName(
            "skillBg.png", getTouchPriority(), this, engine::selector(&EquipSkillIntroduce::updateSkillButtDown), 0.9f);
        // The tag is the only thing that tells updateSkillButtDown which line was pressed.
        entry->setTag(first);
        entry->setName("line" + std::to_string(i));
        const engine::Size es = entry->getContentSize();
        // Two entries per row: i % 2 picks the column and i / 2 the row. Entry 3 lands in column 1
        // of row 1, at fx + 2.5 * fw and listTop - 1.3 * fh - 20. The division has to stay in
        // integers before the cast, or entries of one row would sit at different heights.
        entry->setPosition(fx + static_cast<float>(i % 2) * 2.5f * fw,
                           listTop - static_cast<float>(i / 2) * 1.3f * fh - 20);
        scrollView->addChild(entry);
        engine::Sprite* icon = engine::Sprite::create(iconOf(first));
        icon->setPosition(es.width / 2, es.height / 2);
        entry->addChild(icon);
        engine::Sprite* band = engine::Sprite::create("xlw_mo.png");
        band->setRotation(90);
        band->setPosition(es.width / 2, -10);
        entry->addChild(band);
        engine::LabelTTF* name =
            BoFont::createStroke(stringAt(skillOf(first), "name").c_str(), kFont, 12, kWhite, 1, kBlack);
        name->setName("name");
        // Band and name are both children of entry, so the band's position can be used unchanged.
        // The higher z order keeps the name in front.
        name->setPosition(band->getPosition());
        entry->addChild(name, 1);
        // Rows only move downward, so after the loop this holds the bottom edge of the lowest row.
        lowest = entry->getPositionY() - es.height / 2;
    }
    // The content reaches below the view's origin by the size of lowest: a bottom edge at -200 in
    // a view 380 high gives an extent of 580.
    scrollView->itemExtent = std::abs(lowest) + viewH;
}

// Lays the skill section out from the top of the view downward, each part placed relative to the
// one before it, so a change to skillFrame's position moves everything below it, the grid
// included.
void EquipSkillIntroduce::updateSkill01() {
    const engine::Size w = win();
    const float viewH = scrollView->getViewSize().height;
    skillFrame = engine::Sprite::create("skillBg.png");
    skillFrame->setName("skillFrame");
    const engine::Size fs = skillFrame->getContentSize();
    // Measured from the view's top edge: a view 380 high and a frame 60 high put the frame at 380
    // - 72 = 308.
    skillFrame->setPosition(fs.width, viewH - 1.2f * fs.height);
    scrollView->addChild(skillFrame);
    ribbon = engine::Sprite::create("xlw_mo.png");
    ribbon->setRotation(90);
    ribbon->setPosition(fs.width / 2, -8);
    skillFrame->addChild(ribbon);

    // These defaults describe a piece without a skill: a tip as description, no name, level 0 and
    // the first-unseal picture. The branch below replaces them when a skill is present.
    std::string description = tip(50955);
    std::string name;
    int level = 0;
    const char* button = "jx_jiefeng.png";
    if (panelSkillId != 0) {
        description = stringAt(skillOf(panelSkillId), "description");
        engine::Sprite* icon = engine::Sprite::create(iconOf(panelSkillId));
        icon->setName("icon");
        icon->setPosition(fs.width / 2, fs.height / 2);
        skillFrame->addChild(icon);
        name = stringAt(skillOf(panelSkillId), "name");
        level = ReturnEquipSkillData::getSkillLevelWithExp(panelSkillExp);
        BoFlash* glow = BoFlash::create("jnjh");
        glow->setName("jnjh");
        glow->playTo("play", true);
        // The glow is added to the scroll view, not to the frame, so its position has to be given
        // in scroll view coordinates.
        glow->setPosition(skillFrame->getPosition() + engine::Vec2(fs.width / 2, fs.height / 2));
        scrollView->addChild(glow, 3, 0);
        button = "jx_zaijiefeng.png";
    } else {
        skillFrame->setColor(engine::Color3B(100, 100, 100));
        engine::Sprite* lock = engine::Sprite::create("squadLockIcon.png");
        lock->setName("lock");
        lock->setPosition(fs.width / 2, fs.height / 2);
        skillFrame->addChild(lock);
    }

    // Both pictures lead to the same handler; which kind of unseal applies is decided later, on
    // the EquipSkillLayer screen.
    washButton = TMButton::buttonWithSpriteFrameName(button, getTouchPriority(), this,
                                                     engine::selector(&EquipSkillIntroduce::washSkillButtDown), 0.9f);
    washButton->setName(panelSkillId != 0 ? "reunseal" : "unseal");
    washButton->setPosition(w.width - 1.2f * washButton->getContentSize().width, skillFrame->getPositionY());
    // Ties presses to the scroll view's rectangle, so the button doesn't react where it has been
    // scrolled out of view.
    washButton->setConditionalTouchRect(scrollView->getRect());
    scrollView->addChild(washButton);

    // Shared height of the level row, one unit under the frame: 308 - 30 - 1 = 277 for a frame 60
    // high.
    const float underY = skillFrame->getPositionY() - fs.height / 2 - 1;
    engine::Sprite* plate = engine::Sprite::create("squadCellBg03.png");
    plate->setScale(0.65f);
    plate->setPosition(skillFrame->getPositionX() + 5, underY);
    scrollView->addChild(plate, 2, 0);
    engine::Sprite* lv = engine::Sprite::create("common_icon_lv.png");
    lv->setScale(0.85f);
    lv->setPosition(skillFrame->getPositionX() + 15, underY);
    scrollView->addChild(lv, 2, 0);
    engine::LabelBMFont* levelLabel = engine::LabelBMFont::create(std::to_string(level), "buld_qianhuangsezi.fnt");
    levelLabel->setName("level");
    levelLabel->setScale(0.65f);
    levelLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    // getContentSize ignores scale, so the 0.85 has to be applied again to find the drawn edge of
    // lv. A picture 20 wide puts the number 8.5 + 10 to the right of its centre.
    levelLabel->setPosition(lv->getPositionX() + 0.85f * lv->getContentSize().width / 2 + 10, underY);
    scrollView->addChild(levelLabel, 2, 0);

    engine::LabelTTF* nameLabel = BoFont::create(name.c_str(), kFont, 10, kWhite);
    nameLabel->setName("name");
    nameLabel->setPosition(ribbon->getPosition());
    skillFrame->addChild(nameLabel, 1);

    engine::Sprite* intro = engine::Sprite::create("publicIntroductionBg.png");
    const engine::Size is = intro->getContentSize();
    intro->setScaleX(1.6f);
    // The factor 0.8 is half of the 1.6 stretch: a picture 200 wide is drawn 320 wide and shifted
    // by 160.
    intro->setPosition(w.width / 2 - 0.8f * is.width, skillFrame->getPositionY() - fs.height / 2 - is.height);
    scrollView->addChild(intro);
    // Set before the early return further down, so the grid has its starting height even when no
    // effect label can be made.
    listTop = intro->getPositionY() - is.height / 2;
    engine::Sprite* introTitle = engine::Sprite::create("jinshushuoming.png");
    introTitle->setPosition(intro->getPositionX() + 30, intro->getPositionY() + 0.9f * is.height);
    scrollView->addChild(introTitle);

    engine::LabelTTF* first = heading(51219);
    first->setPosition(
        introTitle->getPositionX() - 15,
        introTitle->getPositionY() - introTitle->getContentSize().height / 2 - first->getContentSize().height / 2);
    scrollView->addChild(first);
    engine::LabelTTF* text = boxed(description, engine::Size(0.9f * w.width, is.height), 14.4f);
    text->setName("description");
    text->setPosition(first->getPositionX(), first->getPositionY() - is.height);
    scrollView->addChild(text);
    engine::LabelTTF* second = heading(51220);
    // The fixed gap of 66 leaves room for the description between the two headings, so a longer
    // text doesn't push the second one down.
    second->setPosition(first->getPositionX(), first->getPositionY() - 66);
    scrollView->addChild(second);

    // The piece stores the first level's id, so it's converted to the id of the current level
    // before its numbers are read. Without a skill a plain tip is shown.
    TMComplexLabel* effect =
        panelSkillId != 0
            ? getSkill(ReturnEquipSkillData::getSkillIdxWithLevel(level, panelSkillId), 0.9f * w.width)
            : TMComplexLabel::labelTTFWithText(tip(50956), kFont, 14, 0.9f * w.width, kBlack, "normal", 1, {});
    // The effect is the last part built, so leaving here drops nothing else.
    if (!effect) return;
    effect->setName("effect");
    effect->setPosition(second->getPositionX(),
                        second->getPositionY() - effect->getContentSize().height - second->getContentSize().height - 5);
    scrollView->addChild(effect);
}

// levelReached shows its own message on refusal, so returning is enough. The new screen is added
// before it's filled, because initWithId may open a result popup at once. The reference in keep
// holds this panel until the function ends, even if onClose drops the last other one.
void EquipSkillIntroduce::washSkillButtDown(engine::Object*) {
    if (!kt::equipskill::levelReached()) return;
    engine::RefPtr<EquipSkillIntroduce> keep(this);
    EquipSkillLayer* screen = EquipSkillLayer::create();
    ScreenUI::instance()->addScreenUiChild(screen);
    screen->initWithId(panelItemId);
    KTLayer::onClose();
}

void EquipSkillIntroduce::updateSkillButtDown(engine::Object* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // A sender that isn't a node has no tag to read and is ignored.
    if (!button) return;
    auto* popup = new UpdateEquipSkillCell();
    popup->init();
    popup->initUpdateSkillCell(button->getTag());
    popup->autorelease();
    ScreenUI::instance()->addGameLayerChild(popup);
}

// ---- UpdateEquipSkillCell ----------------------------------------------------------------------

bool UpdateEquipSkillCell::init() {
    if (!KTPopup::init(0)) return false;
    _drawCloseBtn();
    // The base class may leave panel null, which initUpdateSkillCell allows for.
    panelSprite = panel;
    return true;
}

// Expects the id of a line's first level, as the rows count up from it. Children are added to the
// popup and not to the panel, so positions start from the panel's centre, or from the screen
// centre with a zero size when there's no panel.
void UpdateEquipSkillCell::initUpdateSkillCell(int firstSkillId) {
    levelSkillId = firstSkillId;
    const engine::Vec2 at = panel ? panel->getPosition() : engine::Vec2(win().width / 2, win().height / 2);
    const engine::Size ps = panel ? panel->getContentSize() : engine::Size();
    // Without target or selector the button serves as a plain picture.
    TMButton* frame = TMButton::buttonWithSpriteName("skillBg.png", getTouchPriority(), nullptr, nullptr, 1.f);
    const engine::Size fs = frame->getContentSize();
    frame->setName("frame");
    frame->setPosition(at.x - fs.width, at.y + ps.height / 2 - fs.height);
    addChild(frame, 1);
    engine::Sprite* icon = engine::Sprite::create(iconOf(firstSkillId));
    icon->setPosition(fs.width / 2, fs.height / 2);
    frame->addChild(icon);
    engine::LabelTTF* name =
        BoFont::createStroke(stringAt(skillOf(firstSkillId), "name").c_str(), kFont, 15, kWhite, 1, kBlack);
    name->setName("name");
    name->setAnchorPoint(engine::Vec2(0, 0.5f));
    name->setPosition(frame->getPositionX() + 0.8f * fs.width, frame->getPositionY());
    addChild(name, 1);

    engine::Sprite* board = engine::Sprite::create("SkillIntroduceBg.png");
    const engine::Size bs = board->getContentSize();
    board->setScaleY(0.8f);
    board->setPosition(at.x, frame->getPositionY() - fs.height / 2 - bs.height / 2 + 5);
    addChild(board, 1);
    engine::Sprite* head = engine::Sprite::create("text_zuoyong.png");
    const engine::Size hs = head->getContentSize();
    const float headX = board->getPositionX() - bs.width / 2 + hs.width;
    // The board is drawn at 0.8 of its height, so its upper edge is 0.4 of the full height above
    // the centre: 40 for a board 100 high.
    head->setPosition(headX, board->getPositionY() + 0.4f * bs.height - 3 - hs.height / 2);
    addChild(head, 1);
    const int type = intAt(skillOf(firstSkillId), "type");
    // The wording is looked up by type and is the same for all levels; only the numbers in the
    // rows differ.
    const std::string lineText = kt::json::toString(element(statics()->table(KTTable::RandomskillDesc), type));
    engine::LabelTTF* line = boxed(lineText, engine::Size(0.9f * bs.width, bs.height), 12);
    line->setName("lineText");
    line->setAnchorPoint(engine::Vec2(0, 1));
    line->setPosition(headX - hs.width / 2, head->getPositionY() - hs.height / 2);
    addChild(line, 1);

    const int levels = intAt(statics()->getConfigJson("itemtrain"), "maxlevel");
    for (int lv = 1; lv <= levels; ++lv) {
        // Levels of one skill have consecutive ids: with a first id of 301, level 4 is 304. New
        // skill data must keep this numbering.
        const Json::Value& skill = skillOf(firstSkillId + lv - 1);
        engine::Node* row = engine::Node::create();
        row->setName("row" + std::to_string(lv));
        addChild(row, 2);
        // Left-middle anchors let each label start where the one before it ended.
        auto label = [row](const std::string& text, const char* name) {
            engine::LabelTTF* l = BoFont::create(text.c_str(), kFont, 10, kBlack);
            l->setAnchorPoint(engine::Vec2(0, 0.5f));
            l->setName(name);
            row->addChild(l);
            return l;
        };
        engine::LabelTTF* lvLabel = label("lv:" + std::to_string(lv), "lv");
        // Rows start at the board's drawn lower edge and step down by 1.3 label heights, so with
        // labels 10 high, level 3 is 26 below level 1.
        const float y = board->getPositionY() - 0.4f * bs.height -
                        static_cast<float>(lv - 1) * 1.3f * lvLabel->getContentSize().height;
        lvLabel->setPosition(headX + 15, y);
        float x = lvLabel->getPositionX() + 30;
        const struct {
            int tipId;
            const char* key;
            const char* tipName;
            const char* valueName;
        } parts[] = {{51227, "x", "tipX", "x"}, {51223, "y", "tipY", "y"}, {51223, "z", "tipZ", "z"}};
        for (const auto& p : parts) {
            engine::LabelTTF* before = label(tip(p.tipId), p.tipName);
            before->setPosition(x, y);
            // A zero value hides its caption and leaves x unchanged, so the next part takes the
            // free place. Otherwise x moves on: from 130, a caption 40 wide and a figure 20 wide
            // put the next part at 193.
            const int value = intAt(skill, p.key);
            if (value == 0) {
                before->setVisible(false);
                continue;
            }
            engine::LabelTTF* figure = label(std::to_string(value) + "％", p.valueName);
            figure->setPosition(x + before->getContentSize().width, y);
            x = figure->getPositionX() + figure->getContentSize().width + 3;
        }
    }
}
