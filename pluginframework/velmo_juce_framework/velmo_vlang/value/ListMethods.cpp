#include "velmo_vlang/value/Value.h"

namespace velmo::vlang
{
namespace
{
using Elements = std::vector<std::shared_ptr<Value>>;

Value integerValue (size_t number)
{
    return Value (juce::var (static_cast<juce::int64> (number)), false);
}

/** How a list method holds the element vector. The method Value stored in the list's members
    holds it weakly: the list Value keeps the vector alive itself, and a strong hold there would
    make a list that holds itself (through an element sharing its members) a cycle. Every copy
    of the callable holds it strongly: a method fetched into a variable, and the copy that a
    call makes, keep acting on the vector after the list variable was given another list. */
class ElementsHold
{
public:
    explicit ElementsHold (const Value::List& list) : weak (list) {}
    ElementsHold (const ElementsHold& other) : weak (other.weak), strong (other.strong != nullptr ? other.strong : other.weak.lock()) {}
    ElementsHold (ElementsHold&&) noexcept = default;
    ~ElementsHold() { Value::releaseSelfHeldList (strong); }
    ElementsHold& operator= (const ElementsHold&) = delete;
    ElementsHold& operator= (ElementsHold&&) = delete;

    /** The vector for one call; empty when nothing keeps it alive any more. */
    std::shared_ptr<Elements> get() const { return strong != nullptr ? strong : weak.lock(); }

private:
    std::weak_ptr<Elements> weak;
    std::shared_ptr<Elements> strong;
};

/** A method Value whose callable still holds the vector weakly: it is moved, never copied, into place. */
template <typename Method>
std::shared_ptr<Value> methodValue (int numArgs, const Value::List& list, Method method)
{
    auto value = std::make_shared<Value>();
    value->content.emplace<Value::Function> (Value::Function {
        Value::NativeFunction ([hold = ElementsHold (list), method] (Value* arguments, int count) -> Value
        {
            auto elements = hold.get();
            return elements != nullptr ? method (*elements, arguments, count) : Value();
        }),
        numArgs });
    return value;
}
} // namespace

// Each method holds its own reference to the element vector, so copies of the list and
// method Values fetched from it all act on the same elements.
void Value::populateListMethods()
{
    const auto& list = std::get<List> (content);

    setMember ("size", methodValue (0, list, [] (Elements& elements, Value*, int)
    {
        return integerValue (elements.size());
    }));

    setMember ("push", methodValue (1, list, [] (Elements& elements, Value* arguments, int count)
    {
        if (count > 0 && arguments != nullptr)
            elements.push_back (std::make_shared<Value> (arguments[0]));
        return integerValue (elements.size());
    }));

    setMember ("pop", methodValue (0, list, [] (Elements& elements, Value*, int)
    {
        if (elements.empty())
            return Value();

        auto last = std::move (elements.back());
        elements.pop_back();
        return Value (*last);
    }));

    setMember ("remove", methodValue (1, list, [] (Elements& elements, Value* arguments, int count)
    {
        if (count <= 0 || arguments == nullptr)
            return Value();

        const auto* datum = arguments[0].getVar();
        if (datum == nullptr)
            return Value();

        const int index = static_cast<int> (*datum);
        if (index < 0 || static_cast<size_t> (index) >= elements.size())
            return Value();

        auto taken = std::move (elements[static_cast<size_t> (index)]);
        elements.erase (elements.begin() + index);
        return Value (*taken);
    }));

    // Taken out before they go, so that an element's destructor never looks into a vector that
    // is being emptied.
    setMember ("clear", methodValue (0, list, [] (Elements& elements, Value*, int)
    {
        Elements released;
        released.swap (elements);
        return Value();
    }));

    setMember ("contains", methodValue (1, list, [] (Elements& elements, Value* arguments, int count)
    {
        bool found = false;

        if (count > 0 && arguments != nullptr)
            if (const auto* wanted = arguments[0].getVar())
                for (auto& element : elements)
                    if (const auto* datum = element->getVar(); datum != nullptr && *datum == *wanted)
                    {
                        found = true;
                        break;
                    }

        return Value (juce::var (found), false);
    }));
}
} // namespace velmo::vlang
