#pragma once
// One configuration table overridable from remote configuration. The remote key
// holds a JSON text whose fields replace those of a copy of the table; the text is
// kept in a preference so the override also holds offline at the next start.
//
// T is a ConfigurationAsset with its own type tag, a copy constructor and
//   void FromJsonOverwrite(const nlohmann::json& j);
// which replaces each field named in j whole, keeps the others, ignores unknown
// keys and throws on a value of the wrong kind.
//
// The copy is built aside and handed out only once complete: a text that does not
// fit the table leaves no override (the table itself is served) and one error line
// naming the key and the reason.
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Json.h"
#include "platform/engine/Log.h"
#include "sdk/PlayerPrefEntries.h"
#include "sdk/RemoteLoadDatabase/BaseRemoteDatabaseScript.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/Services/RemoteConfigHelper.h"
#include "sdk/Services/SharedRemoteConfigController.h"

namespace ZorvanSdk {

// The member name is both the remote key and the preference key of the stored text.
enum class RemoteConfigDatabaseKey { game_setting = 0, shop_database = 1, level_database = 2 };
const char* ToString(RemoteConfigDatabaseKey key);

template <typename T>
class BaseRemoteDatabase : public BaseRemoteDatabaseScript {
public:
    std::shared_ptr<T> RemoteDatabase;
    RemoteConfigDatabaseKey remoteKey = RemoteConfigDatabaseKey::game_setting;

    const engine::TypeTag& GetDatabaseType() const override { return T::StaticType(); }
    std::shared_ptr<ConfigurationAsset> GetDatabase() const override { return RemoteDatabase; }
    void Clear() override { Pref().Clear(); }

    // Only a table whose exact type is T replaces the source.
    void Register(std::shared_ptr<ConfigurationAsset> origin) override {
        if (origin && &origin->GetType() == &T::StaticType()) _originDatabase = std::move(origin);
    }

    void LoadRemote() override {
        const std::string key = ToString(remoteKey);
        if (FireBaseController::FireBaseRemoteReady) {
            if (RemoteConfigController::RemoteHasValue(key)) {
                const std::string text = RemoteConfigHelper::GetValueString(key);
                bool rebuilt = false;  // a text that does not fit is reported once per load
                if (text != Pref().Value()) {
                    Pref().SetValue(text);
                    ResolveDatabase();
                    rebuilt = true;
                }
                if (!RemoteDatabase && !rebuilt) ResolveDatabase();
                return;
            }
            Clear();
            RemoteDatabase.reset();
            return;
        }
        if (Pref().Exist())
            ResolveDatabase();
        else
            RemoteDatabase.reset();
    }

    void ResolveDatabase() {
        RemoteDatabase.reset();
        if (!Pref().Exist()) return;
        const std::string key = ToString(remoteKey);
        auto* origin = dynamic_cast<const T*>(_originDatabase.get());
        if (!origin) {
            engine::Debug::LogError("RemoteDatabase " + key + ": no source table to override");
            return;
        }
        engine::JsonParse parsed = engine::ParseJson(Pref().Value());
        if (!parsed.ok() || !parsed.value.is_object()) {
            engine::Debug::LogError("RemoteDatabase " + key + ": " +
                                    (parsed.ok() ? std::string("the text is not a JSON object") : parsed.error) +
                                    "; the table itself is used");
            return;
        }
        try {
            auto copy = std::make_shared<T>(*origin);
            copy->FromJsonOverwrite(parsed.value);
            RemoteDatabase = std::move(copy);
        } catch (const std::exception& e) {
            engine::Debug::LogError("RemoteDatabase " + key + ": " + e.what() + "; the table itself is used");
        }
    }

    PlayerPrefString& Pref() {
        if (!_playerPrefString) _playerPrefString.emplace(ToString(remoteKey), "");
        return *_playerPrefString;
    }

protected:
    std::optional<PlayerPrefString> _playerPrefString;
    std::shared_ptr<ConfigurationAsset> _originDatabase;
};

}  // namespace ZorvanSdk
