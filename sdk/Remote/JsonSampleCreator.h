#pragma once
// Authoring aid: prints the JSON of two sample by-level tables, the text an author
// pastes into the remote console.
#include "platform/engine/Object.h"
#include "sdk/Remote/ByLevelCollection.h"

namespace ZorvanSdk {

class JsonSampleCreator : public engine::Component {
public:
    IntByLevelCollection interstitialTimeGapByLevel;
    StringByLevelCollection rewardedAdIdByLevel;
    int test1 = 0;

    void LogTimeGap() const;
};

}  // namespace ZorvanSdk
