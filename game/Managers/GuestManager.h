#pragma once
// The single queue of passengers beside the board. At level start it builds the queue
// from the level's colour groups (at most 25 figures; the rest wait as colours), walks
// the passengers in, and then, whenever a car parks or the front passenger has stepped
// into place, sends the front passenger to the parked car of its colour that already
// holds most passengers. With no such car and every open bay taken by cars that are not
// full, the level is lost. It also re-orders the queue for the sort booster and for a
// revive, shows emoji bubbles, and answers the front colours for the colour shuffle.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/Configs/GameConfigs.h"
#include "game/Configs/GameVariables.h"
#include "game/Objects/LevelData.h"
#include "game/Utils/Singleton.h"
#include "platform/engine/Routine.h"

namespace engine {
class TextMesh;
}

namespace game {

class Car;
class Guest;

class GuestManager : public SingletonBase<GuestManager> {
public:
    static constexpr int kMaxSpawned = 25;      // passenger figures made at a level start
    static constexpr int kEdgeIndex = 11;       // the twelfth place looks back along the queue
    static constexpr float kWalkInGap = 0.08f;  // scaled seconds between walk-in starts
    static constexpr int kEmojiPickRange = 11;  // bubbles come from the first passengers only

    // Scene wiring.
    std::string guestPrefab = "Guests/Guest";
    std::vector<engine::Transform*> waitingPosition;  // index 0 is the front
    engine::Transform* waitEntrance = nullptr;
    engine::Transform* guestContainer = nullptr;
    engine::TextMesh* guestCount = nullptr;
    GameVariables* vars = nullptr;  // isBlockInteract, gameState, OnStartLevel, OnStartMoveCar
    // The loaded level record (the data manager's by default).
    std::function<std::shared_ptr<LevelData>()> levelSource;

    std::vector<Guest*> guestInLine;  // waiting, front first
    std::vector<Guest*> guestList;    // every figure of the level, in spawn order
    float minEmojiTime = 4.0f;
    float maxEmojiTime = 9.0f;
    int delayEmojiHappyCount = 2;
    float emojiTimer = 0;
    bool isDelayFirstEmoji = false;
    int emojiHappyCount = 0;
    std::shared_ptr<LevelData> levelData;
    std::vector<ObjectColor> queueSpawnGuest;  // colours not yet spawned, front first

    void Start() override;

    void Setup();
    void Clear();
    void SortingGuest(bool onlySortCarOnSlot);
    Car* GetReadyCar(ObjectColor color);
    void CheckMoveToCar(Guest* guest, Car* car);
    void CheckLose();
    Guest* GetFirstGuestInLine() const;
    std::vector<ObjectColor> GetTopGuestColors(int amount) const;
    bool IsEdgeGuest(const Guest* guest) const;
    void RemoveGuest(Guest* guest);
    void SpawnGuest(ObjectColor color);
    void DespawnAll();

    // Passengers still waiting (standing or not yet spawned), as the count shows.
    int WaitingCount() const { return static_cast<int>(guestInLine.size() + queueSpawnGuest.size()); }
    bool walkInRunning() const { return walkingIn_; }

private:
    engine::Routine IeWalkIn();
    engine::Routine IeShowEmoji();
    engine::Vec3 PlacePosition(size_t index) const;
    void ShowCount();
    void OnCarParking();
    void OnGuestReady(Guest* sender);

    bool subscribed_ = false;
    bool walkingIn_ = false;
};

}  // namespace game
