#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <typeinfo>
#include <unordered_map>

namespace velmo::layout
{
/** dynamic_cast from a juce::Component to T that remembers, per dynamic type, whether the
    type is a T at all: a layout component has many bases, and a cast that fails walks the
    whole class graph (about a thousand instructions, for every node at every layout pass
    and every hierarchy change). Whether a type has T among its bases does not depend on
    the object, so a type known to be no T answers at once; the others are cast. Per
    thread. */
template <typename T>
class ComponentCast
{
public:
    static T* from (juce::Component* component)
    {
        if (component == nullptr)
            return nullptr;
        auto& known = kinds()[&typeid (*component)];
        if (known == Kind::notT)
            return nullptr;
        auto* cast = dynamic_cast<T*> (component);
        known = cast != nullptr ? Kind::isT : Kind::notT;
        return cast;
    }

    /** Whether the component is a T, without casting once its type is known. */
    static bool is (juce::Component* component)
    {
        if (component == nullptr)
            return false;
        auto& known = kinds()[&typeid (*component)];
        if (known == Kind::unknown)
            known = dynamic_cast<T*> (component) != nullptr ? Kind::isT : Kind::notT;
        return known == Kind::isT;
    }

private:
    enum class Kind : unsigned char
    {
        unknown,
        isT,
        notT
    };

    static std::unordered_map<const std::type_info*, Kind>& kinds()
    {
        thread_local std::unordered_map<const std::type_info*, Kind> entries;
        return entries;
    }
};
} // namespace velmo::layout
