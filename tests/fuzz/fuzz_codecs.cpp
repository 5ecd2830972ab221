// The preference text codecs: comma-separated int and float lists, int-keyed maps,
// white-space removal and the number parsers behind them.
#include <cmath>
#include <string>
#include <vector>

#include "FuzzCommon.h"
#include "sdk/QuabeSerializationExtensions.h"

using ZorvanSdk::QuabeSerializationExtensions;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);

    // A list that was read writes out to a text that reads back the same.
    const std::vector<int> ints = QuabeSerializationExtensions::ListIntFromString(text);
    // The input itself may be sloppy, so it is not compared with the written text; only the values
    // have to survive a write and a second read.
    fuzz::Check(QuabeSerializationExtensions::ListIntFromString(QuabeSerializationExtensions::ToString(ints)) == ints,
                "an int list does not read back");
    const std::vector<float> floats = QuabeSerializationExtensions::ListFloatFromString(text);
    if (!floats.empty()) {
        const std::vector<float> again =
            QuabeSerializationExtensions::ListFloatFromString(QuabeSerializationExtensions::ToString(floats));
        // Checked before the loop, which indexes the second list by the length of the first.
        fuzz::Check(again.size() == floats.size(), "a float list does not read back");
        for (size_t i = 0; i < floats.size(); ++i)
            fuzz::Check(again[i] == floats[i] || (std::isnan(again[i]) && std::isnan(floats[i])),
                        "a float does not read back");
    }
    (void)QuabeSerializationExtensions::DictIntFromString(text);
    (void)QuabeSerializationExtensions::DictFloatFromString(text);

    const std::string stripped = QuabeSerializationExtensions::RemoveWhiteSpace(text);
    // An equal length is fine: the text may hold no white space.
    fuzz::Check(stripped.size() <= text.size(), "removing white space made the text longer");

    int i = 0;
    long long l = 0;
    float f = 0;
    // Whatever fits an int must parse as the same long. The reverse is not asked, since 2147483648
    // is a long but no int.
    if (QuabeSerializationExtensions::TryParseInt(text, i)) {
        long long wide = 0;
        fuzz::Check(QuabeSerializationExtensions::TryParseLong(text, wide) && wide == i, "int and long disagree");
    }
    (void)QuabeSerializationExtensions::TryParseLong(text, l);
    // The text is thrown away; formatting a parsed value only has to finish without a crash or a
    // sanitizer report.
    if (QuabeSerializationExtensions::TryParseFloat(text, f)) (void)QuabeSerializationExtensions::FloatText(f);
    return 0;
}
