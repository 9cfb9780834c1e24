/*
 * Refreshes the overlay of a capture step from the model, the active capture preset and the hover
 * state. Update looks up each component by name in the step's view tree and handles it on its own.
 * The preset name is read once per update, so the icon and the label agree on it.
 */
#include "app/ui/capture/CapturePresetOverlay.h"

#include "app/modelRepo/Model.h"
#include "app/ui/capture/CaptureSpecialPresets.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/NodeComponent.h"
#include "velmo_layout/Tree.h"
#include "velmo_layout/WidgetFrame.h"
#include "velmo_mvc_controllers/controllers/View.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"

#include <cmath>

namespace velmo::malvor::common
{
namespace
{
constexpr int presetIconWidth = 16;
constexpr int presetIconX = 4;

// Reuses the label's first text item, so its other attributes survive while text and colour
// change. Further items are dropped, and a label without items gets a default one.
void showOneItem (velmo::layout::MultiTextLabel& label, const juce::String& text, juce::Colour colour)
{
    std::vector<velmo::layout::MultiTextLabel::TextItem> items (1);
    if (! label.getTextItems().empty())
        items[0] = label.getTextItems().front();
    items[0].text = text;
    items[0].colour = colour;
    label.setTextItems (items);
}
} // namespace

juce::String CapturePresetOverlay::presetText (const juce::String& activePreset, const juce::String& modelName, bool hovered)
{
    // With preset "A" and model "B", this gives "B" when not hovered and "A" when hovered; with no
    // preset, hovering gives noPresetText.
    if (! hovered)
        return modelName;
    return activePreset.isNotEmpty() ? activePreset : juce::String (noPresetText);
}

void CapturePresetOverlay::update (velmo::mvc::ViewController& step, const modelRepo::Model& model, bool hovered) const
{
    auto view = step.getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    if (tree == nullptr)
        return;
    const auto activePreset = getActiveCapturePresetName();
    const bool hasPreset = hovered && activePreset.isNotEmpty();

    if (auto shown = tree->getComponent<juce::Component> (overlay))
    {
        shown->setVisible (true);
        if (tintsBackground)
            if (auto* node = dynamic_cast<velmo::layout::NodeComponent*> (shown.get()))
                if (auto* style = node->getComponentStyle())
                {
                    style->setColour ("normalBackgroundColour", step.getColour (hovered ? "N25" : "N20"));
                    shown->repaint();
                }
    }
    // The icon is hidden by a zero width rather than by visibility: x 4 and width 16 with a
    // hovered preset, otherwise both 0. Its y and height stay as they are.
    if (auto shown = tree->getComponent<juce::Component> (icon))
        shown->setBounds (shown->getBounds().withX (hasPreset ? presetIconX : 0).withWidth (hasPreset ? presetIconWidth : 0));
    if (auto label = tree->getComponent<velmo::layout::MultiTextLabel> (categoryLabel))
    {
        showOneItem (*label, categoryWord, step.getColour ("N80"));
        const auto height = velmo::layout::styleNumber (label->getComponentStyle(), "fontHeight", defaultFontHeight);
        const auto width = juce::Font ("IBMPlexSans", height, juce::Font::plain).getStringWidthFloat (categoryWord);
        // Fits the label to its word, rounding up so that the last glyph keeps its room: a
        // measured 61.2 becomes 62. The measuring font must match the one the label draws with.
        label->setSize ((int) std::ceil (width), label->getHeight());
    }
    if (auto label = tree->getComponent<velmo::layout::MultiTextLabel> (presetLabel))
        showOneItem (*label, presetText (activePreset, model.get ("name").toString(), hovered), step.getColour ("cab"));
}
} // namespace velmo::malvor::common
