#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <vector>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::common
{
/** How a cabinet channel lists the stock IRs of its menu: which IRs belong to the cabinet the
    channel plays, how they are grouped (a group key per speaker set; the empty key is a group
    without a header) and what the IR button puts in brackets before an IR's name. IR names are
    "_"-separated tokens, empty tokens kept; token 2 is the name shown. Strategies keep nothing
    between calls. Message thread. */
class IrChannelDataFillStrategy
{
public:
    using Items = std::vector<std::shared_ptr<velmo::mvc::ModelNode>>;
    /** Groups by key, in ascending key order; items in the order they were given. */
    using ChannelList = std::map<juce::String, Items>;

    virtual ~IrChannelDataFillStrategy() = default;
    /** Clears the list and fills it from the items, for the IR the channel plays. */
    virtual void fillChannelList (ChannelList& list, const Items& items, const juce::String& currentIr) = 0;
    /** The menu's section header text of a group key. */
    virtual juce::String getGroupDisplayName (const juce::String& key) = 0;
    /** The IR button's bracketed prefix for an IR; empty for none. */
    virtual juce::String getIrNamePrefix (const juce::String& ir) = 0;

    /** The token at the index of a "_"-separated name; empty when there is none. */
    static juce::String tokenOf (const juce::String& name, int index);
    /** The "name" of an IR item; empty for none. */
    static juce::String nameOf (const std::shared_ptr<velmo::mvc::ModelNode>& item);
};

/** The strategy for the IR a channel plays: the Brenn one for a name with "Brenn Cab", else the
    Quessa one for "Quessa Cab", else the default one. */
std::unique_ptr<IrChannelDataFillStrategy> createIrChannelDataFillStrategy (const juce::String& currentIr);
} // namespace velmo::malvor::common
