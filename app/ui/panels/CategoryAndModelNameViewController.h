#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

#include <utility>

namespace velmo::malvor::modelRepo
{
class Model;
}

namespace velmo::malvor::common
{
/** The two runs of text in a panel header that name the block: its category and its model, in
    the category's colour, each label as wide as its text and the whole kept clear of the
    controls to its right. For models with stored presets of their own, hovering shows the
    active one (or "Virtual Device Presets") and the unit is subscribed to the slot's preset
    updates while the view is on screen. Its tooltip repeats the name, the active preset and a
    "GLOBALLY BYPASSED" mark. Message thread. */
class CategoryAndModelNameViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "categoryAndModelNameViewController";
    static constexpr const char* defaultChildDefinition = "categoryAndModelNameViewController.xml";
    static constexpr const char* bypassedMark = "GLOBALLY BYPASSED";

    using BaseMalvorViewController::BaseMalvorViewController;
    ~CategoryAndModelNameViewController() override;

    void registerActions() override;
    void connectToModel() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;

    void bindModel (const modelRepo::Model* repositoryModel, juce::int64 chain, juce::int64 column);
    void setCategoryAndModelName (const juce::String& category, const juce::String& name, juce::Colour colour, bool bypassed,
                                  const juce::String& suffix);
    void setGloballyBypassed (bool bypassed);
    void fitLeftOf (juce::Rectangle<int> area, juce::Component* referenceComponent);
    /** 285, 255 or 220 pixels for the layout modes 0, 1 and 2. */
    void setWidthForLayoutMode (int mode);
    static int getWidthForLayoutMode (int mode);

    bool isHovered() const noexcept { return hovered; }
    /** The first text item of the label, empty without one. */
    juce::String getLabelText (const juce::String& labelId) const;
    juce::String getTooltipText() const;

private:
    void updatePresetDisplay();
    void updateTooltip (bool bypassed, const juce::String& suffix);
    void updateBypassedMark (bool bypassed);
    void fitLabelWidths();
    void fitToReference();
    bool modelHasPresets() const;
    juce::String activePresetName() const;

    bool hovered = false;
    juce::Rectangle<int> avoidArea;
    juce::Component::SafePointer<juce::Component> reference;
    juce::String modelName;
    juce::String suffix;
    bool globallyBypassed = false;
    const modelRepo::Model* model = nullptr;
    std::pair<juce::int64, juce::int64> slot { -1, -1 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CategoryAndModelNameViewController)
};
} // namespace velmo::malvor::common
