/*
 * Adapts the plain knob for a coloured column in which name and value share one line. It takes
 * over the parameter refresh when the model is connected, so that a drag is not disturbed and the
 * line is centred again after each new value text. Centring depends on measured text widths, so it
 * also runs after layout.
 */
#include "app/ui/panels/parameters/MonosynthKnobViewController.h"

#include "velmo_core/data/FontResources.h"
#include "velmo_layout/Knobs.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/NodeComponent.h"
#include "velmo_layout/Style.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::malvor::common
{
namespace
{
    // Measures the text in the font named by the component's style, not the component's own width.
    // Without font resources the default JUCE font is used, and a style without a height falls
    // back to 11.
    float textWidth (juce::Component& component, const juce::String& text)
    {
        auto* node = dynamic_cast<velmo::layout::NodeComponent*> (&component);
        const auto* style = node != nullptr ? node->getComponentStyle() : nullptr;
        auto* fonts = velmo::font::FontResources::getInstance();
        auto font = fonts != nullptr ? fonts->getFont (velmo::layout::styleText (style, "fontName")) : juce::Font();
        font.setHeight (velmo::layout::styleNumber (style, "fontHeight", 11.0f));
        return font.getStringWidthFloat (text);
    }
} // namespace

MonosynthKnobViewController::MonosynthKnobViewController (juce::Colour colour, ModelType type, unsigned long index, velmo::mvc::Manager& manager,
                                                          velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                                          const juce::String& viewFile)
    : KnobViewController (type, index, manager, parent, identifier, viewFile)
{
    setAccentColourOverride (colour);
}

MonosynthKnobViewController::~MonosynthKnobViewController() = default;

bool MonosynthKnobViewController::handlesDisabledState() { return true; }

void MonosynthKnobViewController::connectToModel()
{
    KnobViewController::connectToModel();
    // Replaces the refresh that the base constructor installed, so steps wanted from that one must
    // be repeated here. The control refresh and the pedal number callback stay as inherited.
    parameterRefreshCallback = [this] (unsigned long, bool)
    {
        const bool shownDefault = useDefault();
        // The knob stays under the user's hand while dragged; its value text still follows.
        auto knob = findComponent<velmo::layout::Knob> (knobId);
        // No thumb held reads as -1, so 0 or more means a drag is in progress.
        if (knob == nullptr || knob->getThumbBeingDragged() < 0)
            syncKnobWithParameter (knobId, 0, shownDefault);
        syncTextEditorWithParameter (editorId, 0, shownDefault);
        syncValueLabelWithParameter (valueLabelId, 0, shownDefault);
        // Comes after the label sync, because the new text can have a different width.
        centreNameAndValue();
    };
}

void MonosynthKnobViewController::viewDidAppear()
{
    KnobViewController::viewDidAppear();
    // The section's text action finds the parameter by the editor's tag.
    for (const char* id : { editorId, knobId })
        if (auto* node = dynamic_cast<velmo::layout::NodeComponent*> (viewComponent (id)))
            node->setTag ((std::int64_t) parameterIndex);
}

void MonosynthKnobViewController::viewDidLayout()
{
    KnobViewController::viewDidAppear();
    centreNameAndValue();
}

void MonosynthKnobViewController::centreNameAndValue()
{
    auto* name = dynamic_cast<velmo::layout::TextLabel*> (viewComponent (nameLabelId));
    auto* value = dynamic_cast<velmo::layout::MultiTextLabel*> (viewComponent (valueLabelId));
    auto* container = viewComponent (containerId);
    // Name, value and container are all needed to work out the line; the inline editor is optional
    // and is checked on its own below.
    if (name == nullptr || value == nullptr || container == nullptr)
        return;
    const float nameWidth = textWidth (*name, name->getText());
    const float valueWidth = textWidth (*value, value->getText());
    const int x = (int) ((container->getWidth() - nameWidth - valueWidth - 4.0f) * 0.5f);
    name->setTopLeftPosition (x, name->getY());
    // The name's width is cut to whole pixels: with x at 20 and a width of 40.6, the value starts
    // at 20 + 40 + 8 = 68. Heights stay as laid out.
    const int valueX = x + (int) nameWidth + nameValueGap;
    value->setTopLeftPosition (valueX, value->getY());
    // The editor starts where the value does, so the text being typed appears in the same place.
    if (auto* editor = viewComponent (editorId))
        editor->setTopLeftPosition (valueX, editor->getY());
}
} // namespace velmo::malvor::common
