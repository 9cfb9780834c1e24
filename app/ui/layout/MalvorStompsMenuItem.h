#pragma once

#include "app/ui/layout/BaseMalvorMenuItem.h"

#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"

#include <vector>

namespace velmo::malvor::common::layout
{
/** The stomp assignment item of the panel and grid slot menus: a row of stomp buttons named
    and pictured from the elements, the selected one toggled, and, on units with momentary
    footswitches, the momentary / latching switch of the selected stomp. Message thread. */
class MalvorStompsMenuItem : public BaseMalvorMenuItem
{
public:
    struct MomentaryStompData
    {
        int selectedIndex = -1;
        bool isMomentary = false;
        bool switchEnabled = false;
        bool hasMomentaryFootswitches = false;
    };

    /** The background's height, whatever the item's. */
    static constexpr float backgroundHeight = 103.0f;

    MalvorStompsMenuItem (const velmo::layout::Style& style, const juce::String& layoutFile, velmo::layout::Factory& factory,
                          const juce::Identifier& treeIdentifier, const std::vector<juce::String>& buttonIds, const MomentaryStompData& data,
                          velmo::mvc::CollectionModelNode& elements, velmo::mvc::vlang::MVCVarASTInterpreter& interpreter);
    ~MalvorStompsMenuItem() override;

    void resized() override;
    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;

    velmo::layout::Tree* getLayoutTree() const noexcept { return layoutTree.get(); }

private:
    void paintItem (juce::Graphics& g);
    void fillButtons (const std::vector<juce::String>& buttonIds, const MomentaryStompData& data, velmo::mvc::CollectionModelNode& elements);
    void setUpSwitch (const MomentaryStompData& data);

    std::unique_ptr<velmo::layout::Tree> layoutTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MalvorStompsMenuItem)
};

void addMalvorStompsMenuItem (juce::PopupMenu& menu, const velmo::layout::Style& style, const juce::String& layoutFile,
                              velmo::layout::Factory& factory, const juce::Identifier& treeIdentifier, const std::vector<juce::String>& buttonIds,
                              const MalvorStompsMenuItem::MomentaryStompData& data, velmo::mvc::CollectionModelNode& elements,
                              velmo::mvc::vlang::MVCVarASTInterpreter& interpreter);
} // namespace velmo::malvor::common::layout
