#include "velmo_vlang/value/Value.h"

namespace velmo::vlang
{
namespace
{
Value integerValue (size_t number)
{
    return Value (juce::var (static_cast<juce::int64> (number)), false);
}

Value::Function method (int numArgs, Value::NativeFunction callable)
{
    return Value::Function { std::move (callable), numArgs };
}
} // namespace

// Each method holds its own reference to the element vector, so copies of the list and
// method Values fetched from it all act on the same elements.
void Value::populateListMethods()
{
    auto elements = std::get<List> (content);

    setMember ("size", std::make_shared<Value> (method (0, [elements] (Value*, int)
    {
        return integerValue (elements->size());
    })));

    setMember ("push", std::make_shared<Value> (method (1, [elements] (Value* arguments, int count)
    {
        if (count > 0 && arguments != nullptr)
            elements->push_back (std::make_shared<Value> (arguments[0]));
        return integerValue (elements->size());
    })));

    setMember ("pop", std::make_shared<Value> (method (0, [elements] (Value*, int)
    {
        if (elements->empty())
            return Value();

        auto last = std::move (elements->back());
        elements->pop_back();
        return Value (*last);
    })));

    setMember ("remove", std::make_shared<Value> (method (1, [elements] (Value* arguments, int count)
    {
        if (count <= 0 || arguments == nullptr)
            return Value();

        const auto* datum = arguments[0].getVar();
        if (datum == nullptr)
            return Value();

        const int index = static_cast<int> (*datum);
        if (index < 0 || static_cast<size_t> (index) >= elements->size())
            return Value();

        auto taken = std::move ((*elements)[static_cast<size_t> (index)]);
        elements->erase (elements->begin() + index);
        return Value (*taken);
    })));

    setMember ("clear", std::make_shared<Value> (method (0, [elements] (Value*, int)
    {
        elements->clear();
        return Value();
    })));

    setMember ("contains", std::make_shared<Value> (method (1, [elements] (Value* arguments, int count)
    {
        bool found = false;

        if (count > 0 && arguments != nullptr)
            if (const auto* wanted = arguments[0].getVar())
                for (auto& element : *elements)
                    if (const auto* datum = element->getVar(); datum != nullptr && *datum == *wanted)
                    {
                        found = true;
                        break;
                    }

        return Value (juce::var (found), false);
    })));
}
} // namespace velmo::vlang
