#pragma once

#include "velmo_vlang/core/IdentifierHash.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <unordered_map>
#include <variant>
#include <vector>

namespace velmo::vlang
{
/** The value type of VLang: a plain datum (juce::var), a function or a list, with optional
    named members. Always made with std::make_shared and passed as a shared pointer; identity
    matters, since variables hand out the very Value they hold. */
class Value : public std::enable_shared_from_this<Value>
{
public:
    /** Takes a pointer to the first of count contiguous arguments (null when count is 0). */
    using NativeFunction = std::function<Value (Value* arguments, int count)>;

    struct Function
    {
        NativeFunction callable;
        /** How many arguments the function expects (checked by the error checker only). */
        int numArgs = 0;
    };

    /** Copies of a list Value share one vector of elements. */
    using List = std::shared_ptr<std::vector<std::shared_ptr<Value>>>;

    using Content = std::variant<juce::var, Function, List>;
    using Members = std::unordered_map<juce::Identifier, std::shared_ptr<Value>, IdentifierHash>;

    /** The void Value. */
    Value();
    /** A new void Value of its own, for a result that has nothing to give. */
    static std::shared_ptr<Value> makeVoid() { return std::make_shared<Value>(); }
    /** A plain datum, read-only when constant is true. */
    Value (const juce::var& datum, bool constant);
    /** A function; never read-only. */
    explicit Value (const Function& function);
    /** A list (the pointer is moved in), given its methods as members. */
    explicit Value (List list);

    Value (const Value&) = default;
    Value (Value&&) = default;
    /** Assignments and destruction let go of a list that is otherwise held only by its own
        elements (see releaseList). */
    Value& operator= (const Value& other);
    Value& operator= (Value&& other);
    ~Value();

    /** Turns the Value into a plain datum: members cleared, content replaced. */
    void setVar (const juce::var& datum, bool constant = false);
    /** The datum, or null when the content is a function or a list. */
    juce::var* getVar() noexcept { return std::get_if<juce::var> (&content); }
    const juce::var* getVar() const noexcept { return std::get_if<juce::var> (&content); }

    bool isFunction() const noexcept { return content.index() == 1; }

    void setMember (const juce::Identifier& name, const juce::var& datum, bool constant);
    void setMember (const juce::Identifier& name, std::shared_ptr<Value> member);
    bool hasMember (const juce::Identifier& name) const;
    std::shared_ptr<Value> getMember (const juce::Identifier& name) const;

    /** Stores a native callable (juce::var or juce::String parameters, returning juce::var) as a
        function member. Defined in FunctionWrapping.h, which callers include. */
    template <typename Callable>
    bool setMemberFunction (const juce::String& name, Callable&& callable);

    /** Installs size, push, pop, remove, clear and contains; throws std::bad_variant_access
        unless the content is a list. */
    void populateListMethods();

    bool isConst = false;
    Content content;
    Members members;

    /** A list pushed into itself holds its own vector through an element. Called by a holder
        about to let go of the vector (a list Value, a list method's callable): when that holder
        is the last one apart from such elements, the elements are let go, so that the vector
        does not keep itself alive. */
    static void releaseSelfHeldList (const List& list) noexcept;

private:
    void releaseList() noexcept;
};
} // namespace velmo::vlang

// setMemberFunction's definition, so that every user of Value can call it.
#include "velmo_vlang/value/FunctionWrapping.h"
