/*
 * Keeps a process-wide registry of enum member names and turns its entries into EnumList objects.
 * The kit's own enums enter it on the first access through Names. Find copies the members out, so
 * a list follows a later registration only after Reload.
 */
#include "sdk/Attributes/EnumList.h"

#include <map>

#include "sdk/PlayerPrefEntries.h"
#include "sdk/SdkExtensions.h"
#include "sdk/Services/RemoteConfigKey.h"

namespace ZorvanSdk {

namespace {

std::map<std::string, EnumNames::Members>& Registry() {
    static std::map<std::string, EnumNames::Members> r;
    return r;
}

// Writes through Registry, not Names: Names calls this while its own static is being initialised,
// and entering that initialisation again is undefined behaviour.
void RegisterKitEnums() {
    EnumNames::Members remote;
    for (RemoteConfigKey k : AllRemoteConfigKeys()) remote.emplace_back(ToString(k), static_cast<int>(k));
    Registry()["RemoteConfigKey"] = std::move(remote);
    EnumNames::Members prefs;
    // Relies on passed_level being the last member and on values without gaps from 0; a member
    // added after it stays out of the list until this bound moves.
    for (int i = 0; i <= static_cast<int>(PlayerPrefEnum::passed_level); ++i)
        prefs.emplace_back(ToString(static_cast<PlayerPrefEnum>(i)), i);
    Registry()["PlayerPrefEnum"] = std::move(prefs);
}

std::map<std::string, EnumNames::Members>& Names() {
    // The comma expression registers the kit's enums and yields true; being a static initialiser,
    // it runs on the first call only.
    static bool made = (RegisterKitEnums(), true);
    (void)made;
    return Registry();
}

}  // namespace

std::string ToString(BuiltInEnumType t) {
    switch (t) {
#define ZORVAN_BUILT_IN_ENUM_CASE(name, value) \
    case BuiltInEnumType::name: return #name;
        ZORVAN_BUILT_IN_ENUM_TYPES(ZORVAN_BUILT_IN_ENUM_CASE)
#undef ZORVAN_BUILT_IN_ENUM_CASE
    }
    // Reached by a value cast from outside the enum, since the switch has no default.
    return {};
}

const std::vector<BuiltInEnumType>& AllBuiltInEnumTypes() {
    static const std::vector<BuiltInEnumType> all = {
#define ZORVAN_BUILT_IN_ENUM_ITEM(name, value) BuiltInEnumType::name,
        ZORVAN_BUILT_IN_ENUM_TYPES(ZORVAN_BUILT_IN_ENUM_ITEM)
#undef ZORVAN_BUILT_IN_ENUM_ITEM
    };
    return all;
}

// Registering a name again replaces its members, even for the kit's own enums.
void EnumNames::Register(const std::string& typeName, Members members) { Names()[typeName] = std::move(members); }

std::optional<EnumNames::Members> EnumNames::Find(const std::string& typeName) {
    auto it = Names().find(typeName);
    if (it == Names().end()) return std::nullopt;
    return it->second;
}

void EnumNames::Reset() {
    Names().clear();
    // Names registers the kit's enums just once per run, so after the clear they must be put back
    // here.
    RegisterKitEnums();
}

EnumList::EnumList(const std::string& typeName) { Reload(typeName); }

EnumList::EnumList(BuiltInEnumType type) { Reload(ToString(type)); }

// The registry is not asked and TypeName stays empty. A take of 0 or less gives an empty list that
// still counts as found.
EnumList::EnumList(const std::string& prefix, int take) : Found(true) {
    for (int i = 0; i < take; ++i) {
        Names.push_back(prefix + std::to_string(i));
        Values.push_back(i);
    }
}

// Clears first, so an unknown name leaves nothing of the earlier type behind.
void EnumList::Reload(const std::string& typeName) {
    TypeName = typeName;
    Names.clear();
    Values.clear();
    Found = false;
    if (auto members = EnumNames::Find(typeName)) {
        Found = true;
        for (const auto& [name, value] : *members) {
            Names.push_back(name);
            Values.push_back(value);
        }
    }
}

std::string EnumList::GetName(int value) const {
    if (Values.empty()) return "ErrNotFound_" + TypeName;
    // The first match wins when members share a value.
    for (size_t i = 0; i < Values.size() && i < Names.size(); ++i)
        if (Values[i] == value) return Names[i];
    return "ErrNotFound";
}

// Reads the registry directly and answers "not found" for an unknown type and an absent value
// alike.
std::string EnumList::GetName(const std::string& typeName, int value) {
    if (auto members = EnumNames::Find(typeName))
        for (const auto& [name, v] : *members)
            if (v == value) return name;
    return "not found";
}

bool EnumList::IsNotValid() const { return SdkExtenstions::HasDuplicate(Values); }

}  // namespace ZorvanSdk
