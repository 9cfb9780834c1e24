#pragma once

#include "app/ui/panels/ModelPanelViewController.h"

namespace velmo::malvor::common
{
/** The panel of the delay with repository id 6025: the model panel, with the parameter views
    that do not apply to the delay's present settings greyed out under their masks. Message
    thread. */
class FalkoDelayPanelViewController final : public ModelPanelViewController
{
public:
    static constexpr const char* defaultChildType = "falkoDelayPanelViewController";
    static constexpr const char* defaultChildDefinition = "falkoDelayPanelViewController.xml";

    using ModelPanelViewController::ModelPanelViewController;
    ~FalkoDelayPanelViewController() override;

    void rebuildParameterViews() override;

    /** Which of the masked parameter views (3, 4, 8, 9) show their mask, from the delay's
        first switch (A) and its eleventh parameter (B). */
    struct Masks
    {
        bool view3 = false, view4 = false, view8 = false, view9 = false;
    };
    static Masks masksFor (bool a, int b);

private:
    void showMask (unsigned long view, bool shown);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FalkoDelayPanelViewController)
};
} // namespace velmo::malvor::common
