// What each booster does when used from the bar.
#include "game/Boosters/BoosterBase.h"
#include "game/Managers/EffectManager.h"
#include "game/Managers/GuestManager.h"
#include "game/Managers/ParkingLotManager.h"
#include "game/Objects/ParkingSpace.h"

namespace game {

// The base use runs only when the board reports an empty space. Without a board or a space the
// press ends in a toast and leaves isUsingMagnet alone, but the sound plays either way.
void BoosterMagnet::Use() {
    ParkingLotManager* board = ParkingLotManager::Instance();
    if (board && board->GetEmptyParkingSpace()) {
        BoosterBase::Use();
        if (vars) vars->isUsingMagnet = true;
        ClearNav();
    } else {
        Toast("No empty space!");
    }
    PlaySound(KeySound::Btn_Open);
}

void BoosterParkingVip::Use() {
    ParkingLotManager* board = ParkingLotManager::Instance();
    ParkingSpace* vip = board ? board->vipParkingSpace : nullptr;
    // Already armed: a second press would take a second booster for the same move.
    if (!vip || !vip->IsLock() || (vars && vars->isSelectingVipCar.Value())) return;
    BoosterBase::Use();
    // This is the flag the guard above tests, so until it is cleared again a further press returns
    // before the base use, without a sound.
    if (vars) vars->isSelectingVipCar = true;
    LockInteract(true);
    ClearNav();
    PlaySound(KeySound::Booster_Vip_Click);
}

// There is no precondition here: the base use, ClearNav and the sound run even when the board or
// the effect manager is absent.
void BoosterShuffleCar::Use() {
    BoosterBase::Use();
    if (ParkingLotManager* board = ParkingLotManager::Instance()) board->RandomCarColor();
    if (EffectManager* fx = EffectManager::Instance()) fx->ShowShuffleCarEffect();
    ClearNav();
    PlaySound(KeySound::Booster_ShuffleCar);
}

void BoosterSortingGuest::Use() {
    BoosterBase::Use();
    if (GuestManager* queue = GuestManager::Instance()) queue->SortingGuest(false);
    ClearNav();
    PlaySound(KeySound::Booster_SortingGuest);
}

}  // namespace game
