#pragma once
// Explicit type tags where code needs a type as a value: registries keyed by type,
// "is T or a base of T", full and short names for logs. One tag per class, with a
// link to the tag of its base class.
//
//   class Base : public engine::Component {
//       ENGINE_TYPE_TAG_ROOT(Base, "Ns.Base")
//   };
//   class Derived : public Base {
//       ENGINE_TYPE_TAG(Derived, Base, "Ns.Derived")
//   };
//
// A class that leaves out the macro reports its nearest tagged base.

namespace engine {

struct TypeTag {
    const char* fullName;
    const char* shortName;
    const TypeTag* base;

    // This type is `other` or derives from it.
    bool Is(const TypeTag& other) const {
        for (const TypeTag* t = this; t; t = t->base)
            if (t == &other) return true;
        return false;
    }
};

}  // namespace engine

#define ENGINE_TYPE_TAG_ROOT(Self, FullName)                                  \
public:                                                                       \
    static const ::engine::TypeTag& StaticType() {                            \
        static const ::engine::TypeTag tag{FullName, #Self, nullptr};         \
        return tag;                                                           \
    }                                                                         \
    virtual const ::engine::TypeTag& GetType() const { return StaticType(); } \
                                                                              \
private:

#define ENGINE_TYPE_TAG(Self, Base, FullName)                                     \
public:                                                                           \
    static const ::engine::TypeTag& StaticType() {                                \
        static const ::engine::TypeTag tag{FullName, #Self, &Base::StaticType()}; \
        return tag;                                                               \
    }                                                                             \
    const ::engine::TypeTag& GetType() const override { return StaticType(); }    \
                                                                                  \
private:
