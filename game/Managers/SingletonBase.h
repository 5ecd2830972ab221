#pragma once
// One instance per manager type, found in the loaded scenes on first use.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace game {

template <typename T>
class SingletonBase : public engine::Component {
public:
    // The cached instance, else the first one in the scenes; none (logged every time) when
    // there is no such object.
    static T* Instance() {
        if (T* t = cache_.get()) return t;
        if (engine::Engine* e = engine::Engine::Current())
            if (T* t = e->FindObjectOfType<T>()) {
                cache_ = t;
                return t;
            }
        engine::Debug::LogError("SingletoneBase<T>: Could not found GameObject of type " + TypeName());
        return nullptr;
    }
    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                 std::free);
        std::string n = (status == 0 && d) ? d.get() : typeid(T).name();
        auto colon = n.rfind("::");
        return colon == std::string::npos ? n : n.substr(colon + 2);
    }

private:
    static inline engine::WeakRef<T> cache_;
};

}  // namespace game
