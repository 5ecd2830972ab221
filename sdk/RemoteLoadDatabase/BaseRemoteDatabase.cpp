/*
 * Names each table key; the text doubles as remote and preference key, so renaming one leaves its
 * stored override unread.
 */
#include "sdk/RemoteLoadDatabase/BaseRemoteDatabase.h"

namespace ZorvanSdk {

const char* ToString(RemoteConfigDatabaseKey key) {
    switch (key) {
        case RemoteConfigDatabaseKey::game_setting: return "game_setting";
        case RemoteConfigDatabaseKey::shop_database: return "shop_database";
        case RemoteConfigDatabaseKey::level_database: return "level_database";
    }
    // A number outside the enum falls back to the first key.
    return "game_setting";
}

}  // namespace ZorvanSdk
