#pragma once
// The shop-item service: the catalogue rows, the price text of a buy button, the
// grant of an item (the claimant's grant, the pack-granted event, the granted key,
// the lifetime shop value) and the platform store's product list behind them. It
// registers under its base type, so every purchaser resolves as BasePurchaser.
//
// A grant runs only once the store has confirmed a purchase of the row's product;
// the local store confirms every purchase unless told otherwise.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/BaseAction.h"
#include "sdk/BaseService.h"
#include "sdk/PlayerPrefEntries.h"

namespace ZorvanSdk {

// One catalogue row.
struct StoreProductDescriptor {
    enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

    int key = 0;  // the game's shop key; 0 is the no-ads item
    bool active = true;
    std::string storeProductId;
    std::string storeProductId_ios;
    float price = 0;  // US dollars
    std::string description;
    ProductType productType = ProductType::Consumable;

    const std::string& StoreProductId() const { return storeProductId; }
    void SetName(const std::string& defaultPackageName) { storeProductId = storeProductId_ios = defaultPackageName; }
};

// Carries a granted shop key. Starts with a placeholder listener that writes
// "I just executed Event 6 with <key>".
class ShopItemKeyAction : public BaseAction<int> {
public:
    ShopItemKeyAction();
};

// A culture of the built-in table: enough of the store's currencies to name their symbols.
struct CultureInfo {
    std::string name;               // "vi-VN"
    std::string isoCurrencySymbol;  // "VND"
    std::string currencySymbol;     // "₫"
};

class BasePurchaser : public BaseService {
    ENGINE_TYPE_TAG(BasePurchaser, BaseService, "ZorvanSdk.BasePurchaser")
public:
    static constexpr const char* kPurchasedKey = "item_purchased";
    static constexpr const char* kPurchasedCorruptKey = "item_purchased_corrupt";
    static constexpr const char* kLtvKey = "zv_ltv_iap";

    ShopItemKeyAction onInAppPurchased;
    std::vector<int> othersNoAdsKey;  // further keys whose grant also removes ads
    std::vector<std::string> _currencyLast{"₫"};
    BaseAction<> onInitializedSuccess;  // the store's product list has arrived

    const engine::TypeTag& GetThisType() const override { return BasePurchaser::StaticType(); }
    void Start() override;
    void OnDestroy() override;

    const std::vector<int>& OthersNoAdsKey() const { return othersNoAdsKey; }
    // The catalogue rows; a purchaser without a catalogue has none.
    virtual const std::vector<StoreProductDescriptor>& StoreProductDescriptors() const;
    // The first row with that key, or null.
    const StoreProductDescriptor* FindRow(int key) const;

    // "" for a key without a row.
    virtual std::string GetPriceText(int itemId);
    virtual std::string GetPriceTextDefault(int itemId);
    virtual bool IsItemAvailable(int itemId);
    // The price before a sale; a ratio of 0 or below gives the plain price (logged).
    std::string GetPriceTextSaleOriginal(int shopKey, float saleRatio);
    // The store's product list is connected.
    bool IsInitialized() const;

    static std::string MoveAllSc(const std::string& str);
    static std::optional<CultureInfo> GetCultureInfoFromIsoCurrencyCode(const std::string& code);
    static std::optional<std::string> GetCurrencySymbol(const std::string& code);
    void Test();

    // Asks the store to confirm the purchase of the row's product (the key alone without
    // a row); confirmed: onSuccess(true), the pack-granted event, the key recorded, the
    // price added to zv_ltv_iap. Refused: onSuccess(false) only.
    void GrantItem(int key, std::function<void(bool)> onSuccess);
    void OnBuySuccessHandler(int id);
    std::vector<int> GetListPurchased();
    bool PaidUser();

    // The lifetime shop value in US dollars; an unreadable value reads 0. A write that
    // changes it by more than 0.0001 sets the Firebase user property, then the preference.
    static float zv_ltv_iap();
    static void set_zv_ltv_iap(float value);

private:
    PlayerPrefListInt& ListPurchased();
    std::optional<PlayerPrefListInt> _listPurchased;
};

}  // namespace ZorvanSdk
