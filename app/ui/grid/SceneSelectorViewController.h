#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The row of eight scene buttons above the grid: the button of the selected scene is on and
    a click on another one selects that scene on the unit. The buttons follow the selected
    scene, a loaded preset and the preset's scene labels. Message thread. */
class SceneSelectorViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "sceneSelectorViewController";
    static constexpr const char* defaultChildDefinition = "sceneSelectorViewController.xml";

    using BaseMalvorViewController::BaseMalvorViewController;
    ~SceneSelectorViewController() override;

    void registerActions() override;
    void viewDidAppear() override;
    void connectToModel() override;

    /** The click on a scene button: selects its scene unless it is the selected one. */
    void selectScene (juce::Component* source);

private:
    void refresh();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SceneSelectorViewController)
};
} // namespace velmo::malvor::common
