// Skeletal animation for the headless build. Nothing is drawn: an armature is a node that
// knows its movements (names, durations, whether they loop), plays one at a time on the
// frame time it is given, and reports movement events to its listener.
//
// Skeleton files are read with TinyXML. The form accepted (any root element; armatures
// are found at any depth, their movements are their direct children):
//
//   <skeleton frameRate="24">
//     <armature name="loading_01" width="120" height="90">
//       <movement name="play" frames="24"/>      <!-- frames / frame rate seconds -->
//       <movement name="stay" duration="0.5"/>   <!-- seconds; wins over frames -->
//       <movement name="once" loop="0"/>         <!-- plays once unless asked to loop -->
//     </armature>
//   </skeleton>
//
//  - the frame rate is the first `frameRate` found on the movement, its armature or any
//    ancestor, else 24 frames a second;
//  - a movement without a usable duration or frame count lasts 1 second;
//  - `loop` is "0"/"false" for play-once movements, anything else (or none) loops;
//  - an armature without a usable width and height is 100 x 100 points;
//  - elements without a name are skipped; of two movements with one name the first counts.
//
// Movement events, in this order for one movement:
//  - "start": on the first update after play();
//  - "loopComplete": at the end of every pass, also the single pass of a play-once
//    movement (owners that wait for the end of a movement listen for this one);
//  - "complete": once, right after the last pass of a movement that does not loop.
// An update long enough for several passes reports each pass (at most 64 per update).
// A listener may play another movement, stop, or remove the armature from its callback:
// the events of the replaced movement stop there.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

class Armature;

namespace MovementEvent {
inline constexpr const char* kStart = "start";
inline constexpr const char* kComplete = "complete";
inline constexpr const char* kLoopComplete = "loopComplete";
}  // namespace MovementEvent

struct MovementData {
    std::string name;
    float duration = 1.f;  // seconds of one pass
    bool loop = true;
};

struct ArmatureData {
    std::string name;
    Size size;
    float frameRate = 24.f;
    std::vector<MovementData> movements;  // in file order
    const MovementData* findMovement(const std::string& name) const;
};

// Knows where each armature's files are and reads its skeleton once.
class ArmatureDataManager {
public:
    static constexpr float kDefaultFrameRate = 24.f;
    static constexpr float kDefaultMovementDuration = 1.f;
    static constexpr float kDefaultSize = 100.f;

    static ArmatureDataManager* shared();

    struct FileInfo {
        std::string armatureName;
        std::string sharedFileOwner;  // as given by the five-argument form; not used here
        std::string imageFile;
        std::string atlasFile;
        std::string skeletonFile;
    };
    void addArmatureFileInfo(const std::string& armatureName, const std::string& imageFile,
                             const std::string& atlasFile, const std::string& skeletonFile);
    // The form the game's actors call: (armature, "", image, atlas, skeleton).
    void addArmatureFileInfo(const std::string& armatureName, const std::string& sharedFileOwner,
                             const std::string& imageFile, const std::string& atlasFile,
                             const std::string& skeletonFile);
    void removeArmatureFileInfo(const std::string& armatureName);
    const FileInfo* fileInfo(const std::string& armatureName) const;
    std::vector<std::string> registeredArmatures() const;

    // The armature's data from its skeleton file, or null when the armature is not
    // registered, the file cannot be read or parsed, or it holds no armature of that name
    // (logged once per name). A file is parsed once; a failed read is tried again later.
    const ArmatureData* armatureData(const std::string& armatureName);

    // Reads the skeleton form above; false when the text is not well-formed XML.
    static bool parseSkeleton(const std::string& xml, std::vector<ArmatureData>& out);

    // Forgets registrations and parsed files (tests).
    void purge();

private:
    ArmatureDataManager() = default;
    std::map<std::string, FileInfo> files_;
    std::map<std::string, std::vector<ArmatureData>> parsed_;  // by skeleton file
    std::set<std::string> reported_;
};

// Receives the movement events of an armature.
class ArmatureAnimationCallback {
public:
    virtual ~ArmatureAnimationCallback() = default;
    virtual void onMovementEvent(Armature* armature, const std::string& eventType, const std::string& movementId) = 0;
};
using SelMovementEvent = void (Object::*)(Armature*, const std::string&, const std::string&);

// The movement player of one armature.
class ArmatureAnimation : public Object {
public:
    static constexpr int kFromData = -1;  // durations and loop taken from the data
    static constexpr int kEasingFromData = 10000;

    // Starts a movement from its beginning. durationTo: frames of transition before the
    // first pass; durationTween: frames one pass lasts instead of the data's duration;
    // loop: 0 once, > 0 for ever, kFromData keeps the flag set with setLoop() or else the
    // movement's own. The easing is recorded only. An unknown movement is logged and
    // changes nothing.
    void play(const std::string& movement, int durationTo = kFromData, int durationTween = kFromData,
              int loop = kFromData, int tweenEasing = kEasingFromData);
    void playByIndex(size_t index, int durationTo = kFromData, int durationTween = kFromData, int loop = kFromData,
                     int tweenEasing = kEasingFromData);
    // 0 plays once, > 0 loops, < 0 goes back to the movement's own flag. Applies to the
    // movement now playing too: a loop switched off ends it after the current pass.
    void setLoop(int loop);
    int getLoop() const { return loop_; }
    // Whether the current movement will start another pass after this one.
    bool willLoop() const;

    void pause();
    void resume();
    // Ends the movement without any event.
    void stop();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // True once a play-once movement has reported "complete".
    bool isComplete() const { return complete_; }

    const std::string& getCurrentMovementId() const { return movement_; }
    std::vector<std::string> getMovementNames() const;
    size_t getMovementCount() const;
    // Seconds of one pass of the movement; negative when there is none of that name.
    float getMovementDuration(const std::string& movement) const;
    // Seconds into the current pass.
    double getCurrentTime() const { return time_; }
    unsigned int getLoopsCompleted() const { return loops_; }

    void setSpeedScale(float scale);
    float getSpeedScale() const { return speed_; }

    // Advances by dt seconds (times the speed scale) and reports events.
    void update(float dt);

    // Test hook: ends the current movement at once, as if its last pass were over:
    // "start" if not yet reported, "loopComplete", then "complete" (also for a looping one).
    void endCurrentMovementNow();

    struct PlayRecord {
        std::string movement;
        int durationTo, durationTween, loop, tweenEasing;
    };
    const std::vector<PlayRecord>& playHistory() const { return plays_; }
    struct EventRecord {
        std::string type;
        std::string movement;
    };
    const std::vector<EventRecord>& eventHistory() const { return events_; }

private:
    friend class Armature;
    explicit ArmatureAnimation(Armature* owner) : owner_(owner) {}
    bool emit(const char* type, uint64_t generation);
    double passLength() const { return duration_ + leadIn_; }
    void finish(uint64_t generation);

    Armature* owner_;  // not retained: the armature owns this object
    std::string movement_;
    bool movementLoops_ = true;  // the data's flag of the current movement
    int loop_ = kFromData;
    double duration_ = 0;
    double leadIn_ = 0;
    double time_ = 0;
    float speed_ = 1.f;
    bool playing_ = false;
    bool paused_ = false;
    bool complete_ = false;
    bool startReported_ = false;
    unsigned int loops_ = 0;
    uint64_t generation_ = 0;
    std::vector<PlayRecord> plays_;
    std::vector<EventRecord> events_;
};

class Armature : public Node {
public:
    ~Armature() override;
    // Null when the armature's data cannot be loaded (see ArmatureDataManager).
    static Armature* create(const std::string& armatureName);

    const std::string& getArmatureName() const { return name_; }
    ArmatureAnimation* getAnimation() const { return animation_; }
    const ArmatureData& getData() const { return data_; }

    // The node that draws the bones. Here it is the armature itself, so an owner that adds
    // it as a child shows the armature in the tree.
    Node* getDisplayBatchNode() { return this; }
    Node* getDisPlayBatchNode() { return getDisplayBatchNode(); }

    // Listeners are not retained; one that goes before the armature clears itself. Both
    // forms may be set; the interface is told first. Each is retained while it is called.
    void setAnimationCallback(ArmatureAnimationCallback* listener) { listener_ = listener; }
    ArmatureAnimationCallback* getAnimationCallback() const { return listener_; }
    void setMovementEventCallback(Object* target, SelMovementEvent sel);

    // Advances the animation. The armature does not schedule itself: its owner calls this
    // every frame (or schedules the armature's update).
    void update(float dt) override;

    const char* typeName() const override { return "Armature"; }
    std::string describe() const override;

private:
    friend class ArmatureAnimation;
    Armature() = default;
    bool initWithData(const ArmatureData& data);
    void dispatchMovementEvent(const std::string& type, const std::string& movement);

    std::string name_;
    ArmatureData data_;
    RefPtr<ArmatureAnimation> animation_;
    ArmatureAnimationCallback* listener_ = nullptr;
    Object* eventTarget_ = nullptr;
    SelMovementEvent eventSel_ = nullptr;
};

}  // namespace engine
