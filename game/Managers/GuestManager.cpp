/*
 * Runs the waiting line from level start to clean-up. Setup fills guestInLine, which shrinks as
 * passengers board, guestList, which keeps the seated ones too, and queueSpawnGuest, which refills
 * the tail one colour per boarding. A parked car, a front passenger in place and a re-sort all
 * lead to GetReadyCar and then CheckMoveToCar, and a failed car search doubles as the test for a
 * lost level. The walk-in routine starts the emoji routine when it is done, and Clear stops both
 * before it despawns the figures.
 */
#include "game/Managers/GuestManager.h"

#include <algorithm>

#include "game/Managers/BoardingRules.h"
#include "game/Managers/DataManager.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/ParkingLotManager.h"
#include "game/Objects/Car.h"
#include "game/Objects/Guest.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Pool.h"
#include "platform/engine/Random.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Tween.h"

namespace game {

using engine::Vec3;

void GuestManager::Start() {
    if (subscribed_) return;
    // Set even when vars is missing, so a later Start does not subscribe again; vars has to be
    // wired before the first call.
    subscribed_ = true;
    Car::OnParking.Subscribe([this](Car*) { OnCarParking(); }, this);
    Guest::OnReadyToEnterCar.Subscribe([this](Guest* g) { OnGuestReady(g); }, this);
    if (!vars) {
        engine::Debug::LogError("GuestManager: no shared variables; the queue does not follow the level");
        return;
    }
    vars->OnStartLevel.Subscribe([this] { Setup(); }, this);
    vars->gameState.Subscribe(
        [this](const GameState& s) {
            if (s == GameState::Home) Clear();
        },
        this);
}

// Figures are made until guestList holds kMaxSpawned; colours after that wait in queueSpawnGuest.
// Groups of 20 and 10 give 20 + 5 figures and 5 waiting colours. isBlockInteract stays true until
// IeWalkIn resets it.
void GuestManager::Setup() {
    Clear();
    if (vars) vars->isBlockInteract = true;
    emojiTimer = 0;
    if (levelSource)
        levelData = levelSource();
    else if (DataManager* data = DataManager::Instance())
        levelData = data->levelData();
    else
        levelData = nullptr;
    if (!levelData) {
        engine::Debug::LogError("GuestManager: no level record; the queue stays empty");
        levelData = std::make_shared<LevelData>();
    }
    for (const GuestData& group : levelData->guestDatas)
        for (int i = 0; i < group.number; ++i) {
            if (static_cast<int>(guestList.size()) < kMaxSpawned)
                SpawnGuest(group.eColor);
            else
                queueSpawnGuest.push_back(group.eColor);
        }
    walkingIn_ = true;
    StartCoroutine("IeWalkIn", IeWalkIn());
    ShowCount();
}

void GuestManager::Clear() {
    // The routines stop first, as they index the lists emptied below. DespawnAll reads guestList,
    // so the clears come after it.
    StopAllCoroutines();
    walkingIn_ = false;
    DespawnAll();
    guestInLine.clear();
    guestList.clear();
    queueSpawnGuest.clear();
}

// An index past the last place is clamped to it, so with 12 places the passengers from index 11 on
// share one spot when the line closes up. With no places at all, everyone is sent to the entrance.
Vec3 GuestManager::PlacePosition(size_t index) const {
    if (waitingPosition.empty()) return waitEntrance ? waitEntrance->position() : Vec3{};
    index = std::min(index, waitingPosition.size() - 1);
    return waitingPosition[index] ? waitingPosition[index]->position() : Vec3{};
}

engine::Routine GuestManager::IeWalkIn() {
    for (size_t i = 0; i < guestInLine.size(); ++i) {
        co_await engine::WaitForSeconds(kWalkInGap);
        if (i >= waitingPosition.size()) break;  // the rest wait at the entrance
        std::vector<Vec3> path;
        // The path runs from the tail place forward to the passenger's own: with 12 places,
        // passenger 10 walks 11, 10 and passenger 0 walks 11 down to 0.
        for (size_t k = waitingPosition.size(); k-- > i;) path.push_back(PlacePosition(k));
        guestInLine[i]->MoveTo(path);
    }
    // Right after the last one was sent, not when it arrives.
    walkingIn_ = false;
    if (vars) vars->isBlockInteract = false;
    emojiHappyCount = 0;
    isDelayFirstEmoji = true;
    // A level already ended (a cheat win or loss during the walk-in) starts no car moves:
    // the next level's booster or tutorial must not open over its end popup.
    if (vars && !vars->isGameOver.Value()) vars->OnStartMoveCar.Raise();
    StartCoroutine("IeShowEmoji", IeShowEmoji());
}

engine::Routine GuestManager::IeShowEmoji() {
    engine::Random& rng = engine::Random::Global();
    for (;;) {
        // The flag is read only here, so a boarding during the timed wait below restarts
        // emojiTimer at once but adds its minEmojiTime pause to the next round.
        if (isDelayFirstEmoji) {
            isDelayFirstEmoji = false;
            co_await engine::WaitForSeconds(minEmojiTime);
        }
        const float wait = rng.Range(minEmojiTime, maxEmojiTime);
        while (emojiTimer < wait) {
            co_await engine::NextFrame{};
            emojiTimer += engine::Time::deltaTime();
        }
        if (guestList.empty()) co_return;
        const int range = std::min(static_cast<int>(guestList.size()), kEmojiPickRange);
        Guest* g = guestList[static_cast<size_t>(rng.Range(0, range))];
        if (g->IsInCar()) {
            // With delayEmojiHappyCount at 2, two picks of a seated passenger are skipped and the
            // third shows a bubble. A skipped pick still costs a full wait, as emojiTimer is reset
            // either way.
            if (emojiHappyCount >= delayEmojiHappyCount) {
                emojiHappyCount = 0;
                g->ShowEmoji();
            } else {
                ++emojiHappyCount;
            }
        } else {
            g->ShowEmoji();
        }
        emojiTimer = 0;
    }
}

void GuestManager::OnCarParking() {
    if (Guest* front = GetFirstGuestInLine()) CheckMoveToCar(front, GetReadyCar(front->Color()));
}

void GuestManager::OnGuestReady(Guest* sender) {
    Guest* front = GetFirstGuestInLine();
    if (!front || sender != front || front->IsMovingInLine()) return;
    if (Car* car = GetReadyCar(front->Color())) CheckMoveToCar(front, car);
}

// Has a side effect: when no parked car suits the colour it runs CheckLose before returning null,
// so ask only for the colour of the passenger really at the front.
Car* GuestManager::GetReadyCar(ObjectColor color) {
    ParkingLotManager* board = ParkingLotManager::Instance();
    if (!board) return nullptr;
    // A copy: the lose test below can run a long chain of listeners.
    const std::vector<Car*> parked = board->carsInParking;
    std::vector<ParkedCarView> views;
    views.reserve(parked.size());
    for (const Car* c : parked) views.push_back({c->Color(), c->IsFull(), static_cast<int>(c->guests.size())});
    const int pick = PickReadyCar(views, color);
    if (pick < 0) {
        CheckLose();
        return nullptr;
    }
    return parked[static_cast<size_t>(pick)];
}

void GuestManager::CheckLose() {
    engine::Debug::Log("abc check lose");
    ParkingLotManager* board = ParkingLotManager::Instance();
    if (!board) return;
    if (board->IsFullSpace() && !board->HasCarFull())
        if (GameplayManager* gm = GameplayManager::Instance()) gm->Lose();
}

void GuestManager::CheckMoveToCar(Guest* guest, Car* car) {
    if (!guest || !car || car->IsFull()) return;
    // The line closes up around the boarder: of A, B, C with A boarding, B goes to place 0 and C
    // to place 1. Walking a copy keeps the loop valid even if a move changes guestInLine.
    const std::vector<Guest*> line = guestInLine;
    size_t place = 0;
    for (Guest* g : line) {
        if (g == guest) continue;
        g->MoveTo(PlacePosition(place));
        ++place;
    }
    guest->MoveToCar(car);
    guestInLine.erase(std::remove(guestInLine.begin(), guestInLine.end(), guest), guestInLine.end());
    isDelayFirstEmoji = true;
    emojiTimer = 0;
    // One waiting colour takes the freed slot at the tail. The new figure stands at the entrance,
    // since the moves above were already given out.
    if (!queueSpawnGuest.empty()) {
        const ObjectColor next = queueSpawnGuest.front();
        queueSpawnGuest.erase(queueSpawnGuest.begin());
        SpawnGuest(next);
    }
    ShowCount();
}

void GuestManager::SortingGuest(bool onlySortCarOnSlot) {
    std::vector<ObjectColor> all;
    all.reserve(guestInLine.size() + queueSpawnGuest.size());
    for (const Guest* g : guestInLine) all.push_back(g->Color());
    all.insert(all.end(), queueSpawnGuest.begin(), queueSpawnGuest.end());

    std::vector<ColorSeats> freeSeats, movable;
    if (ParkingLotManager* board = ParkingLotManager::Instance()) {
        for (const Car* c : board->carsInParking) {
            const int open = c->Slot() - static_cast<int>(c->guests.size());
            if (open > 0) AddSeats(freeSeats, c->Color(), open);
        }
        if (!onlySortCarOnSlot) {
            // Parked cars offered just their empty seats; a car still on the board offers all of
            // its seats, and only the first five able to leave now are counted.
            const std::vector<Car*> cars = board->carsInGame;
            int taken = 0;
            for (Car* c : cars) {
                if (taken >= 5) break;
                if (board->IsParked(c) || c->IsMoving() || !c->CanMove()) continue;
                AddSeats(movable, c->Color(), c->Slot());
                ++taken;
            }
        }
    }

    const std::vector<ObjectColor> result = SortGuestColors(all, freeSeats, movable);
    queueSpawnGuest.clear();
    // Standing figures are recoloured where they are and the remainder becomes the new backlog:
    // with 25 in line and 5 waiting, results 0 to 24 recolour and 25 to 29 queue up.
    for (size_t i = 0; i < result.size(); ++i) {
        if (i < guestInLine.size())
            guestInLine[i]->ChangeColor(result[i]);
        else
            queueSpawnGuest.push_back(result[i]);
    }
    // The new front colour may suit a car that parked earlier, and recolouring raises no parking
    // event, so boarding is tried here.
    if (Guest* front = GetFirstGuestInLine()) CheckMoveToCar(front, GetReadyCar(front->Color()));
}

Guest* GuestManager::GetFirstGuestInLine() const { return guestInLine.empty() ? nullptr : guestInLine.front(); }

std::vector<ObjectColor> GuestManager::GetTopGuestColors(int amount) const {
    std::vector<ObjectColor> line;
    line.reserve(guestInLine.size());
    for (const Guest* g : guestInLine) line.push_back(g->Color());
    return TopGuestColors(line, queueSpawnGuest, amount);
}

bool GuestManager::IsEdgeGuest(const Guest* guest) const {
    return guestInLine.size() > static_cast<size_t>(kEdgeIndex) && guestInLine[kEdgeIndex] == guest;
}

// Drops the figure from guestList only. DespawnAll no longer reaches it, so returning it to the
// pool is then up to the caller.
void GuestManager::RemoveGuest(Guest* guest) {
    guestList.erase(std::remove(guestList.begin(), guestList.end(), guest), guestList.end());
}

void GuestManager::SpawnGuest(ObjectColor color) {
    const Vec3 at = waitEntrance ? waitEntrance->position() : Vec3{};
    engine::GameObject* go = engine::ObjectPool::Get().Spawn(
        guestPrefab, at, engine::SpawnRotation::Identity, guestContainer ? guestContainer->gameObject() : nullptr,
        /*firstSibling=*/true);
    Guest* g = go ? go->GetComponent<Guest>() : nullptr;
    if (!g) {
        engine::Debug::LogError("GuestManager: template " + guestPrefab + " gives no passenger");
        return;
    }
    g->Init(color);
    guestInLine.push_back(g);
    guestList.push_back(g);
}

void GuestManager::DespawnAll() {
    auto& pool = engine::ObjectPool::Get();
    const std::vector<Guest*> all = guestList;
    for (Guest* g : all) {
        // A seated passenger is also listed by its car; take it off there so the car's
        // own clean-up cannot reach the figure once the pool hands it out again.
        if (Car* car = g->BookedCar())
            car->guests.erase(std::remove(car->guests.begin(), car->guests.end(), g), car->guests.end());
        // A tween left running would go on moving the figure after the pool reuses it.
        engine::Tweens::Kill(&g->transform());
        pool.Despawn(g->gameObject());
    }
}

void GuestManager::ShowCount() {
    if (guestCount) guestCount->text = std::to_string(WaitingCount());
}

}  // namespace game
