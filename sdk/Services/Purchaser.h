#pragma once
// The kit's purchaser: its catalogue rows come from a JSON asset (assets/sdk/Purchaser.json)
// whose product ids are the application id plus a suffix per item.
#include <optional>
#include <string>
#include <vector>

#include "sdk/Services/BasePurchaser.h"

namespace ZorvanSdk {

class Purchaser : public BasePurchaser {
    ENGINE_TYPE_TAG(Purchaser, BasePurchaser, "ZorvanSdk.Purchaser")
public:
    static constexpr const char* kCataloguePath = "sdk/Purchaser";

    std::vector<StoreProductDescriptor> storeProductDescriptors;

    const engine::TypeTag& GetThisType() const override { return BasePurchaser::StaticType(); }
    const std::vector<StoreProductDescriptor>& StoreProductDescriptors() const override {
        return storeProductDescriptors;
    }

    // Reads the catalogue resource into this purchaser: rows, othersNoAdsKey and the
    // currencies moved behind the number. Missing or unreadable: an error line naming it
    // and no rows.
    bool LoadCatalogue(const std::string& path = kCataloguePath);
};

// The shop-item service as a child of the kernel object (CreateKernelObject's
// addServices), its catalogue loaded from the resource.
Purchaser* AddPurchaser(engine::GameObject* kernelRoot, const std::string& cataloguePath = Purchaser::kCataloguePath);

struct PurchaserCatalogue {
    std::vector<StoreProductDescriptor> rows;
    std::vector<int> othersNoAdsKey;
    std::optional<std::vector<std::string>> currencyLast;
};

// {"othersNoAdsKey": [..], "currencyLast": [..], "products": [{"key", "suffix", "price",
// "productType", "description", "active"}]}; product ids are `applicationId` + "." + suffix.
// A bad row is left out with a line; a negative or non-finite price reads 0.
std::optional<PurchaserCatalogue> ParsePurchaserCatalogue(const std::string& text, const std::string& source,
                                                          const std::string& applicationId);

}  // namespace ZorvanSdk
