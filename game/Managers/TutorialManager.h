#pragma once
// Placeholder of the level-1 tutorial: while it runs only its car takes taps.
#include "game/Managers/SingletonBase.h"

namespace game {

class TutorialManager : public SingletonBase<TutorialManager> {
public:
    bool isTut = false;
};

}  // namespace game
