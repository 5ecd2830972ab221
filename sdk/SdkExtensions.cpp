/*
 * Converts calendar dates to day numbers, handles small string and list chores, and makes random
 * ids. The date overloads end in the six-part one, which validates the parts, and today's date and
 * the user id read the same millisecond clock. Ids are drawn from one generator shared by the
 * whole process, so Seed affects each AutoId that follows.
 */
#include "sdk/SdkExtensions.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <optional>
#include <random>
#include <set>

#include "platform/engine/DateTime.h"
#include "platform/engine/Log.h"

namespace ZorvanSdk {

namespace {
int64_t WallNowMs() { return engine::DateTime::UtcNow().UnixMs(); }

std::mt19937& Rng() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}
}  // namespace

int SdkExtenstions::GetEpochDate(int year, int month, int day, int hour, int minute, int second) {
    const std::optional<engine::DateTime> date = engine::DateTime::FromParts(year, month, day, hour, minute, second);
    if (!date) {
        engine::Debug::LogError("GetEpochDate: not a date: " + std::to_string(day) + "/" + std::to_string(month) + "/" +
                                std::to_string(year));
        return 0;
    }
    // 1970-01-02 12:00 is 129600000 ms and gives 1; 1969-12-31 12:00 is -43200000 ms and gives 0,
    // not -1.
    return static_cast<int>(date->UnixMs() / 86400000);  // integer division cuts toward zero
}

int SdkExtenstions::GetEpochDate(Vector3Int v) { return GetEpochDate(v.z, v.y, v.x); }

int SdkExtenstions::GetEpochDate() {
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets below. The hour stays at its
    // default 0, so the number changes at local midnight, not at UTC midnight.
    std::time_t t = static_cast<std::time_t>(WallNowMs() / 1000);
    std::tm local{};
    localtime_r(&t, &local);
    return GetEpochDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::string SdkExtenstions::LowercaseFirstLetter(const std::string& text) {
    if (text.empty()) return text;
    std::string out = text;
    // tolower is undefined for a negative char other than EOF, so the byte goes through unsigned
    // char first.
    out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
    return out;
}

bool SdkExtenstions::HasDuplicate(const std::vector<int>& list) {
    std::set<int> seen;
    for (int v : list)
        if (!seen.insert(v).second) return true;
    return false;
}

std::string SdkExtenstions::PercentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned bytes keep c >> 4 within 0..15 above 0x7F. A space (0x20) becomes %20, and a
    // two-byte UTF-8 letter becomes two %XX groups.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

}  // namespace ZorvanSdk

namespace ZorvanVesk {

std::string Util::AutoId() {
    // Both ends are inclusive: 0..61 covers the 62 letters and digits of the alphabet.
    std::uniform_int_distribution<int> pick(0, 61);
    std::string id;
    for (int i = 0; i < AUTO_ID_LENGTH; ++i) id += AUTO_ID_ALPHABET[pick(ZorvanSdk::Rng())];
    return id;
}

std::string Util::generateZorvanVeskUserID() { return std::to_string(ZorvanSdk::WallNowMs()) + "-" + AutoId(); }

void Util::Seed(uint32_t seed) { ZorvanSdk::Rng().seed(seed); }

}  // namespace ZorvanVesk
