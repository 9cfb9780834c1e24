#pragma once

#include "app/ui/panels/ModelPanelViewController.h"

namespace velmo::malvor::common
{
/** The panel of the delay with repository id 6025: the model panel, with the parameter views
    that do not apply to the delay's present settings greyed out under their masks. The masks
    are set again after every rebuild of the views and whenever the switch (parameter 0),
    parameter 5 or the division (parameter 10) changes. Message thread. */
class FalkoDelayPanelViewController final : public ModelPanelViewController
{
public:
    static constexpr const char* defaultChildType = "falkoDelayPanelViewController";
    static constexpr const char* defaultChildDefinition = "falkoDelayPanelViewController.xml";

    FalkoDelayPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                   const juce::String& viewFile);
    FalkoDelayPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                   const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~FalkoDelayPanelViewController() override;

    void rebuildParameterViews() override;

    /** Shows or hides the masks of views 3, 4, 8 and 9 from the switch and the division; only
        on the first section, and only with the division's parameter bound. */
    void updateDependentParameterMasks();
    /** Whether a change of that parameter sets the masks again: 0, 5 and 10. */
    static bool remasksFor (unsigned long parameterIndex) noexcept;

    /** Which of the masked parameter views (3, 4, 8, 9) show their mask, from the delay's
        first switch (A) and its eleventh parameter (B). */
    struct Masks
    {
        bool view3 = false, view4 = false, view8 = false, view9 = false;
    };
    static Masks masksFor (bool a, int b);

private:
    void prepareCallbacks();
    void showMask (unsigned long view, bool shown);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FalkoDelayPanelViewController)
};
} // namespace velmo::malvor::common
