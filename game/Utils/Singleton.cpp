#include "game/Utils/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace game {

std::string ShortTypeName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string n = (status == 0 && d) ? d.get() : mangled;
    // Namespaces are not part of the name the error line shows.
    const auto colon = n.rfind("::");
    return colon == std::string::npos ? n : n.substr(colon + 2);
}

}  // namespace game
