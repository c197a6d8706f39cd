// The gems: the feature's single entry. It owns the gem model, opens and releases every
// gem screen, writes the seven gem requests itself and reads their replies ("ob", "oi",
// "og", "or", "od", "oe", "of"), offered to it by the dispatcher's hand-off after the
// world boss. Made on first use; never destroyed.
//
// "oi", "og" and "or" keep the item, slot and gem they name until their own reply, matched
// by code in send order, so a late reply applies what its request asked and not what the
// screens show by then. What the requests of an ended session kept is dropped: their
// replies never come.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemModel.h"
#include "Classes/net/KTControllerCodes.h"
#include "engine/Object.h"
#include "framework/KTShared.h"

class TMInputStream;
class KTGemCompositeView;
class KTGemInlayView;
class KTGemMenuView;
class KTGemRecastView;
class KTGemSelect;

class KTGemController : public engine::Object, public KTShared<KTGemController> {
public:
    using KTShared<KTGemController>::shared;
    // Makes the model and fills its rule tables from the static data.
    virtual bool init();
    virtual KTGemModel* getModel() const { return model_.get(); }

    // Every reply, after the world boss, the stream right after the status.
    void receiveRespose(const char* code, int status, TMInputStream* stream);
    const KTControllerCodes& replyCodes() const { return codes_; }
    // The codes receiveRespose acts on.
    static constexpr const char* kReplyCodes[] = {"ob", "oi", "og", "or", "od", "oe", "of"};

    // ---- screens ----------------------------------------------------------------------
    // Opening a screen replaces one of its kind still held; each is dropped again when it
    // is taken off its parent. The composite, fuse and inlay screens open from the level
    // in config "gem" "levelLimit".
    void openMenuView();
    void releaseMenuView();
    KTGemMenuView* menuView() const { return menuView_.get(); }
    void openInlayView(int equipId);
    void releaseInlayView();
    KTGemInlayView* inlayView() const { return inlayView_.get(); }
    void openRecastView();
    void releaseRecastView();
    KTGemRecastView* recastView() const { return recastView_.get(); }
    void openCompositeView(int gemId);
    void openFuseView();
    void releaseCompositeView();
    KTGemCompositeView* compositeView() const { return compositeView_.get(); }

    // ---- the picker: each form opens only over its own screen ---------------------------
    // A composite slot lists only gems of the other slot's kind, never that gem itself.
    void openCompositeSelectView(int slot);
    void openInlaySelectView(int slot);
    void openEquipSelectView();
    void openFuseTwoSelectView(int slot);
    void openFuseThreeSelectView(int slot);
    void openSplitSelectView();
    void releaseSelectView();
    KTGemSelect* selectView() const { return selectView_.get(); }

    // ---- help panels, on the popup stack ----------------------------------------------
    void openCompositeReadmePopup();
    void openFuseReadmePopup();
    void openInlayReadmePopup();
    void openRecastReadmePopup();

    // ---- choices from the picker and the screens --------------------------------------
    void selectGem(int gemId);
    void demountGem(int slot);
    void selectEquip(int equipId);
    void selectGem_fuseTwo(int gemId, int slot);
    void selectGem_fuseThree(int gemId, int slot);
    void selectGem_split(int gemId);
    void addLuckyStone();
    void reduceLuckyStone();
    void updateGold();
    void quickUnloadBtnDown();

    // ---- requests ---------------------------------------------------------------------
    void sendRequestExchange(int gemIndex, int count);
    void sendRequestBatchComposite(int resultGem, int count, int stones, int gold);
    void sendRequestFuseTwo(int resultGem, int count);
    void sendRequestSplit(int gemIndex, int count);
    void sendRequestInlay(int equipId, int slot, int action, int gemId);
    void sendRequestQuickUnload(int equipId);
    void sendRequestRecast(int equipId, const std::vector<int>& flags, int n);

    // Tests only: a new model with the tables read again, no kept requests.
    void resetForTests();

private:
    friend class KTShared<KTGemController>;
    KTGemController();
    ~KTGemController() override;

    // The player level is below config "gem" "levelLimit": a toast, and false.
    bool passesLevelGate() const;
    void openComposite();
    template <class Init>
    void openSelect(Init init);
    void readReply(const char* code, int status, TMInputStream* stream);

    engine::RefPtr<KTGemModel> model_;
    engine::RefPtr<KTGemMenuView> menuView_;
    engine::RefPtr<KTGemCompositeView> compositeView_;
    engine::RefPtr<KTGemInlayView> inlayView_;
    engine::RefPtr<KTGemRecastView> recastView_;
    engine::RefPtr<KTGemSelect> selectView_;
    template <class T>
    struct Kept {
        uint64_t session;
        T ask;
    };
    std::deque<Kept<KTGemInlayAsk>> inlayAsks_;
    std::deque<Kept<int>> unloadAsks_;
    std::deque<Kept<int>> recastAsks_;

    KTControllerCodes codes_{"KTGemController", kReplyCodes};
};
