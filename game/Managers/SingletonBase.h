#pragma once
// The manager base lives in game/Utils/Singleton.h.
#include "game/Utils/Singleton.h"
