// The login and loading screen of game state 0. The root layer makes a new one every
// time it enters state 0 and keeps it as the current login screen until the next entry.
//
// The whole road runs here, each stage starting the next from its completion handler:
//   1. the online configuration (LoadScreen.cpp), then the channel's initialisation;
//   2. the version check, the resource check and download with the loading bar
//      (LoadScreenUpdate.cpp);
//   3. the channel login, or a channel token verified by the auth service
//      (LoadScreenChannel.cpp);
//   4. the server list, the connection and the login request, and the login replies
//      (LoadScreenServers.cpp);
//   5. the device's roles, account binding and the own-account forms
//      (LoadScreenAccounts.cpp).
// The screen is the platform delegate from the moment its configuration is applied until
// it is destroyed (the main game's channel callbacks reach it too); a destroyed screen is
// no longer the delegate. It is the delegate of every alert it opens.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>

#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/EditBox.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"
#include "framework/TMHttp.h"
#include "framework/TMLayer.h"
#include "framework/TMProgressBar.h"
#include "framework/platform/TMPlatform.h"

struct TMServerItem;
class VillageMapForLogin;

class LoadScreen : public TMLayer,
                   public TMPlatformDelegate,
                   public MyAlertViewDelegate,
                   public engine::EditBoxDelegate {
public:
    // The node tag of plain notices, which AlertViewButtDown ignores.
    static constexpr int kNoticeTag = 7788;
    static constexpr unsigned int kHttpTimeout = 30;
    // The loading view's geometry: the percentage travels above the bar from 86 to 235.
    static constexpr float kPercentStartX = 86.f;
    static constexpr float kBarTravel = 298.f;
    static constexpr float kBarY = 50.f;
    // Server list: the scroll view's size and the height of one item.
    static constexpr float kServerViewWidth = 162.f;
    static constexpr float kServerViewHeight = 175.f;
    static constexpr float kServerItemHeight = 35.f;
    static constexpr int kNameTag = 999;
    static constexpr int kBindingPictureTag = 1001;
    static constexpr int kBindingTextTag = 1002;

    static LoadScreen* create();
    LoadScreen();
    ~LoadScreen() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;

    // ---- online configuration (LoadScreen.cpp) ------------------------------------------
    void getServerConfigs();
    void onGetServerConfigs(TMHttpStatus status, const char* body, unsigned long length, void* userData);
    void onUpdateConfigParams();
    // The auth service's base address, and the account service's ("5-7-status" "test" or
    // "public": the auth service's). Each ends with "/".
    std::string getIndexServerIP() const;
    std::string getAccountServerIP() const;
    void AlertViewButtDown(MyAlertView* alert) override;
    // Stops the socket and the HTTP client when they run and ends the engine.
    void exitGame();

    // ---- version and resources (LoadScreenUpdate.cpp) -----------------------------------
    void onPlatformInited() override;
    void onPlatformUpdateVersion(TMPlatformVersionUpdateResult result) override;
    void onCheckResource(intptr_t code, intptr_t totalBytes);
    void onUpdateResourceProgress(intptr_t downloaded, intptr_t total);
    void onUpdateResource(intptr_t code);
    void _setProgress(unsigned int progress, unsigned int maximum);
    void onCheckPlatformStatus();
    // Per frame after the resource check, until the static tables are whole.
    void loadTablesAhead(float dt);
    // The village behind the screen: its landscape is made on the frame after the online
    // configuration's answer (or kBackdropLatest seconds after the screen opens when that
    // answer is slow), and it is shown with its buildings on the frame after that. The frame
    // that opens the screen also took down the screen before it, and the answer's frame reads
    // the configuration.
    void addBackdrop(float dt);
    void showBackdrop(float dt);
    static constexpr float kBackdropLatest = 0.25f;
    bool backdropAsked_ = false;
    bool backdropAdded_ = false;
    engine::RefPtr<VillageMapForLogin> pendingBackdrop_;
    // The megabytes shown by the update question: total / 1024 / 1024, at least 0.01.
    static double updateMegabytes(int64_t totalBytes);

    // ---- channel login and verification (LoadScreenChannel.cpp) -------------------------
    void onPlatformLoginSuccess(TMPlatformLoginResult result) override;
    void onPlatformLoginFail(TMPlatformLoginResult result) override;
    void onPlatformUserLogOut() override;
    void onPlatformSessionInvalid() override;
    void onPlatformLeavePlatform() override;
    void onPlatformGotAuthCode(const std::string& code) override;
    void onPlatformSendAndX7Token(const std::string& token, int flag) override;
    void onPlatformSendSid(const std::string& sid) override;
    void onPlatformSendYKSession(const std::string& session) override;
    void onPlatformSendLxST(const std::string& token) override;
    void onPlatformSendQOVAuth(const std::string& code) override;
    void onPlatformSendPIPAInfo(const std::string& info) override;
    void onPlatformSendKYToken(const std::string& token) override;
    void onPlatformSendPPToken(const std::string& token) override;
    void onPlatformSendX7Token(const std::string& token) override;
    void onSendTWCode(const std::string& code) override;
    void onSDKOriginLogin(const std::string& name, const std::string& password) override;
    void onPlatformBuyGoodSuccess(const std::string& first, const std::string& second, const std::string& third,
                                  void* context) override;
    void onPlatformBuyGoodFail() override;
    // The verification replies; the user data is the verification's row.
    void onVerification(TMHttpStatus status, const char* body, unsigned long length, void* userData);
    void onVerifyLoginInfo(TMHttpStatus status, const char* body, unsigned long length, void* userData);

    // ---- server list, connection, login (LoadScreenServers.cpp) -------------------------
    void onUpdateServerList(intptr_t result);
    void showServerList();
    TMTouchableSpriteSimple* _createServerItem(TMServerItem* server, bool selected);
    void onSelectServerItem(engine::Object* sender);
    void addServerName();
    void selectServer(engine::Object* sender = nullptr);
    void requestMergeInfo();
    void onMergeServerInfo(TMHttpStatus status, const char* body, unsigned long length, void* userData);
    void mergeServersInfoButtDown(engine::Object* sender = nullptr);
    void onStartGame(engine::Object* sender = nullptr);
    void bindingLoginGame();
    bool _checkServerAndConnect();
    void OnHandShakeSuccess(engine::Object* sender = nullptr);
    void startStartGame();
    void startSignIn();
    void startBindACC();
    void signinFailed(engine::Object* status);
    void mergeServerLayer(engine::Object* sender = nullptr);
    void showDeviceIdLoginRole(engine::Object* sender = nullptr);

    // ---- accounts and binding (LoadScreenAccounts.cpp) ----------------------------------
    void removeAllAccountLayer();
    void showLoginScreen_deviceId(engine::Object* sender = nullptr);
    void showLoginScreen(engine::Object* sender = nullptr);
    void showSigninScreen(engine::Object* sender = nullptr);
    void signup(engine::Object* sender = nullptr);
    void changePassword(engine::Object* sender = nullptr);
    void backFromSignupScreen(engine::Object* sender = nullptr);
    void backFromSelectAccountScreen(engine::Object* sender = nullptr);
    void signin(engine::Object* sender = nullptr);
    void signupSure(engine::Object* sender = nullptr);
    void changeSure(engine::Object* sender = nullptr);
    void bindingSure(engine::Object* sender = nullptr);
    void startGame(engine::Object* sender = nullptr);
    void accountLoginBtnDown(engine::Object* sender = nullptr);
    void showBindingLayer();
    void onSignup(TMHttpStatus status, const char* body, unsigned long length, void* userData);
    void onChange(TMHttpStatus status, const char* body, unsigned long length, void* userData);
    bool validateUsername(bool fromForm) const;
    bool validatePassword(bool fromForm) const;
    bool validateOldPassword() const;
    void signinSuccess(engine::Object* sender = nullptr);
    void showBindingPopupLayer(engine::Object* sender = nullptr);
    void deviceIdLoginNoRole(engine::Object* sender = nullptr);
    void bindingSuccess(engine::Object* sender = nullptr);
    void bindingFaild(engine::Object* sender = nullptr);
    void selecteBindingSure(engine::Object* sender = nullptr);
    void selecteBindingCancel(engine::Object* sender = nullptr);
    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;
    void updateEditBoxOnce(float dt);
    // Visible ASCII only (33 to 126), in order.
    static std::string filterTyped(const std::string& text);
    // A notice: empty tag, the tip's text, "sure", node tag 7788.
    static MyAlertView* notice(int tip);

    // ---- read by tests and walks ----------------------------------------------------------
    engine::Sprite* getLogo() const { return logo_; }
    TMProgressBar* getProgressBar() const { return progressBar_; }
    engine::LabelTTF* getPercentLabel() const { return percentLabel_; }
    engine::Sprite* getPercentSign() const { return percentSign_; }
    engine::LabelTTF* getStatusLabel() const { return statusLabel_; }
    engine::Node* getServerListLayer() const { return serverListLayer_; }
    TMTouchableSpriteSimple* getSelectedServerItem() const { return selectedServerItem_; }
    MyScrollView* getServerScroll() const { return serverScroll_; }
    TMButton* getEnterButton() const { return enterButton_; }
    TMButton* getMergeInfoButton() const { return mergeInfoButton_; }
    engine::Node* getAccountLayer() const { return accountLayer_; }
    engine::Node* getSigninLayer() const { return signinLayer_; }
    engine::Node* getSignupLayer() const { return signupLayer_; }
    engine::Node* getChangePasswordLayer() const { return changePasswordLayer_; }
    TMButton* getAccountButton() const { return accountButton_; }
    TMButton* getServerButton() const { return serverButton_; }
    TMButton* getStartButton() const { return startButton_; }
    engine::EditBox* getNameBox() const { return nameBox_; }
    engine::EditBox* getPasswordBox() const { return passwordBox_; }
    engine::EditBox* getConfirmBox() const { return confirmBox_; }
    engine::EditBox* getOldPasswordBox() const { return oldPasswordBox_; }
    int getPendingLoginAction() const { return pendingLoginAction_; }
    bool getAccountSelectEnabled() const { return accountSelectEnabled_; }
    const Json::Value& getMergeInfo() const { return mergeInfo_; }
    // True while this is the root layer's login screen. A screen the root layer has
    // replaced may still get the answers of its requests (they hold it until then); it
    // ignores them, so they cannot act for the screen that replaced it.
    bool isCurrent() const;
    // The text a word-table key shows (the key itself when the table lacks it).
    static std::string word(const char* key);

    const char* typeName() const override { return "LoadScreen"; }

private:
    friend struct LoadScreenParts;
    void makePercentLabel();
    void makeStatusLabel(const char* key);
    void setStatus(const char* key);
    void openAlert(const char* tag, const std::string& text, bool withCancel);
    void verify(int row, const std::string& query, const std::string& form);
    template <class T>
    static void removeIfShown(T*& node) {
        if (node) node->removeFromParentAndCleanup(true);
        node = nullptr;
    }
    // The account view's buttons, the saved name, the server's name and the merge button.
    void openAccountView();
    // Reads a view's scene file onto the screen at (0, 0), z-order 1.
    engine::Node* openView(const char* file);
    engine::EditBox* makeBox(engine::Node* placeholder, const char* hint, bool password, bool delegated);
    TMButton* replaceWithButton(const char* frame, engine::SelCallFuncO handler, engine::Node* placeholder);
    void placeMergeButton(engine::Vec2 where);

    engine::Sprite* logo_ = nullptr;
    TMProgressBar* progressBar_ = nullptr;
    engine::LabelTTF* percentLabel_ = nullptr;
    engine::Sprite* percentSign_ = nullptr;
    engine::LabelTTF* statusLabel_ = nullptr;
    engine::Node* serverListLayer_ = nullptr;
    TMTouchableSpriteSimple* selectedServerItem_ = nullptr;
    MyScrollView* serverScroll_ = nullptr;
    TMButton* enterButton_ = nullptr;
    TMButton* mergeInfoButton_ = nullptr;
    engine::Node* accountLayer_ = nullptr;
    engine::Node* signinLayer_ = nullptr;
    engine::Node* signupLayer_ = nullptr;
    engine::Node* changePasswordLayer_ = nullptr;
    TMButton* accountButton_ = nullptr;
    TMButton* serverButton_ = nullptr;
    TMButton* startButton_ = nullptr;
    engine::EditBox* nameBox_ = nullptr;
    engine::EditBox* passwordBox_ = nullptr;
    engine::EditBox* confirmBox_ = nullptr;
    engine::EditBox* oldPasswordBox_ = nullptr;
    // The box the filtered text goes back to, held until the write-back.
    engine::RefPtr<engine::EditBox> refillBox_;
    std::string refillText_;
    Json::Value mergeInfo_;
    int pendingLoginAction_ = 0;
    bool accountSelectEnabled_ = false;

    // Scene-file placeholders of the file being read (cleared when replaced).
    struct Members {
        engine::Node* selectedServerTagNode = nullptr;
        engine::Node* scrollTagNode = nullptr;
        engine::Node* enterTagNode = nullptr;
        engine::Node* backTagNode = nullptr;
        engine::Node* leftFeibiao = nullptr;
        engine::Node* rightFeibiao = nullptr;
        engine::Node* select_account = nullptr;
        engine::Node* select_server = nullptr;
        engine::Node* start_game = nullptr;
        engine::Node* signin_email = nullptr;
        engine::Node* signin_pass = nullptr;
        engine::Node* denglu_holder = nullptr;
        engine::Node* back_holder = nullptr;
        engine::Node* new_account = nullptr;
        engine::Node* change_password = nullptr;
        engine::Node* signup_sure = nullptr;
        engine::Node* signup_back = nullptr;
        engine::Node* signup_email = nullptr;
        engine::Node* signup_pass = nullptr;
        engine::Node* signup_pass_confirm = nullptr;
        engine::Node* change_sure = nullptr;
        engine::Node* change_back = nullptr;
        engine::Node* change_email = nullptr;
        engine::Node* change_old = nullptr;
        engine::Node* change_pass = nullptr;
        engine::Node* change_pass_confirm = nullptr;
    } members_;
};
