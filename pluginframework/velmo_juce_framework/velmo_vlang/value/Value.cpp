#include "velmo_vlang/value/Value.h"

namespace velmo::vlang
{
Value::Value()
{
    members.max_load_factor (1.0f);
}

Value::Value (const juce::var& datum, bool constant)
    : isConst (constant), content (std::in_place_index<0>, datum)
{
    members.max_load_factor (1.0f);
}

Value::Value (const Function& function)
    : isConst (false), content (std::in_place_index<1>, function)
{
    members.max_load_factor (1.0f);
}
Value::Value (List list)
    : isConst (false), content (std::in_place_index<2>, std::move (list))
{
    members.max_load_factor (1.0f);
    populateListMethods();
}

void Value::setVar (const juce::var& datum, bool constant)
{
    members.clear();
    content.emplace<0> (datum);
    isConst = constant;
}

void Value::setMember (const juce::Identifier& name, const juce::var& datum, bool constant)
{
    members[name] = std::make_shared<Value> (datum, constant);
}

void Value::setMember (const juce::Identifier& name, std::shared_ptr<Value> member)
{
    members[name] = std::move (member);
}

bool Value::hasMember (const juce::Identifier& name) const
{
    return members.find (name) != members.end();
}

std::shared_ptr<Value> Value::getMember (const juce::Identifier& name) const
{
    auto found = members.find (name);
    return found != members.end() ? found->second : std::shared_ptr<Value>();
}
} // namespace velmo::vlang
