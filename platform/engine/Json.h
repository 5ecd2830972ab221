#pragma once
// The one JSON reader for text from outside the program (level files, the stored
// record, remote values, level packs). Nesting is capped while parsing, so no text can
// drive the recursive code that copies, prints or walks a value (ours and the
// library's) off the end of the stack; a failure says where the text broke.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Far above what any of our files nests (a level file goes six deep).
constexpr int kJsonMaxDepth = 64;

struct JsonParse {
    nlohmann::json value;  // discarded on failure
    // Empty on success, else one of
    //   "not valid JSON at line 3, column 1 (byte 57): unexpected end of input; expected '}'"
    //   "nested deeper than 64 levels at line 1, column 65 (byte 64)"
    std::string error;
    bool ok() const { return error.empty(); }
};

// Bytes are counted from 0; lines and columns from 1.
JsonParse ParseJson(std::string_view text, int maxDepth = kJsonMaxDepth);

// The compact text of a value for a log line, cut to about `limit` characters with
// "..." when longer. Walks only as much of the value as it prints.
std::string JsonQuote(const nlohmann::json& v, size_t limit = 100);

// Text from outside quoted the same way: at most `limit` characters, then "...".
std::string QuoteText(std::string_view text, size_t limit = 100);

}  // namespace engine
