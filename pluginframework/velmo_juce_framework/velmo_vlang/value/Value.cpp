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
} // namespace velmo::vlang
