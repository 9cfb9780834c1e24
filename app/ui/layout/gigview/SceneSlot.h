#pragma once

#include "app/ui/layout/gigview/Slot.h"

#include <cstdint>

namespace velmo::layout
{
class Animation;
}

namespace velmo::malvor::common::layout::gigview
{
/** The tile of one scene in the scene gig view: the scene letter very large across the
    whole tile, the name in the middle. While the name is edited a row of the eight scene
    colours lies under the name box: a click on a swatch makes it the slot's scene colour
    (getSceneColour), growing it into a dot and shrinking the one chosen before back into a
    bar over 200 ms (the animation "colorSelectorAnimation"); it reports nothing: the owner
    reads the colour when the edit ends (onNameChanged, onEditingFinished). Clicks on the
    row while the name is not edited are ordinary slot clicks. Message thread. */
class SceneSlot : public Slot
{
public:
    /** One scene colour in selector order with the palette indices of its dark and bright
        looks (layout::paletteColour); the selector paints the bright one. */
    struct SceneColour
    {
        std::uint32_t colour;
        int darkIndex;
        int brightIndex;
    };
    static const std::array<SceneColour, 8> sceneColourTable;
    /** The row's size and the stride of a click across it (the last swatch reaches the end). */
    static constexpr float colourRowWidth = 142.0f, colourRowHeight = 16.0f, swatchStride = 17.75f;

    SceneSlot (unsigned long id, velmo::layout::AnimationLayer& layer);
    /** Stops the colour animation it runs. */
    ~SceneSlot() override;

    /** Stores the ARGB colour (no repaint); a colour outside the table shows no dot. */
    void setSceneColour (unsigned long colour) override;
    juce::Rectangle<float> getColourRowBounds() const noexcept { return colourRowBounds; }
    float getSelectorProgress() const noexcept { return selectorProgress; }
    std::uint32_t getPreviousColour() const noexcept { return previousColour; }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    float getLetterFontHeight() const override { return 110.2f; }
    float getLetterSuffixFontHeight() const override { return 85.0f; }
    float getNameFontHeight() const override { return 26.0f; }
    juce::Rectangle<int> getLetterBounds() const override;
    juce::Rectangle<int> getNameEditorBounds() const override;
    juce::Rectangle<int> getHintBounds() const override;
    juce::Rectangle<int> getSwapIconBounds() const override;
    juce::Rectangle<int> getReplaceIconBounds() const override;
    juce::Rectangle<int> getEditIconBounds() const override;
    /** The name box grows to the tile's height (less 22) and the letter hides. */
    void showEditor() override;
    void hideEditor() override;

private:
    juce::Rectangle<int> getEditingNameBounds() const;
    bool ownsRunningAnimation() const;

    std::uint32_t previousColour = 0;
    float selectorProgress = 1.0f;
    juce::Rectangle<float> colourRowBounds { 0.0f, 0.0f, colourRowWidth, colourRowHeight };
    /** The colour animation this slot committed last (the key is shared by every scene slot). */
    std::weak_ptr<velmo::layout::Animation> selectorAnimation;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SceneSlot)
};
} // namespace velmo::malvor::common::layout::gigview
