/*
 * Builds the shop catalogue from JSON text. AddPurchaser creates the component and calls
 * LoadCatalogue, which reads the resource, passes its text and the application id to
 * ParsePurchaserCatalogue and moves the result into the component. Bad input costs as little as
 * possible: a bad field is ignored, a row without a usable key is dropped, and only text that is
 * not a JSON object yields no catalogue at all.
 */
#include "sdk/Services/Purchaser.h"

#include <cmath>
#include <set>

#include "platform/engine/Json.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/services/DeviceInfo.h"

namespace ZorvanSdk {

using engine::Debug;

namespace {

// All or nothing: [3, 4] gives both keys and [] an empty list, but [3, "4"] or [3.5] gives no
// list, so a partly read one never gets through.
std::optional<std::vector<int>> IntList(const nlohmann::json& v) {
    if (!v.is_array()) return std::nullopt;
    std::vector<int> out;
    for (const auto& e : v) {
        if (!e.is_number_integer()) return std::nullopt;
        out.push_back(e.get<int>());
    }
    return out;
}

}  // namespace

std::optional<PurchaserCatalogue> ParsePurchaserCatalogue(const std::string& text, const std::string& source,
                                                          const std::string& applicationId) {
    engine::JsonParse parsed = engine::ParseJson(text);
    if (!parsed.ok() || !parsed.value.is_object()) {
        Debug::LogError("Purchaser: " + source + ": " + (parsed.ok() ? std::string("is not a JSON object") : parsed.error) +
                        "; no catalogue rows");
        return std::nullopt;
    }
    const nlohmann::json& j = parsed.value;
    PurchaserCatalogue out;
    if (j.contains("othersNoAdsKey")) {
        if (auto keys = IntList(j["othersNoAdsKey"]))
            out.othersNoAdsKey = *keys;
        else
            Debug::LogError("Purchaser: " + source + ": othersNoAdsKey is not a list of whole numbers; ignored");
    }
    // Absent or malformed, the field stays unset and the purchaser keeps the list it has; an empty
    // array counts as a value and replaces that list with nothing.
    if (j.contains("currencyLast")) {
        const nlohmann::json& c = j["currencyLast"];
        std::vector<std::string> list;
        bool ok = c.is_array();
        // When the field is no array the loop runs over an empty one, so ok stays false and a
        // single error line serves both kinds of mistake.
        for (const auto& e : ok ? c : nlohmann::json::array()) {
            if (!e.is_string()) ok = false;
            else list.push_back(e.get<std::string>());
        }
        if (ok)
            out.currencyLast = std::move(list);
        else
            Debug::LogError("Purchaser: " + source + ": currencyLast is not a list of texts; ignored");
    }
    const nlohmann::json* products = j.contains("products") ? &j["products"] : nullptr;
    // Still returns the object, so the two lists read above take effect and LoadCatalogue reports
    // success with no rows.
    if (!products || !products->is_array()) {
        Debug::LogError("Purchaser: " + source + ": no list of products; no catalogue rows");
        return out;
    }
    std::set<int> seen;
    for (size_t i = 0; i < products->size(); ++i) {
        const nlohmann::json& p = (*products)[i];
        const std::string where = "Purchaser: " + source + ": product " + std::to_string(i);
        if (!p.is_object() || !p.contains("key") || !p["key"].is_number_integer()) {
            Debug::LogError(where + " has no whole-number key; left out");
            continue;
        }
        StoreProductDescriptor row;
        row.key = p["key"].get<int>();
        if (p.contains("active") && p["active"].is_boolean()) row.active = p["active"].get<bool>();
        const std::string suffix = p.contains("suffix") && p["suffix"].is_string() ? p["suffix"].get<std::string>() : "";
        // With the application id app.game, suffix "coins" gives app.game.coins; a missing, empty
        // or non-text suffix gives app.game alone.
        row.SetName(suffix.empty() ? applicationId : applicationId + "." + suffix);
        if (p.contains("price")) {
            const nlohmann::json& price = p["price"];
            // NAN sends a price that is not a number down the same path as a negative one. The
            // second finite test is for narrowing: 1e39 fits a double but is beyond the range of a
            // float.
            const double v = price.is_number() ? price.get<double>() : NAN;
            if (!std::isfinite(v) || v < 0 || !std::isfinite(static_cast<float>(v))) {
                Debug::LogError(where + " (key " + std::to_string(row.key) + ") has price " + engine::JsonQuote(price) +
                                "; read as 0");
            } else {
                row.price = static_cast<float>(v);
            }
        }
        if (p.contains("description") && p["description"].is_string()) row.description = p["description"].get<std::string>();
        if (p.contains("productType")) {
            const nlohmann::json& t = p["productType"];
            // The range is checked before the cast, so the enum never receives a number outside 0
            // to 2.
            if (t.is_number_integer() && t.get<int>() >= 0 && t.get<int>() <= 2)
                row.productType = static_cast<StoreProductDescriptor::ProductType>(t.get<int>());
            else
                Debug::LogError(where + " has product type " + engine::JsonQuote(t) + "; read as Consumable");
        }
        // A repeated key only warns. The row is still appended below, so rows can hold one key
        // twice and a search by key has to stop at the first match.
        if (!seen.insert(row.key).second)
            Debug::LogWarning(where + " repeats key " + std::to_string(row.key) + "; the first row serves");
        out.rows.push_back(std::move(row));
    }
    return out;
}

// The result of the load is not passed on: after a failed load the caller still gets a purchaser,
// just one with no rows.
Purchaser* AddPurchaser(engine::GameObject* kernelRoot, const std::string& cataloguePath) {
    auto* purchaser = engine::GameObject::Create("Purchaser", kernelRoot)->AddComponent<Purchaser>();
    purchaser->LoadCatalogue(cataloguePath);
    return purchaser;
}

bool Purchaser::LoadCatalogue(const std::string& path) {
    // Cleared before anything can fail, so a failed reload leaves no rows from the earlier
    // catalogue; the no-ads keys and currencies do keep their earlier values then.
    storeProductDescriptors.clear();
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        Debug::LogError("Purchaser: no catalogue resource " + path + "; no catalogue rows");
        return false;
    }
    std::optional<PurchaserCatalogue> catalogue =
        ParsePurchaserCatalogue(*text, path, services::DeviceInfo::ApplicationIdentifier());
    if (!catalogue) return false;
    storeProductDescriptors = std::move(catalogue->rows);
    // Replaced even by an empty list, unlike the currencies below, which change only when the
    // catalogue supplies them.
    othersNoAdsKey = std::move(catalogue->othersNoAdsKey);
    if (catalogue->currencyLast) _currencyLast = std::move(*catalogue->currencyLast);
    return true;
}

}  // namespace ZorvanSdk
