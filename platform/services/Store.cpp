#include "platform/services/Store.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>
#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/engine/Json.h"
#include "platform/engine/Log.h"

namespace services {

namespace {

struct State {
    StoreSettings settings;
    bool connected = false;
    uint64_t generation = 0;  // a reset drops a connection still on its way
};

State& S() {
    static State s;
    return s;
}

bool Fail(const std::string& source, const std::string& why) {
    engine::Debug::LogError("store: " + source + ": " + why + "; the store stays unconnected");
    Store::Use({});
    return false;
}

}  // namespace

bool Store::UseFile(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return Fail(path, "is a directory");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(path, "cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    return UseJson(text.str(), path);
}

bool Store::UseJson(const std::string& text, const std::string& sourceName) {
    engine::JsonParse parsed = engine::ParseJson(text);
    if (!parsed.ok()) return Fail(sourceName, parsed.error);
    const nlohmann::json& j = parsed.value;
    if (!j.is_object()) return Fail(sourceName, "is not a JSON object");
    StoreSettings s;
    if (j.contains("connected")) {
        if (!j["connected"].is_boolean()) return Fail(sourceName, "\"connected\" is not true or false");
        s.connected = j["connected"].get<bool>();
    }
    if (j.contains("purchases")) {
        const nlohmann::json& p = j["purchases"];
        if (p == "succeed")
            s.purchasesSucceed = true;
        else if (p == "fail")
            s.purchasesSucceed = false;
        else
            return Fail(sourceName, "\"purchases\" is neither \"succeed\" nor \"fail\"");
    }
    if (j.contains("products")) {
        const nlohmann::json& products = j["products"];
        if (!products.is_object()) return Fail(sourceName, "\"products\" is not an object");
        for (const auto& [id, v] : products.items()) {
            if (!v.is_object()) return Fail(sourceName, "product " + engine::QuoteText(id) + " is not an object");
            StoreProduct p;
            if (v.contains("price")) {
                if (!v["price"].is_string()) return Fail(sourceName, "price of " + engine::QuoteText(id) + " is not a text");
                p.price = v["price"].get<std::string>();
            }
            if (v.contains("currency")) {
                if (!v["currency"].is_string())
                    return Fail(sourceName, "currency of " + engine::QuoteText(id) + " is not a text");
                p.currency = v["currency"].get<std::string>();
            }
            if (v.contains("available")) {
                if (!v["available"].is_boolean())
                    return Fail(sourceName, "availability of " + engine::QuoteText(id) + " is not true or false");
                p.available = v["available"].get<bool>();
            }
            s.products.emplace(id, std::move(p));
        }
    }
    Use(std::move(s));
    return true;
}

void Store::Use(StoreSettings settings) {
    S().settings = std::move(settings);
    S().connected = false;
    ++S().generation;
}

const StoreSettings& Store::Settings() { return S().settings; }

void Store::Initialize(std::function<void()> onConnected) {
    if (!S().settings.connected || S().connected) return;
    const uint64_t generation = S().generation;
    const int64_t askedOn = engine::Time::frameCount();
    // On the first frame after the one it was asked on (a delay set inside a delay runs
    // on the next frame).
    auto step = std::make_shared<std::function<void()>>();
    *step = [generation, askedOn, onConnected = std::move(onConnected), weak = std::weak_ptr<std::function<void()>>(step)] {
        if (generation != S().generation || !S().settings.connected || S().connected) return;
        if (engine::Time::frameCount() <= askedOn) {
            if (auto again = weak.lock()) engine::Engine::Get().Delay(0, [again] { (*again)(); }, true);
            return;
        }
        S().connected = true;
        if (onConnected) onConnected();
    };
    engine::Engine::Get().Delay(0, [step] { (*step)(); }, true);
}

bool Store::IsConnected() { return S().connected; }

const StoreProduct* Store::Product(const std::string& productId) {
    if (!S().connected) return nullptr;
    auto it = S().settings.products.find(productId);
    return it == S().settings.products.end() ? nullptr : &it->second;
}

void Store::Purchase(const std::string& /*productId*/, const std::function<void(bool)>& done) {
    if (done) done(S().settings.purchasesSucceed);
}

void Store::Reset() { Use({}); }

}  // namespace services
