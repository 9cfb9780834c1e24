#include "app/ui/layout/gigview/ModeContent.h"

#include "velmo_layout/LayoutImages.h"

namespace velmo::malvor::common::layout::gigview
{
namespace
{
enum class Part
{
    preset,
    scene,
    stomp
};

ModeContent::Item makeItem (Part part)
{
    switch (part)
    {
        case Part::preset: return { velmo::layout::getDrawable ("gigviewPresetOn.svg"), "PRESET" };
        case Part::scene: return { velmo::layout::getDrawable ("gigviewSceneOn.svg"), "SCENE" };
        case Part::stomp: break;
    }
    return { velmo::layout::getDrawable ("gigviewStompOn.svg"), "STOMP" };
}

/** The parts a mode shows, upper first; none for a value outside the modes. */
std::vector<Part> partsOf (ModeContent::Mode mode)
{
    using Mode = ModeContent::Mode;
    switch (mode)
    {
        case Mode::Preset: return { Part::preset };
        case Mode::Scene: return { Part::scene };
        case Mode::Stomp: return { Part::stomp };
        case Mode::PresetScene: return { Part::preset, Part::scene };
        case Mode::PresetStomp: return { Part::preset, Part::stomp };
        case Mode::ScenePreset: return { Part::scene, Part::preset };
        case Mode::SceneStomp: return { Part::scene, Part::stomp };
        case Mode::StompPreset: return { Part::stomp, Part::preset };
        case Mode::StompScene: return { Part::stomp, Part::scene };
    }
    return {};
}

constexpr float iconSize = 24.0f;
} // namespace

bool ModeContent::isHybrid (Mode mode) noexcept
{
    const auto value = static_cast<std::int64_t> (mode);
    return value >= static_cast<std::int64_t> (Mode::PresetScene) && value <= static_cast<std::int64_t> (Mode::StompScene);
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
    paintRows (g, bounds, background, &content, true, font, cornerSize, inset, spacing, iconX, textGap);
}

void ModeContent::paint (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour background, const std::vector<juce::Colour>& colours,
                         const juce::Font& font, float cornerSize, float inset, float spacing, float iconX, float textGap) const
{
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
        auto icon = item.icon->createCopy();
        icon->replaceColour (juce::Colours::white, colour);
        icon->drawWithin (g, { iconX, top, iconSize, iconSize }, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
    }
    const auto textX = iconX + iconSize + textGap;
    g.setColour (colour);
    g.drawText (item.caption, juce::Rectangle<float> (textX, top, juce::jmax (0.0f, row.getWidth() - textX), iconSize),
                juce::Justification::centredLeft, true);
}
} // namespace velmo::malvor::common::layout::gigview
