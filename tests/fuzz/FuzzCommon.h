#pragma once
// Shared by the fuzz targets: inputs as text, a quiet log, and a check that stops the
// run (so the fuzzer keeps the input) when a property of a reader fails.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/engine/Log.h"

namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

inline void Quiet() { engine::Debug::SetQuiet(true); }

inline void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz
