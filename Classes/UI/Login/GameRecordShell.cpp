// The game's own shell for the player record: the root layer, the tutorial and the toast.
#include "Classes/UI/GameSeams.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTRecordShell.h"
#include "Classes/widgets/MyMessageNotice.h"

namespace {

class GameRecordShell : public KTRecordShell {
public:
    // The screens after a login answer are built on the frame after its read.
    void enterMainGame() override { GameLayer::instance()->setGameStateBuiltNextFrame(GameLayer::kStateMainGame); }
    void enterRoleCreation() override {
        GameLayer::instance()->setGameStateBuiltNextFrame(GameLayer::kStateCreateRole);
    }
    void setUserId(int userId) override { GameLayer::instance()->setUserID(userId); }
    void setTutorialProgress(int step) override { TutorialManager::shared()->setProgressFromServer(step); }
    void toast(const std::string& text) override { MyMessageNotice::openMessageNotice(text.c_str(), 0); }
    int selectedSquadSlot() override {
        GameLayer* root = GameLayer::existing();
        return root ? root->get_currentSelectedKeltoSlot() : 0;
    }
};

}  // namespace

KTRecordShell* kt::ui::makeGameRecordShell() { return new GameRecordShell(); }
