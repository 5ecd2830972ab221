#pragma once
// The HTTP date of a "Date" header, "ddd, dd MMM yyyy HH:mm:ss 'GMT'" with English
// names (RFC 7231's preferred form), read strictly as UTC.
#include <optional>
#include <string_view>

#include "platform/engine/DateTime.h"

namespace engine {

// Exact form only: "Sun, 06 Nov 1994 08:49:37 GMT". Names in any letter case, the day
// name matching the date; nullopt for anything else.
std::optional<DateTime> ParseHttpDate(std::string_view text);

}  // namespace engine
