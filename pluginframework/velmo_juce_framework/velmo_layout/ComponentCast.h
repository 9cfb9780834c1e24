#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#if defined(__GXX_ABI_VERSION)
    #include <cxxabi.h>
#endif

#include <cstddef>
#include <typeinfo>
#include <unordered_map>

namespace velmo::layout
{
/** dynamic_cast from a juce::Component to T (a class beside juce::Component, such as
    NodeComponent or IFlexContainer) that remembers what it found per dynamic type: a
    layout component has many bases, and a cast across them walks the whole class graph
    (about a thousand instructions, for every node at every layout pass and hierarchy
    change).

    Whether a type has T among its public bases does not depend on the object, so a type
    known to be no T answers at once. For a type that is one, where its T part lies in the
    whole object is fixed too, unless the type has a virtual base (then the place depends
    on the class the object is part of while it is being made or destroyed): such types,
    and a type seen from a second juce::Component base, are cast every time. Per thread. */
template <typename T>
class ComponentCast
{
public:
    static T* from (juce::Component* component)
    {
        if (component == nullptr)
            return nullptr;
        auto* known = entries();
        if (known == nullptr)
            return dynamic_cast<T*> (component);
        auto& entry = (*known)[&typeid (*component)];
        if (entry.kind == Kind::notT)
            return nullptr;

        auto* whole = static_cast<char*> (dynamic_cast<void*> (component));
        const auto position = reinterpret_cast<char*> (component) - whole;
        if (entry.kind == Kind::isT && entry.offsetKnown && entry.position == position)
            return reinterpret_cast<T*> (whole + entry.offset);

        auto* cast = dynamic_cast<T*> (component);
        if (cast == nullptr)
        {
            entry.kind = Kind::notT;
            return nullptr;
        }
        if (entry.kind == Kind::unknown)
        {
            entry.kind = Kind::isT;
            entry.offsetKnown = ! hasVirtualBase (typeid (*component));
            entry.position = position;
            entry.offset = reinterpret_cast<char*> (cast) - whole;
        }
        return cast;
    }

    /** Whether the component is a T, without casting once its type is known. */
    static bool is (juce::Component* component)
    {
        if (component == nullptr)
            return false;
        auto* known = entries();
        if (known == nullptr)
            return dynamic_cast<T*> (component) != nullptr;
        auto& entry = (*known)[&typeid (*component)];
        if (entry.kind == Kind::unknown)
            return from (component) != nullptr;
        return entry.kind == Kind::isT;
    }

private:
    enum class Kind : unsigned char
    {
        unknown,
        isT,
        notT
    };

    struct Entry
    {
        Kind kind = Kind::unknown;
        bool offsetKnown = false;
        /** Where the juce::Component part lies in the whole object, and where the T part. */
        std::ptrdiff_t position = 0, offset = 0;
    };

    using Entries = std::unordered_map<const std::type_info*, Entry>;

    /** Set when the thread's entries are destroyed: a flag without a destructor, which lasts
        as long as the thread does. */
    static bool& entriesGone()
    {
        thread_local bool gone = false;
        return gone;
    }

    /** The thread's entries, or nullptr once they are destroyed: a thread's (the main
        thread's at exit, too) thread-local objects go before the static objects and exit
        handlers that may still take components apart, which then cast every time. */
    static Entries* entries()
    {
        struct Known
        {
            Entries entries;
            ~Known() { entriesGone() = true; }
        };
        if (entriesGone())
            return nullptr;
        thread_local Known known;
        return &known.entries;
    }

    static bool hasVirtualBase (const std::type_info& type)
    {
#if defined(__GXX_ABI_VERSION)
        if (const auto* multiple = dynamic_cast<const abi::__vmi_class_type_info*> (&type))
        {
            for (unsigned int i = 0; i < multiple->__base_count; ++i)
            {
                const auto& base = multiple->__base_info[i];
                if ((base.__offset_flags & abi::__base_class_type_info::__virtual_mask) != 0 || hasVirtualBase (*base.__base_type))
                    return true;
            }
            return false;
        }
        if (const auto* single = dynamic_cast<const abi::__si_class_type_info*> (&type))
            return hasVirtualBase (*single->__base_type);
        return false;
#else
        juce::ignoreUnused (type);
        return true; // no way to tell: always cast
#endif
    }
};
} // namespace velmo::layout
