#pragma once
// The platform store as the shop side sees it: a product list (localized price text,
// ISO currency code and availability per store product id) and a purchase
// confirmation. The shipped store never connects, so buy buttons show the catalogue's
// dollar prices. A test file (--store) or a test hook gives it products; it then
// connects on the frame after it is asked to start.
//
// The confirmation answers at once: yes unless the settings say purchases fail. A
// real store must check receipts before it confirms.
#include <functional>
#include <map>
#include <string>

namespace services {

struct StoreProduct {
    std::string price;     // localized text, e.g. "4,99 €"
    std::string currency;  // ISO 4217 code
    bool available = false;
};

struct StoreSettings {
    bool connected = false;  // the product list arrives once started
    std::map<std::string, StoreProduct> products;
    bool purchasesSucceed = true;
};

class Store {
public:
    // Reads {"connected", "products": {id: {"price", "currency", "available"}}, "purchases":
    // "succeed" | "fail"}. Unreadable or malformed: an error line and the shipped store.
    static bool UseFile(const std::string& path);
    static bool UseJson(const std::string& text, const std::string& sourceName);
    static void Use(StoreSettings settings);
    static const StoreSettings& Settings();

    // Asks for the product list; when the settings connect, the list arrives on the next
    // frame and `onConnected` runs then. Without them it never arrives.
    static void Initialize(std::function<void()> onConnected);
    static bool IsConnected();
    // The product with that id while connected, else null.
    static const StoreProduct* Product(const std::string& productId);

    // The store's answer to a purchase of that product.
    static void Purchase(const std::string& productId, const std::function<void(bool confirmed)>& done);

    static void Reset();
};

}  // namespace services
