/*
 * Shows a scene's name and letter and, while the name is edited, a row of colour swatches under
 * it. A press on the row stores the new colour and the one before it, then commits an animation
 * whose progress paint turns into swatch heights. The animation id is common to the scene slots,
 * so one slot's choice stops another's animation; the weak pointer tells a slot whether the
 * running one is its own. Presses elsewhere go on to the ordinary slot handling.
 */
#include "app/ui/layout/gigview/SceneSlot.h"

#include "app/ui/layout/ApplicationColours.h"
#include "velmo_layout/Animation.h"
#include "velmo_layout/AnimationLayer.h"

namespace velmo::malvor::common::layout::gigview
{
namespace
{
const juce::Identifier colourAnimationId ("colorSelectorAnimation");
constexpr double colourAnimationMs = 200.0;
// Eight steps of 18 less the last 2-pixel gap make 142, the width of the row.
constexpr float swatchWidth = 16.0f, swatchStep = 18.0f;
} // namespace

// The order matters twice: paint draws the entries from left to right and mouseDown uses the click
// position as an index, so both must follow this one table.
const std::array<SceneSlot::SceneColour, 8> SceneSlot::sceneColourTable { {
    { 0xFFFFD236u, 39, 28 },
    { 0xFFFF7000u, 35, 25 },
    { 0xFFFF2727u, 40, 23 },
    { 0xFFFF02C2u, 36, 22 },
    { 0xFF6954FFu, 38, 21 },
    { 0xFF0A74E0u, 34, 19 },
    { 0xFF00FFDDu, 37, 18 },
    { 0xFF45F862u, 33, 15 },
} };

SceneSlot::SceneSlot (unsigned long slotId, velmo::layout::AnimationLayer& layer) : Slot (slotId, layer)
{
    auto& editor = getNameEditor();
    editor.setMultiLine (true, true);
    editor.setJustification (juce::Justification::centred);
}

SceneSlot::~SceneSlot()
{
    // The animation's callbacks hold this slot's address, so it must not outlive the slot. The
    // check comes first because stopping by id alone could end another slot's animation.
    if (ownsRunningAnimation())
        animationLayer.stopAnimation (colourAnimationId);
}

bool SceneSlot::ownsRunningAnimation() const
{
    const auto animation = selectorAnimation.lock();
    return animation != nullptr && animation->isRunning();
}

void SceneSlot::setSceneColour (unsigned long colour)
{
    sceneColour = colour;
}

juce::Rectangle<int> SceneSlot::getLetterBounds() const
{
    return getLocalBounds();
}

juce::Rectangle<int> SceneSlot::getNameEditorBounds() const
{
    const auto local = getLocalBounds();
    return { local.getX() + local.getWidth() / 2 - 70, local.getY() + local.getHeight() / 2 - 39, 140, 78 };
}

juce::Rectangle<int> SceneSlot::getEditingNameBounds() const
{
    const auto local = getLocalBounds();
    // The box ends 22 pixels above the bottom and the colour row starts 20 above it, which keeps
    // them 2 pixels apart; jmax covers tiles lower than 22.
    return { local.getX() + local.getWidth() / 2 - 70, 0, 140, juce::jmax (0, getHeight() - 22) };
}

juce::Rectangle<int> SceneSlot::getHintBounds() const
{
    const auto local = getLocalBounds();
    return { local.getX() + local.getWidth() / 2 - 70, local.getY() + local.getHeight() / 2 - 30, 140, 60 };
}

juce::Rectangle<int> SceneSlot::getSwapIconBounds() const
{
    return { getWidth() - 24, 8, 16, 16 };
}

juce::Rectangle<int> SceneSlot::getReplaceIconBounds() const
{
    return getSwapIconBounds();
}

juce::Rectangle<int> SceneSlot::getEditIconBounds() const
{
    return { 8, 8, 16, 16 };
}

void SceneSlot::showEditor()
{
    // A colour animation that another scene slot took over left this one's swatches
    // half-way; a new edit starts from the chosen colour alone.
    if (! ownsRunningAnimation())
    {
        previousColour = 0;
        selectorProgress = 1.0f;
    }
    getNameEditor().setBounds (getEditingNameBounds());
    getLetterLabel().setVisible (false);
}

void SceneSlot::hideEditor()
{
    getNameEditor().setBounds (getNameEditorBounds());
    getLetterLabel().setVisible (true);
}

void SceneSlot::resized()
{
    Slot::resized();
    // Comes after the base layout so that a resize during editing keeps the tall name box.
    if (isEditing())
        getNameEditor().setBounds (getEditingNameBounds());
    const auto local = getLocalBounds();
    // A 200 by 120 tile puts the row at x 100 - 71 = 29 and y 100, with 4 pixels free below its
    // 16.
    colourRowBounds.setPosition ((float) (getWidth() / 2) - 0.5f * colourRowWidth, (float) (local.getY() + local.getHeight() - 20));
}

void SceneSlot::paint (juce::Graphics& g)
{
    Slot::paint (g);
    if (! isEditing())
        return;
    auto x = colourRowBounds.getX();
    const auto rowY = colourRowBounds.getY();
    for (const auto& entry : sceneColourTable)
    {
        g.setColour (paletteColour (entry.brightIndex));
        // The height runs from a 4-pixel bar at progress 0 to a 16-pixel dot at 1, centred on the
        // row. Halfway, the growing and the shrinking swatch are both 10 high.
        const auto drawDot = [&] (float progress) {
            const auto d = 12.0f * progress + 4.0f;
            g.fillRoundedRectangle ({ x, rowY + 8.0f - d / 2.0f, swatchWidth, d }, d / 2.0f);
        };
        if (entry.colour == sceneColour)
            drawDot (selectorProgress);
        else if (entry.colour == previousColour)
            drawDot (1.0f - selectorProgress);
        else
            g.fillRoundedRectangle ({ x, rowY + 6.0f, swatchWidth, 4.0f }, 2.0f);
        x += swatchStep;
    }
}

void SceneSlot::mouseDown (const juce::MouseEvent& e)
{
    // Converted first, since the event's position is relative to the component it came from, while
    // the row is in tile coordinates.
    const auto at = e.getEventRelativeTo (this).position;
    if (isEditing() && colourRowBounds.contains (at))
    {
        // The stride is 142 / 8 = 17.75, so the gaps count as part of a swatch: an offset of 71
        // gives index 4. The clamp keeps the index inside the table at the edges.
        const auto index = (size_t) juce::jlimit (0, (int) sceneColourTable.size() - 1, (int) ((at.x - colourRowBounds.getX()) / swatchStride));
        const auto chosen = sceneColourTable[index].colour;
        if (chosen != sceneColour)
        {
            // Must be saved before sceneColour is overwritten, or paint would have no swatch to
            // shrink.
            previousColour = (std::uint32_t) sceneColour;
            sceneColour = chosen;
            // Clears the shared id before the new animation is committed, whichever slot started
            // the old one.
            animationLayer.stopAnimation (colourAnimationId);
            auto animation = std::make_shared<velmo::layout::VariantAnimation<float>> (
                colourAnimationId, juce::Range<float> (0.0f, 1.0f), colourAnimationMs, velmo::layout::Animation::easeInOutSine,
                [this] (float value) {
                    selectorProgress = value;
                    repaint();
                },
                [this] { previousColour = 0; });
            selectorAnimation = animation;
            animationLayer.commitAnimation (std::move (animation));
        }
        repaint();
        return;
    }
    if (e.mods.isPopupMenu())
        return;
    mouseMove (e);
    handleMouseClick (false);
}

void SceneSlot::mouseUp (const juce::MouseEvent& e)
{
    // A press on the row ended in mouseDown without reaching handleMouseClick, so its release is
    // kept from the base class too.
    if (isEditing() && colourRowBounds.contains (e.getEventRelativeTo (this).position))
        return;
    Slot::mouseUp (e);
}
} // namespace velmo::malvor::common::layout::gigview
