#pragma once

#include "app/ui/panels/ModelPanelViewController.h"

#include <optional>

namespace velmo::layout
{
class VoiceSlider;
}

namespace velmo::malvor::common
{
/** The base of the big effect panels built around a pad of overlapping thumbs (the symphonic
    reverb's layers, the pitch delay's taps): each thumb stands for a pair of the block's
    parameters, one across and one up, and may have a switch. The pad's four actions, which
    the thumbs send, write through the panel base: "setTapSliderPan" (a drag: across, then up),
    "setTapSliderDefault" (a double click: both to their defaults, across first),
    "setTapSliderActive" (a right click: flips the switch) and "setTapSliderSelected" (a press:
    the thumb to the front). An action from a component that is no thumb of the pad, or for a
    parameter the block lacks, writes nothing and logs a WARN line. While shown the panel is a
    big panel. Message thread. */
class TapPadPanelViewController : public ModelPanelViewController
{
public:
    static constexpr unsigned long noParameter = ~0ul;
    static constexpr int gigviewHeight = 636;
    static constexpr int collapsedHeight = 32;
    /** The panel's own height in the gig view. */
    static constexpr int gigviewViewHeight = 419;
    static constexpr float inactiveAlpha = 0.3f;

    /** A thumb of the pad and the parameters it shows now. */
    struct PadThumb
    {
        juce::String sliderName;
        unsigned long horizontalParameter = noParameter;
        unsigned long valueParameter = noParameter;
        unsigned long activeParameter = noParameter; // none: always on
    };

    TapPadPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                               const juce::String& viewFile);
    TapPadPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                               const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~TapPadPanelViewController() override;

    void registerActions() override;
    void viewDidDisappear() override;

protected:
    /** The thumb an action came from; none for any other sender (the caller logs it). */
    virtual std::optional<PadThumb> thumbOf (juce::Component& sender) const = 0;
    /** Whether a press takes the keyboard focus with the thumb; always in the base. */
    virtual bool focusesOnSelect (const PadThumb& thumb) const;

    /** Tells the grid the panel's heights (the expanded one outside the gig view) and sets the
        root view and the corner mask to the panel's height: the expanded one, or the gig view's. */
    void publishBigPanel (int expandedHeight, const juce::String& rootId);
    bool isGigviewShown() const;
    /** The value of a panel parameter; void when the block has no such parameter. */
    juce::var valueOf (unsigned long index) const;
    /** Whether the block has the parameter; a WARN line naming what needed it when it has not. */
    bool hasParameter (unsigned long index, const char* purpose) const;
    std::shared_ptr<velmo::layout::VoiceSlider> padSlider (const juce::String& name) const;
    /** The thumb's ranges from its parameters: up from the value parameter, across from the
        horizontal one (its step count too, when asked). */
    void setupThumbRanges (const PadThumb& thumb, bool horizontalSteps);
    /** Moves the thumb to where its parameters stand, quietly. */
    void positionThumb (const PadThumb& thumb);
    /** Dims the thumb while its switch is off. */
    void dimThumb (const PadThumb& thumb);
    /** Lays the flex columns of those ids out again. */
    void relayoutColumns (std::initializer_list<const char*> ids);

private:
    std::optional<PadThumb> senderThumb (const ActionArguments& arguments, const char* action) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TapPadPanelViewController)
};
} // namespace velmo::malvor::common
