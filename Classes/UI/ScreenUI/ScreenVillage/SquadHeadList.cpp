#include "Classes/UI/ScreenUI/ScreenVillage/SquadHeadList.h"

#include <cmath>
#include <string>

#include "Classes/UI/Login/GameLayer.h"
#include "Classes/UI/Login/TutorialManager.h"
#include "Classes/UI/ScreenUI/ScreenUI.h"
#include "Classes/UI/ScreenUI/Squads/SquadStandIns.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "engine/LabelBMFont.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

int heroSlotCount() {
    // Row level - 1 of the level table; a level below 1 has no row.
    const int level = ReturnBaseData::instance()->getLevel();
    if (level < 1) return 0;
    return kt::json::intAt(KTStatic::shared()->getLevelJson(level - 1), "heroSlots");
}

int squadRow() {
    const int squad = ReturnBaseData::instance()->getCurrentSquad();
    return squad < 2 ? squad : squad - 2;
}

// The central 80% of the cell's background, in world space.
bool hits(const SquadHeadCell* cell, const engine::Vec2& world) {
    const engine::Sprite* bg = cell->getBackground();
    const engine::Size s = bg->getContentSize();
    const engine::Vec2 centre = bg->getParent()->convertToWorldSpace(bg->getPosition());
    return std::fabs(world.x - centre.x) <= 0.4f * s.width && std::fabs(world.y - centre.y) <= 0.4f * s.height;
}

}  // namespace

// ---- cell -------------------------------------------------------------------------------------

void SquadHeadCell::initSquadHeadCell(int style, int slot) {
    engine::Layer::init();
    updateSquadHeadCell(style, slot);
}

void SquadHeadCell::updateSquadHeadCell(int style, int slot) {
    slot_ = slot;
    if (content_) content_->removeFromParentAndCleanup(true);
    content_ = engine::Layer::create();
    addChild(content_);
    const int slots = heroSlotCount();
    background_ = engine::Sprite::createWithName(TMFormat("squadHeadBg_%i.png", style));
    background_->setAnchorPoint(engine::Vec2(0, 0));
    content_->addChild(background_);
    const engine::Size bs = background_->getContentSize();
    // The background's anchor is its corner: hit tests use its centre.
    background_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    background_->setPosition(bs.width / 2, bs.height / 2);
    const engine::Vec2 mid = background_->getPosition();

    auto* lock = engine::Sprite::createWithName("squadLockIcon.png");
    lock->setScale(0.9f);
    lock->setPosition(mid.x, mid.y + 5);
    content_->addChild(lock);
    auto* level = engine::LabelBMFont::create(TMFormat("Lv:%i", KTStatic::shared()->getSlotUnlockLevel(slot)).c_str(),
                                              "buld_huangsezi.fnt");
    level->setScale(0.8f);
    level->setPosition(mid.x, mid.y - 18);
    level->setName("unlockLevel");
    content_->addChild(level);
    locked_ = slot >= slots;
    if (!locked_) {
        lock->setVisible(false);
        level->setVisible(false);
        if (style == 0) {
            auto* hint = engine::Sprite::createWithName("icon_shangzhen_hint.png");
            hint->setPosition(lock->getPosition());
            content_->addChild(hint);
        }
    }

    ReturnBaseData* record = ReturnBaseData::instance();
    const Json::Value& card = kt::json::element(kt::json::element(record->squadTable, squadRow()), slot);
    const int pos = kt::json::intAt(card, ("card_pos" + std::to_string(record->getCurrentSquad())).c_str());
    if (pos == slot + 1 && pos <= slots) {
        const int index = kt::json::intAt(card, "card_index");
        const Json::Value& hero = KTStatic::shared()->getHeroJson(index);
        const int pid = kt::json::intAt(hero, "pid");
        auto* head = engine::Sprite::createWithName(TMFormat("%i_small.png", pid != 0 ? pid : index));
        head->setPosition(mid);
        head->setName("head");
        content_->addChild(head);
        if (style == 0) {
            head->setScale(0.7f);
            auto* rim = engine::Sprite::createWithName(TMFormat("squadRect_%i.png", kt::json::intAt(hero, "star")));
            rim->setPosition(head->getContentSize().width / 2, head->getContentSize().height / 2);
            head->addChild(rim);
        }
    }
    frame_ = engine::Sprite::createWithName(style == 0 ? "squadRectChoice_0.png" : "squadRectNormal.png");
    frame_->setPosition(mid);
    frame_->setVisible(false);
    content_->addChild(frame_, 1);
    setContentSize(bs);
}

// ---- strip ------------------------------------------------------------------------------------

SquadHeadList::~SquadHeadList() = default;

void SquadHeadList::initSquadHeadList(int style, const engine::Vec2& position) {
    ReturnBaseData::instance()->initSquadJson();
    style_ = style;
    heroSlots_ = heroSlotCount();
    const int count = heroSlots_ + 1 <= SquadHeadCell::kMaxCells ? heroSlots_ + 1 : heroSlots_;
    const float W = GameLayer::instance()->winSize.width;

    background_ = engine::Sprite::createWithName(TMFormat("squadBg_%i.png", style));
    background_->setPosition(position);
    addChild(background_);
    auto* left = engine::Sprite::createWithName(TMFormat("squadBgMark_%i.png", style));
    auto* right = engine::Sprite::createWithName(TMFormat("squadBgMark_%i.png", style));
    const engine::Size ps = left->getContentSize();
    left->setPosition(ps.width / 2, position.y + 0.03f * ps.height);
    right->setPosition(W - ps.width / 2, position.y + 0.03f * ps.height);
    addChild(left);
    addChild(right);
    float viewEnd = W - ps.width;
    if (style == 0) {
        left->addChild(engine::Sprite::createWithName("squadBgFont1.png"));
        right->addChild(engine::Sprite::createWithName("squadBgFont2.png"));
    } else {
        right->setVisible(false);
        auto* formation = engine::MenuItemImage::create("setFormationButt.png", "setFormationButt.png", this,
                                                        engine::selector(&SquadHeadList::setFormationButtDown));
        formation->setTutorialTag(200011);
        formation->setPosition(left->getPositionX() + ps.width / 2 + 0.55f * formation->getContentSize().width,
                               left->getPositionY());
        auto* menu = engine::Menu::createWithArray({formation});
        menu->setPosition(0, 0);
        menu->setTouchPriority(0);
        addChild(menu, 1);
        viewEnd = W;
    }

    auto* tmpl = engine::Sprite::createWithName(TMFormat("squadHeadBg_%i.png", style));
    cellWidth_ = tmpl->getContentSize().width;
    const float viewX = ps.width;
    scroll_ = MyScrollView::create(engine::Size(std::max(0.f, viewEnd - viewX), ps.height), nullptr);
    scroll_->scrollAxis = MyScrollView::kAxisHorizontal;
    scroll_->setPosition(viewX, left->getPositionY() - ps.height / 2);
    scroll_->itemExtent = cellWidth_;
    scroll_->itemTotal = count;
    scroll_->dragOutside = true;
    scroll_->noSnap = true;
    scroll_->layoutSign = cellWidth_ * static_cast<float>(count) > scroll_->getViewSize().width ? -1 : 1;
    scroll_->setIsSwallowTouch(false);
    addChild(scroll_);

    for (int slot = 0; slot < count; ++slot) {
        engine::RefPtr<SquadHeadCell> cell = engine::adopt(new SquadHeadCell());
        cell->initSquadHeadCell(style, slot);
        cell->setPosition(static_cast<float>(slot) * cellWidth_, 5);
        scroll_->addChild(cell, 0, slot);
        cells_.push_back(cell);
    }
    if (style == 1) getCurrHeadRectEffect(GameLayer::instance()->get_currentSelectedKeltoSlot());
}

SquadHeadCell* SquadHeadList::cellAt(const engine::Vec2& world) const {
    for (const auto& cell : cells_) {
        if (hits(cell.get(), world)) return cell.get();
    }
    return nullptr;
}

void SquadHeadList::getCurrHeadRectEffect(int slot) {
    const float W = GameLayer::instance()->winSize.width;
    for (const auto& cell : cells_) {
        const bool shown = cell->getSlot() == slot;
        cell->getFrame()->setVisible(shown);
        if (!shown || cellWidth_ <= 0) continue;
        const engine::Sprite* frame = cell->getFrame();
        const float x = frame->getParent()->convertToWorldSpace(frame->getPosition()).x;
        int shift = 0;
        if (x > W) {
            shift = -static_cast<int>(cellWidth_ * std::floor((x - W) / cellWidth_ + 1));
        } else if (x < W - scroll_->getViewSize().width) {
            shift = static_cast<int>(cellWidth_);
        }
        lastShift_ = shift;
        // Straight onto the container: the shift is not clamped to the scroll limits.
        engine::Node* box = scroll_->getContainer();
        box->setPosition(box->getPositionX() + static_cast<float>(shift), box->getPositionY());
    }
}

bool SquadHeadList::checkTouchSquadHead(const engine::Vec2& world) {
    SquadHeadCell* cell = cellAt(world);
    if (!cell) return false;
    const int slot = cell->getSlot();
    const int level = ReturnBaseData::instance()->getLevel();
    if (slot == heroSlots_ && level <= 149) {
        const Json::Value& steps = KTStatic::shared()->getConfigJson("slotlevel");
        const int n = kt::json::size(steps);
        for (int j = 1; j < n; ++j) {
            const int from = kt::json::toInt(kt::json::element(kt::json::element(steps, j - 1), 0));
            const int to = kt::json::toInt(kt::json::element(kt::json::element(steps, j), 0));
            if (level >= from && level < to) {
                const std::string text = TMSafeFormat(KTStatic::shared()->getTipByID(51369), {to});
                MyMessageNotice::openMessageNotice(text.c_str(), 0);
            }
        }
        return false;
    }
    GameLayer::instance()->set_currentSelectedKeltoSlot(slot);
    if (slot == 1) TutorialManager::shared()->currentStateDone();
    getCurrHeadRectEffect(slot);
    if (style_ == 0) {
        // The squad tab replaces the home screen and this strip with it.
        if (ScreenUI* hub = ScreenUI::existing()) hub->squadButtDown();
    }
    return true;
}

void SquadHeadList::checkTouchCollideRect(const engine::Vec2& world, int released) {
    if (released != 0) {
        getCurrHeadRectEffect(-1);
        return;
    }
    for (const auto& cell : cells_) {
        if (cell->getSlot() < heroSlots_ && hits(cell.get(), world)) getCurrHeadRectEffect(cell->getSlot());
    }
}

void SquadHeadList::refreshCurrentSelectedCell(engine::Object*) {
    ReturnBaseData::instance()->initSquadJson();
    const int slot = GameLayer::instance()->get_currentSelectedKeltoSlot();
    if (slot < 0 || slot >= static_cast<int>(cells_.size())) return;
    cells_[slot]->updateSquadHeadCell(style_, slot);
    cells_[slot]->getFrame()->setVisible(true);
}

void SquadHeadList::setFormationButtDown(engine::Object*) {
    TMSound::shared()->playEffect("sound/otherSound/os_1.mp3");
    // The formation screen comes with the squad screens; a stand-in takes its place.
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(SquadStandIn::create("SetSquadLayer"));
    TutorialManager::shared()->currentStateDone();
}

void SquadHeadList::onEnter() {
    engine::Layer::onEnter();
    TMMessageManager::shared()->registerObserver(kSquadChangedMessage, this,
                                                 &SquadHeadList::refreshCurrentSelectedCell);
}

void SquadHeadList::onExit() {
    TMMessageManager::shared()->unregisterObserver(kSquadChangedMessage, this,
                                                   &SquadHeadList::refreshCurrentSelectedCell);
    engine::Layer::onExit();
}
