#pragma once

#include "velmo_layout/BaseButton.h"

#include <memory>

namespace velmo::layout
{
/** The "drawableSwitch" layout type: a button that shows one of six vector pictures chosen
    by its button state and toggle state, over a background and under a border whose
    colours follow the same states. */
class DrawableSwitch final : public BaseButton<juce::Button>
{
public:
    /** The display states, in the order of the pictures. */
    enum DisplayState
    {
        normal = 0,
        normalSelected,
        down,
        downSelected,
        over,
        overSelected
    };

    explicit DrawableSwitch (const Factory::BuilderCallbackArgs& args);
    ~DrawableSwitch() override;

    DisplayState getDisplayState() const;
    /** Reloads the one picture a changed style property names, and repaints. */
    void reapplyStyle (const juce::Identifier& property);

    void buttonStateChanged() override;
    void styleApplied (bool usesDefaultPainter) override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;
    void paintButton (juce::Graphics&, bool, bool) override {}

private:
    static void paintLook (juce::Graphics& g, DrawableSwitch& sw);
    void loadImage (int index);

    // Each state's picture as the style names it, shared with every switch of that style
    // (getSharedDrawable's); a recoloured one is shared by its colours too.
    juce::String stateImageNames[6];
    std::shared_ptr<juce::Drawable> stateImages[6];

    JUCE_LEAK_DETECTOR (DrawableSwitch)
};
} // namespace velmo::layout
