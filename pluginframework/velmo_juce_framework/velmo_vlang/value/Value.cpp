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

Value::~Value()
{
    releaseList();
}

Value& Value::operator= (const Value& other)
{
    if (this == &other)
        return *this;

    if (content.index() == 0)
    {
        // A datum lets go of no Value, so nothing of other can go away meanwhile.
        isConst = other.isConst;
        content = other.content;

        if (! (members.empty() && other.members.empty()))
            members = other.members;

        return *this;
    }

    {
        // Everything of other is taken first: other may live inside the list let go of here
        // (a list Value, or a function holding a list).
        const bool newConst = other.isConst;
        auto newContent = other.content;
        auto newMembers = other.members;
        releaseList();
        isConst = newConst;
        content = std::move (newContent);
        members = std::move (newMembers);
    }

    return *this;
}

Value& Value::operator= (Value&& other)
{
    if (this == &other)
        return *this;

    if (content.index() == 0)
    {
        isConst = other.isConst;
        content = std::move (other.content);

        if (! (members.empty() && other.members.empty()))
            members = std::move (other.members);

        return *this;
    }

    {
        const bool newConst = other.isConst;
        auto newContent = std::move (other.content);
        auto newMembers = std::move (other.members);
        releaseList();
        isConst = newConst;
        content = std::move (newContent);
        members = std::move (newMembers);
    }

    return *this;
}

void Value::releaseList() noexcept
{
    if (auto* list = std::get_if<List> (&content))
        releaseSelfHeldList (*list);
}

void Value::releaseSelfHeldList (const List& list) noexcept
{
    if (list == nullptr)
        return;

    auto& elements = *list;
    const auto holders = list.use_count();

    // Quick way out for the usual list: more holders than it has elements.
    if (holders > static_cast<long> (elements.size()) + 1)
        return;

    long ownElements = 0;

    for (auto& element : elements)
        if (element != nullptr)
            if (auto* inner = std::get_if<List> (&element->content); inner != nullptr && *inner == list)
                ++ownElements;

    if (ownElements == 0 || holders != ownElements + 1)
        return;

    // Taken out first, so that the elements' own destructors see an empty vector.
    std::vector<std::shared_ptr<Value>> released;
    released.swap (elements);
}

void Value::setVar (const juce::var& datum, bool constant)
{
    if (content.index() != 0)
    {
        juce::var kept (datum); // datum may belong to an element of a list let go of here
        releaseList();
        content.emplace<0> (std::move (kept));
    }
    else
    {
        content.emplace<0> (datum);
    }

    if (! members.empty())
        members.clear();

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
