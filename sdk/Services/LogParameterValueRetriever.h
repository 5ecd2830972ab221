#pragma once
// Where the kit's own ad events take the player's level and mode from.
#include <string>

namespace ZorvanSdk {

class ILogParameterValueRetriever {
public:
    virtual ~ILogParameterValueRetriever() = default;
    virtual int LevelDisplay() const = 0;
    virtual std::string Mode() const = 0;
};

// A source that also tells the phase and placement; nothing reads it yet.
class ILogParameterValueRetrieverExtended : public ILogParameterValueRetriever {
public:
    virtual int Phase() const = 0;
    virtual std::string Placement() const = 0;
};

// Used when the game supplies no source: the level and mode last sent with a level
// start, kept in preferences.
class DummyLogParameterValueRetriever : public ILogParameterValueRetriever {
public:
    static int UserPropertyLevel();
    static void SetUserPropertyLevel(int level);
    static std::string UserPropertyMode();
    static void SetUserPropertyMode(const std::string& mode);

    int Level() const { return UserPropertyLevel(); }
    int LevelDisplay() const override { return UserPropertyLevel(); }
    std::string Mode() const override { return UserPropertyMode(); }
};

}  // namespace ZorvanSdk
