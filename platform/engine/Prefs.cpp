/*
 * Provides an in-memory preference store and forwards the static PlayerPrefs calls to one current
 * store. That store lives in Current(), starts as the in-memory kind and is replaced by Use().
 * KindOf and Copy are built on the three typed getters and rely on a getter answering nullopt for
 * a key that holds another kind.
 */
#include "platform/engine/Prefs.h"

#include <map>
#include <variant>

namespace engine {

namespace {
// One map holds all kinds, so a key has one value at a time: SetInt("a", 1) followed by
// SetString("a", "x") leaves GetInt("a") empty.
class MemoryPrefs : public IPrefsStore {
public:
    std::optional<long long> GetInt(const std::string& k) override {
        auto it = m_.find(k);
        if (it == m_.end() || !std::holds_alternative<long long>(it->second)) return std::nullopt;
        return std::get<long long>(it->second);
    }
    std::optional<double> GetFloat(const std::string& k) override {
        auto it = m_.find(k);
        if (it == m_.end() || !std::holds_alternative<double>(it->second)) return std::nullopt;
        return std::get<double>(it->second);
    }
    std::optional<std::string> GetString(const std::string& k) override {
        auto it = m_.find(k);
        if (it == m_.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
        return std::get<std::string>(it->second);
    }
    bool Has(const std::string& k) override { return m_.count(k) > 0; }
    void SetInt(const std::string& k, long long v) override { m_[k] = v; }
    void SetFloat(const std::string& k, double v) override { m_[k] = v; }
    void SetString(const std::string& k, const std::string& v) override { m_[k] = v; }
    void Delete(const std::string& k) override { m_.erase(k); }
    void DeleteAll() override { m_.clear(); }

private:
    std::map<std::string, std::variant<long long, double, std::string>> m_;
};

// A function-local static, so the store is built on first use and is ready even for calls made
// during static initialisation.
std::unique_ptr<IPrefsStore>& Current() {
    static std::unique_ptr<IPrefsStore> store = MakeMemoryPrefs();
    return store;
}
}  // namespace

std::optional<IPrefsStore::Kind> IPrefsStore::KindOf(const std::string& key) {
    // One flat namespace: a key reads through its own kind only.
    if (GetString(key)) return Kind::String;
    if (GetInt(key)) return Kind::Int;
    if (GetFloat(key)) return Kind::Float;
    return std::nullopt;
}

bool IPrefsStore::Copy(const std::string& from, const std::string& to) {
    // The value is held in a local before the write, so copying a key onto itself is harmless. The
    // comma yields true after the void setter.
    if (auto s = GetString(from)) return SetString(to, *s), true;
    if (auto i = GetInt(from)) return SetInt(to, *i), true;
    if (auto f = GetFloat(from)) return SetFloat(to, *f), true;
    return false;
}

std::unique_ptr<IPrefsStore> MakeMemoryPrefs() { return std::make_unique<MemoryPrefs>(); }

// Null installs a fresh memory store, which lets Store() dereference without a check. The previous
// store is destroyed here, so references taken from Store() before this call must not be used
// after it.
void PlayerPrefs::Use(std::unique_ptr<IPrefsStore> store) { Current() = store ? std::move(store) : MakeMemoryPrefs(); }
IPrefsStore& PlayerPrefs::Store() { return *Current(); }

// Nothing is converted between kinds: with the memory store, a key that holds a float or text
// gives def here.
int PlayerPrefs::GetInt(const std::string& key, int def) {
    auto v = Store().GetInt(key);
    return v ? static_cast<int>(*v) : def;
}
float PlayerPrefs::GetFloat(const std::string& key, float def) {
    auto v = Store().GetFloat(key);
    return v ? static_cast<float>(*v) : def;
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    auto v = Store().GetString(key);
    return v ? *v : def;
}
void PlayerPrefs::SetInt(const std::string& key, int v) { Store().SetInt(key, v); }
void PlayerPrefs::SetFloat(const std::string& key, float v) { Store().SetFloat(key, v); }
void PlayerPrefs::SetString(const std::string& key, const std::string& v) { Store().SetString(key, v); }
void PlayerPrefs::SetNullableString(const std::string& key, const std::optional<std::string>& v) {
    Store().SetNullableString(key, v);
}
bool PlayerPrefs::HasKey(const std::string& key) { return Store().Has(key); }
std::optional<IPrefsStore::Kind> PlayerPrefs::KindOf(const std::string& key) { return Store().KindOf(key); }
bool PlayerPrefs::Copy(const std::string& from, const std::string& to) { return Store().Copy(from, to); }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().Delete(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
void PlayerPrefs::Save() { Store().Save(); }

}  // namespace engine
