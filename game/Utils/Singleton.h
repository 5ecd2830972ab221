#pragma once
// One instance per manager type, found in the loaded scenes on first use.
#include <string>
#include <typeinfo>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace game {

// The short type name ("GameManager") of a demangled C++ type name.
std::string ShortTypeName(const char* mangled);

template <typename T>
class SingletonBase : public engine::Component {
public:
    // The cached instance, else the first active one in the scenes; none, logged each
    // time it is asked, when there is no such object. The cache is weak, so an instance
    // destroyed with its scene is looked up again instead of dangling.
    static T* Instance() {
        if (T* t = instance_.get()) return t;
        if (engine::Engine* e = engine::Engine::Current())
            if (T* t = e->FindObjectOfType<T>()) {
                instance_ = t;
                return t;
            }
        engine::Debug::LogError("SingletoneBase<T>: Could not found GameObject of type " + TypeName());
        return nullptr;
    }
    static std::string TypeName() { return ShortTypeName(typeid(T).name()); }

private:
    static inline engine::WeakRef<T> instance_;
};

}  // namespace game
