/*
 * Prices, sells and records shop items on top of the platform store. Lookups start from a
 * catalogue row found by shop key, whose product id then leads to the store's own product.
 * GrantItem passes control to the store and finishes in its callback, where the claimant is told
 * first, then listeners, then the purchased list and the lifetime value are updated. The purchased
 * list is opened on first use, after a check of the stored preference.
 */
#include "sdk/Services/BasePurchaser.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/engine/Json.h"
#include "platform/engine/Log.h"
#include "platform/engine/Numbers.h"
#include "platform/engine/Prefs.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Store.h"
#include "sdk/Kernel.h"
#include "sdk/QuabeSerializationExtensions.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/tracking_module/TrackingPrefs.h"

namespace ZorvanSdk {

using engine::Debug;
using engine::PlayerPrefs;

ShopItemKeyAction::ShopItemKeyAction() {
    Action.Subscribe([](int key) { Debug::Log("I just executed Event 6 with " + std::to_string(key)); });
}

namespace {

// A few cultures per store currency, specific ones only, in a fixed order.
const std::vector<CultureInfo>& Cultures() {
    // Searches take the first match, so a currency listed twice resolves to its earlier culture:
    // EUR gives de-DE, not fr-FR.
    static const std::vector<CultureInfo> table = {
        {"en-US", "USD", "$"},   {"vi-VN", "VND", "₫"},  {"de-DE", "EUR", "€"},  {"fr-FR", "EUR", "€"},
        {"en-GB", "GBP", "£"},   {"ja-JP", "JPY", "¥"},  {"ko-KR", "KRW", "₩"},  {"zh-CN", "CNY", "¥"},
        {"ru-RU", "RUB", "₽"},   {"pt-BR", "BRL", "R$"}, {"hi-IN", "INR", "₹"},  {"th-TH", "THB", "฿"},
        {"id-ID", "IDR", "Rp"},  {"tr-TR", "TRY", "₺"},  {"pl-PL", "PLN", "zł"}, {"en-AU", "AUD", "$"},
        {"en-CA", "CAD", "$"},   {"es-MX", "MXN", "$"},  {"fil-PH", "PHP", "₱"}, {"ms-MY", "MYR", "RM"},
        {"en-SG", "SGD", "$"},   {"uk-UA", "UAH", "₴"},  {"he-IL", "ILS", "₪"},  {"ar-SA", "SAR", "ر.س.‏"},
    };
    return table;
}

// One code point from UTF-8 at `i` (advanced past it); a byte that starts no valid
// sequence is taken alone as U+FFFD so the text is never split mid-character.
char32_t NextCodePoint(const std::string& s, size_t& i, size_t& length) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    // The leading byte gives the sequence length, and 0 marks a byte that cannot start one. "₫" is
    // E2 82 AB: length 3, the mask 0x0F leaves 2, and two rounds of six bits give U+20AB.
    int n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
        length = 1;
        ++i;
        return 0xFFFD;
    }
    char32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; k < n; ++k) {
        // Only the first byte is consumed on a bad continuation, so the bytes after it are
        // examined again as possible starts.
        if ((b(i + k) & 0xC0) != 0x80) {
            length = 1;
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    length = n;
    i += n;
    return cp;
}

bool IsWhiteSpace(char32_t c) {
    // Includes the no-break spaces U+00A0 and U+202F, which price texts may use between digit
    // groups; they must stay with the digits.
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool StaysInFront(char32_t c) {
    // The range test comes first because isalnum is defined only for unsigned char values and EOF.
    // ASCII letters stay in front too, so the "Rp" in "Rp 5.000" does not move.
    if (c < 0x80 && (std::isalnum(static_cast<int>(c)) || c == '.' || c == ',' || c == '+')) return true;
    return IsWhiteSpace(c);
}

std::string Dollars(float v) { return "$" + services::DeviceInfo::GetNumberFormat().Format(v); }

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

void BasePurchaser::Start() {
    // The store may answer after this object is gone, so the callback holds a weak reference and
    // does nothing once it is dead.
    const engine::WeakRef<BasePurchaser> self(this);
    services::Store::Initialize([self] {
        if (BasePurchaser* p = self.get()) p->onInitializedSuccess.Invoke();
    });
}

void BasePurchaser::OnDestroy() {
    onInAppPurchased.Destroy();
    onInitializedSuccess.Destroy();
}

const std::vector<StoreProductDescriptor>& BasePurchaser::StoreProductDescriptors() const {
    // Static, so the returned reference stays valid; FindRow hands out pointers into whichever
    // vector an override returns.
    static const std::vector<StoreProductDescriptor> none;
    return none;
}

const StoreProductDescriptor* BasePurchaser::FindRow(int key) const {
    for (const StoreProductDescriptor& row : StoreProductDescriptors())
        if (row.key == key) return &row;
    return nullptr;
}

bool BasePurchaser::IsInitialized() const { return services::Store::IsConnected(); }

std::string BasePurchaser::GetPriceText(int itemId) {
    const StoreProductDescriptor* row = FindRow(itemId);
    if (!row) return "";
    // The store's own price text wins when the product is available; otherwise the catalogue's
    // dollar price is shown.
    if (const services::StoreProduct* product = services::Store::Product(row->StoreProductId()))
        if (product->available) {
            // Currencies are matched exactly against _currencyLast; those listed there have their
            // symbol moved behind the amount.
            const bool moved = std::find(_currencyLast.begin(), _currencyLast.end(), product->currency) != _currencyLast.end();
            return moved ? MoveAllSc(product->price) : product->price;
        }
    return GetPriceTextDefault(itemId);
}

std::string BasePurchaser::GetPriceTextDefault(int itemId) {
    const StoreProductDescriptor* row = FindRow(itemId);
    return row ? Dollars(row->price) : "";
}

std::string BasePurchaser::GetPriceTextSaleOriginal(int shopKey, float saleRatio) {
    const StoreProductDescriptor* row = FindRow(shopKey);
    if (!row) return "";
    // Written as a negated test so that NaN is caught along with zero and negative ratios.
    if (!(saleRatio > 0)) {
        Debug::LogWarning("BasePurchaser: sale ratio " + engine::numbers::FloatToString(saleRatio) + " for key " +
                          std::to_string(shopKey) + " is not above 0; showing the plain price");
        return Dollars(row->price);
    }
    // The ratio is the share of the original price still charged: a row price of 4 at 0.8 shows an
    // original price of 5.
    return Dollars(row->price / saleRatio);
}

bool BasePurchaser::IsItemAvailable(int itemId) {
    const StoreProductDescriptor* row = FindRow(itemId);
    if (!row) return false;
    const services::StoreProduct* product = services::Store::Product(row->StoreProductId());
    return product && product->available;
}

// Splits the text into characters that stay and characters that move, keeping the order within
// each group: "₫200,000" becomes "200,000₫". The original bytes are copied, not re-encoded, so
// invalid ones pass through unchanged.
std::string BasePurchaser::MoveAllSc(const std::string& str) {
    std::string front, back;
    size_t i = 0;
    while (i < str.size()) {
        const size_t start = i;
        size_t length = 0;
        const char32_t c = NextCodePoint(str, i, length);
        (StaysInFront(c) ? front : back).append(str, start, length);
    }
    return front + back;
}

// Case matters here, unlike in GetCurrencySymbol: "vnd" finds no culture but does find the symbol
// "₫".
std::optional<CultureInfo> BasePurchaser::GetCultureInfoFromIsoCurrencyCode(const std::string& code) {
    for (const CultureInfo& c : Cultures())
        if (c.isoCurrencySymbol == code) return c;
    return std::nullopt;
}

std::optional<std::string> BasePurchaser::GetCurrencySymbol(const std::string& code) {
    for (const CultureInfo& c : Cultures())
        if (EqualsIgnoreCase(c.isoCurrencySymbol, code)) return c.currencySymbol;
    return std::nullopt;
}

void BasePurchaser::Test() { Debug::Log(MoveAllSc("₫200,000")); }

void BasePurchaser::GrantItem(int key, std::function<void(bool)> onSuccess) {
    const StoreProductDescriptor* row = FindRow(key);
    // Without a row the store confirms the key by itself.
    const std::string product = row ? row->StoreProductId() : std::to_string(key);
    // The price is copied now, so the callback does not rely on the row pointer still being valid.
    // Without a row it stays empty and the lifetime value is not changed.
    const std::optional<float> price = row ? std::optional<float>(row->price) : std::nullopt;
    const engine::WeakRef<BasePurchaser> self(this);
    services::Store::Purchase(product, [self, key, price, onSuccess = std::move(onSuccess)](bool confirmed) {
        if (!confirmed) {
            Debug::Log("BasePurchaser: purchase of " + std::to_string(key) + " refused");
            if (onSuccess) onSuccess(false);
            return;
        }
        // The claimant is told even if the purchaser has been destroyed. The weak reference is
        // read after this call, so a purchaser destroyed by the claimant's callback is noticed
        // too; nothing more is then raised or recorded.
        if (onSuccess) onSuccess(true);
        BasePurchaser* p = self.get();
        if (!p) return;
        // Listeners are invoked before the key is added to the purchased list.
        p->OnBuySuccessHandler(key);
        p->ListPurchased().Add(key);
        if (price) set_zv_ltv_iap(zv_ltv_iap() + *price);
    });
}

void BasePurchaser::OnBuySuccessHandler(int id) {
    onInAppPurchased.Invoke(id);
    Debug::Log("OnBuySuccessHandler ShopItemKey:" + std::to_string(id));
}

// The stored value is checked before the list opens it, and once per purchaser, since the opened
// list is then kept. A value of a non-text kind, or text that is not empty yet yields no keys, is
// reported and copied aside.
PlayerPrefListInt& BasePurchaser::ListPurchased() {
    if (!_listPurchased) {
        if (PlayerPrefs::HasKey(kPurchasedKey)) {
            const auto kind = PlayerPrefs::KindOf(kPurchasedKey);
            const bool isText = kind == engine::IPrefsStore::Kind::String;
            const std::string text = isText ? PlayerPrefs::GetString(kPurchasedKey, "")
                                            : engine::numbers::FloatToString(PlayerPrefs::GetFloat(kPurchasedKey, 0));
            if (!isText || (!text.empty() && QuabeSerializationExtensions::ListIntFromString(text).empty())) {
                Debug::LogError("BasePurchaser: \"item_purchased\" does not read as a list of keys: " +
                                engine::QuoteText(text) + "; kept under \"item_purchased_corrupt\"");
                // An earlier copy is not overwritten, so the first unreadable value is the one
                // preserved.
                if (!PlayerPrefs::HasKey(kPurchasedCorruptKey)) PlayerPrefs::SetString(kPurchasedCorruptKey, text);
                // A value of another kind is removed before the list opens the same key;
                // unreadable text stays where it is.
                if (!isText) PlayerPrefs::DeleteKey(kPurchasedKey);
            }
        }
        _listPurchased.emplace(kPurchasedKey, std::vector<int>{});
    }
    return *_listPurchased;
}

std::vector<int> BasePurchaser::GetListPurchased() { return ListPurchased().Current; }

// Any recorded key makes a paid user, including one granted without a catalogue row and so without
// a price.
bool BasePurchaser::PaidUser() { return ListPurchased().Count() > 0; }

float BasePurchaser::zv_ltv_iap() { return TrackingPrefs::GetFloat(kLtvKey, 0.0f); }

void BasePurchaser::set_zv_ltv_iap(float value) {
    // The negated comparison also rejects NaN, which therefore never reaches the preference. With
    // 4.99 stored, writing 4.99005 is ignored, while 9.98 goes through.
    if (!(std::fabs(value - zv_ltv_iap()) > 0.0001f)) return;
    // Without a registered FireBaseController the user property is skipped, but the preference
    // below is still written.
    if (FireBaseController* fb = Kernel::Resolve<FireBaseController>())
        fb->SetUserProperty(kLtvKey, engine::numbers::FloatToString(value));
    PlayerPrefs::SetFloat(kLtvKey, value);
}


}  // namespace ZorvanSdk
