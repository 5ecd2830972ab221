#pragma once
// Small helpers of the kit.
#include <cstdint>
#include <string>
#include <vector>

namespace ZorvanSdk {

struct Vector3Int {
    int x = 0, y = 0, z = 0;
};

class SdkExtenstions {
public:
    // Whole days from 1970-01-01 00:00 to the date, cut toward zero. An impossible
    // date logs an error and gives 0.
    static int GetEpochDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static int GetEpochDate(Vector3Int dayMonthYear);  // x = day, y = month, z = year
    static int GetEpochDate();                         // today, local date of the wall clock

    static std::string LowercaseFirstLetter(const std::string& text);  // ASCII first letter
    static bool HasDuplicate(const std::vector<int>& list);
    static void SetDirty(const void*) {}  // editor only

    // RFC 3986 query value: everything but letters, digits and "-_.~" as %XX.
    static std::string PercentEncode(const std::string& text);
};

}  // namespace ZorvanSdk

namespace ZorvanVesk {

class Util {
public:
    static constexpr const char* AUTO_ID_ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static constexpr int AUTO_ID_LENGTH = 24;

    // Unix milliseconds (UTC), "-", AutoId().
    static std::string generateZorvanVeskUserID();
    static std::string AutoId();
    static void Seed(uint32_t seed);
};

}  // namespace ZorvanVesk
