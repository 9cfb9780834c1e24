#pragma once

#include "app/ui/portBrowser/PortBrowserViewController.h"

namespace velmo::malvor::common
{
/** The output browser: where the grid's selected output chain goes ("STEREO", "MONO",
    "OTHER" for the first two chains only, then "Not In Use"). A change of the USB routing
    ("dryWet") renames the USB outputs and rebuilds the lists. Message thread. */
class OutputBrowserViewController final : public PortBrowserViewController
{
public:
    static constexpr const char* defaultChildType = "outputBrowserViewController";
    static constexpr const char* defaultChildDefinition = "outputBrowserViewController.xml";

    /** The categories of a chain: "OTHER" only for chains 0 and 1. */
    static CategoryTable makeTable (std::int64_t chainIndex);

    OutputBrowserViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                 const juce::String& viewFile);
    OutputBrowserViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                 const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~OutputBrowserViewController() override;

protected:
    std::int64_t readChainIndex (GridStateController& grid) const override;
    CategoryTable makeCategoryTable (std::int64_t chainIndex) const override { return makeTable (chainIndex); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OutputBrowserViewController)
};
} // namespace velmo::malvor::common
