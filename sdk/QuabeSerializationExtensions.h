#pragma once
// Short comma-separated text forms of int and float lists and int-keyed maps.
// Lists: "1,2,3"; the empty list is "". Maps: "1:10,2:20".
#include <map>
#include <string>
#include <vector>

namespace ZorvanSdk {

class QuabeSerializationExtensions {
public:
    static std::string ToString(const std::vector<int>& list);
    static std::string ToString(const std::vector<float>& list);  // invariant, shortest round-trip

    // Empty text: an empty list. A piece that is not an int: "Parse err" and an empty list.
    static std::vector<int> ListIntFromString(const std::string& text);
    // Any failure, the empty text included: "Parse err" and an empty list.
    static std::vector<float> ListFloatFromString(const std::string& text);
    // A malformed piece or a repeated key: "Parse err" and an empty map. Empty text: empty map.
    static std::map<int, int> DictIntFromString(const std::string& text);
    static std::map<int, float> DictFloatFromString(const std::string& text);

    static std::string RemoveWhiteSpace(const std::string& text);  // any Unicode white space

    // Number parsing as the codecs do it: surrounding blanks and a sign allowed.
    static bool TryParseInt(const std::string& text, int& out);
    static bool TryParseLong(const std::string& text, long long& out);
    static bool TryParseFloat(const std::string& text, float& out);
    static std::string FloatText(float v);
};

}  // namespace ZorvanSdk
