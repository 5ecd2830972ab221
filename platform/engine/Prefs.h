#pragma once
// Key-value preferences: one flat namespace of int, float and text slots shared by
// the game and the kit. Every write is durable at once; Save() exists for callers
// that expect it and is a no-op for stores that already are.
#include <memory>
#include <optional>
#include <string>

namespace engine {

class IPrefsStore {
public:
    virtual ~IPrefsStore() = default;
    enum class Kind { Int, Float, String };
    virtual std::optional<long long> GetInt(const std::string& key) = 0;
    virtual std::optional<double> GetFloat(const std::string& key) = 0;
    virtual std::optional<std::string> GetString(const std::string& key) = 0;
    virtual bool Has(const std::string& key) = 0;
    virtual void SetInt(const std::string& key, long long v) = 0;
    virtual void SetFloat(const std::string& key, double v) = 0;
    virtual void SetString(const std::string& key, const std::string& v) = 0;
    virtual void Delete(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Save() {}
    // The kind the key holds, nullopt when it is absent.
    std::optional<Kind> KindOf(const std::string& key);
    // Copies the slot under `from` to `to` as it is, whatever its kind; false when
    // `from` is absent.
    bool Copy(const std::string& from, const std::string& to);
    // Writing a null text deletes the key.
    void SetNullableString(const std::string& key, const std::optional<std::string>& v) {
        if (v)
            SetString(key, *v);
        else
            Delete(key);
    }
};

// In memory, for tests. Values of one kind read as absent through another.
std::unique_ptr<IPrefsStore> MakeMemoryPrefs();

class PlayerPrefs {
public:
    // The process-wide store; an in-memory one until Use() is called.
    static void Use(std::unique_ptr<IPrefsStore> store);
    static IPrefsStore& Store();

    static int GetInt(const std::string& key, int def = 0);
    static float GetFloat(const std::string& key, float def = 0.0f);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetInt(const std::string& key, int v);
    static void SetFloat(const std::string& key, float v);
    static void SetString(const std::string& key, const std::string& v);
    static void SetNullableString(const std::string& key, const std::optional<std::string>& v);
    static bool HasKey(const std::string& key);
    static std::optional<IPrefsStore::Kind> KindOf(const std::string& key);
    static bool Copy(const std::string& from, const std::string& to);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
};

}  // namespace engine
