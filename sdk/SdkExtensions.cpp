#include "sdk/SdkExtensions.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <random>
#include <set>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace ZorvanSdk {

namespace {
// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

int64_t WallNowMs() {
    if (engine::Engine::Current()) return engine::Time::UtcNowMs();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::mt19937& Rng() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}
}  // namespace

int SdkExtenstions::GetEpochDate(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        engine::Debug::LogError("GetEpochDate: not a date: " + std::to_string(day) + "/" + std::to_string(month) + "/" +
                                std::to_string(year));
        return 0;
    }
    int64_t seconds = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
                      hour * 3600 + minute * 60 + second;
    return static_cast<int>(seconds / 86400);  // integer division cuts toward zero
}

int SdkExtenstions::GetEpochDate(Vector3Int v) { return GetEpochDate(v.z, v.y, v.x); }

int SdkExtenstions::GetEpochDate() {
    std::time_t t = static_cast<std::time_t>(WallNowMs() / 1000);
    std::tm local{};
    localtime_r(&t, &local);
    return GetEpochDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::string SdkExtenstions::LowercaseFirstLetter(const std::string& text) {
    if (text.empty()) return text;
    std::string out = text;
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
    std::uniform_int_distribution<int> pick(0, 61);
    std::string id;
    for (int i = 0; i < AUTO_ID_LENGTH; ++i) id += AUTO_ID_ALPHABET[pick(ZorvanSdk::Rng())];
    return id;
}

std::string Util::generateZorvanVeskUserID() { return std::to_string(ZorvanSdk::WallNowMs()) + "-" + AutoId(); }

void Util::Seed(uint32_t seed) { ZorvanSdk::Rng().seed(seed); }

}  // namespace ZorvanVesk
