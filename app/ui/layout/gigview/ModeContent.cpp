/*
 * Turns a mode into rows of icon and caption and paints them. partsOf splits the mode into single
 * modes, rebuildItems makes one item for each, and both paint overloads end in paintRows, which
 * places the rows and hands each to paintItem. Items do not follow the public mode field by
 * themselves: after a change of mode rebuildItems must run before painting.
 */
#include "app/ui/layout/gigview/ModeContent.h"

#include "velmo_layout/LayoutImages.h"

namespace velmo::malvor::common::layout::gigview
{
namespace
{
ModeContent::Item makeItem (ModeContent::Mode part)
{
    switch (part)
    {
        case ModeContent::Mode::Preset: return { velmo::layout::getDrawable ("gigviewPresetOn.svg"), "PRESET" };
        case ModeContent::Mode::Scene: return { velmo::layout::getDrawable ("gigviewSceneOn.svg"), "SCENE" };
        // Every part other than Preset and Scene falls through to the STOMP item; partsOf hands
        // over single modes only.
        default: break;
    }
    return { velmo::layout::getDrawable ("gigviewStompOn.svg"), "STOMP" };
}

constexpr float iconSize = 24.0f;
} // namespace

bool ModeContent::isHybrid (Mode mode) noexcept
{
    const auto value = static_cast<std::int64_t> (mode);
    // Relies on the hybrid modes having consecutive values from PresetScene to StompScene; a
    // single mode placed between them would count as hybrid.
    return value >= static_cast<std::int64_t> (Mode::PresetScene) && value <= static_cast<std::int64_t> (Mode::StompScene);
}

std::vector<ModeContent::Mode> ModeContent::partsOf (Mode mode)
{
    switch (mode)
    {
        case Mode::Preset:
        case Mode::Scene:
        case Mode::Stomp: return { mode };
        case Mode::PresetScene: return { Mode::Preset, Mode::Scene };
        case Mode::PresetStomp: return { Mode::Preset, Mode::Stomp };
        case Mode::ScenePreset: return { Mode::Scene, Mode::Preset };
        case Mode::SceneStomp: return { Mode::Scene, Mode::Stomp };
        case Mode::StompPreset: return { Mode::Stomp, Mode::Preset };
        case Mode::StompScene: return { Mode::Stomp, Mode::Scene };
    }
    // Reached by a value cast from outside the enumeration; rebuildItems then leaves no items and
    // only the background is painted.
    return {};
}

ModeContent::ModeContent() = default;
ModeContent::~ModeContent() = default;

void ModeContent::rebuildItems()
{
    items.clear();
    for (const auto part : partsOf (mode))
        items.push_back (makeItem (part));
}

void ModeContent::paint (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour background, juce::Colour content, const juce::Font& font,
                         float cornerSize, float inset, float spacing, float iconX, float textGap) const
{
    // A pointer to one colour is enough because the flag makes every row read index 0.
    paintRows (g, bounds, background, &content, true, font, cornerSize, inset, spacing, iconX, textGap);
}

void ModeContent::paint (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour background, const std::vector<juce::Colour>& colours,
                         const juce::Font& font, float cornerSize, float inset, float spacing, float iconX, float textGap) const
{
    // paintRows reads one colour per item without a check, so a shorter list must stop here.
    if (colours.size() != items.size())
        return;
    paintRows (g, bounds, background, colours.data(), false, font, cornerSize, inset, spacing, iconX, textGap);
}

void ModeContent::paintRows (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour background, const juce::Colour* colours, bool oneColour,
                             const juce::Font& font, float cornerSize, float inset, float spacing, float iconX, float textGap) const
{
    g.setColour (background);
    if (cornerSize > 0.0f)
        g.fillRoundedRectangle (bounds, cornerSize);
    else
        g.fillAll();
    // Set once for all rows; paintItem draws its caption with the context's font.
    g.setFont (font);
    if (items.empty())
        return;
    if (items.size() == 1)
    {
        paintItem (items.front(), g, bounds, colours[0], iconX, textGap);
        return;
    }
    const auto rowHeight = juce::jmax (0.0f, bounds.getHeight() / 3.0f);
    for (size_t i = 0; i < items.size(); ++i)
    {
        // For height 90, inset 10 and spacing 5, the rows start 10 and 45 below the top, each 30
        // high.
        const juce::Rectangle<float> row (bounds.getX(), bounds.getY() + inset + (float) i * (bounds.getHeight() / 3.0f + spacing), bounds.getWidth(),
                                          rowHeight);
        paintItem (items[i], g, row, colours[oneColour ? 0 : i], iconX, textGap);
    }
}

void ModeContent::paintItem (const Item& item, juce::Graphics& g, juce::Rectangle<float> row, juce::Colour colour, float iconX, float textGap)
{
    g.setColour (colour);
    const auto top = row.getCentreY() - iconSize / 2.0f;
    if (item.icon != nullptr)
    {
        // replaceColour alters the drawable, so a copy is recoloured; the item's icon stays white
        // and can take another colour at the next painting.
        auto icon = item.icon->createCopy();
        icon->replaceColour (juce::Colours::white, colour);
        icon->drawWithin (g, { iconX, top, iconSize, iconSize }, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
    }
    // An iconX of 10 and a gap of 6 put the caption at 40; a row 142 wide leaves it 102 pixels.
    const auto textX = iconX + iconSize + textGap;
    g.setColour (colour);
    g.drawText (item.caption, juce::Rectangle<float> (textX, top, juce::jmax (0.0f, row.getWidth() - textX), iconSize),
                juce::Justification::centredLeft, true);
}
} // namespace velmo::malvor::common::layout::gigview
