#pragma once

#include "app/ui/portBrowser/PortBrowserViewController.h"

namespace velmo::malvor::common
{
/** The input browser: what feeds the grid's selected input chain ("MONO", "STEREO", then
    "Not In Use"). A chain fed by an earlier chain's next-row output is covered by the
    disabled mask and shows no selection. Message thread. */
class InputBrowserViewController final : public PortBrowserViewController
{
public:
    static constexpr const char* defaultChildType = "inputBrowserViewController";
    static constexpr const char* defaultChildDefinition = "inputBrowserViewController.xml";

    /** The process-wide input categories. */
    static const CategoryTable& getCategoryTable();

    InputBrowserViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                const juce::String& viewFile);
    InputBrowserViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~InputBrowserViewController() override;

protected:
    std::int64_t readChainIndex (GridStateController& grid) const override;
    CategoryTable makeCategoryTable (std::int64_t chainIndex) const override;
    bool isChainDisabled (std::int64_t chainIndex) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InputBrowserViewController)
};
} // namespace velmo::malvor::common
