/*
 * Shows a line of text as a pop-up menu row, drawn from a private copy of a style. The add
 * function builds the component and hands it to the menu item together with the text. Painting
 * goes through the painter held by the style; the default one calls back into paintTitle, which
 * reads the text from the menu item that holds the component. The constructor installs that
 * default when needed, so a painter is in place before the menu draws.
 */
#include "app/ui/layout/MalvorMenuSectionText.h"

#include "velmo_core/data/FontResources.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::malvor::common::layout
{
MalvorMenuSectionText::MalvorMenuSectionText (const velmo::layout::Style& source) : style (source.clone())
{
    auto* fonts = velmo::font::FontResources::getInstance();
    font = fonts != nullptr ? fonts->getFont (velmo::layout::styleText (style.get(), "fontName")) : juce::Font();
    font.setHeight (velmo::layout::styleNumber (style.get(), "fontHeight", 11.0f));
    installDefaultStylePainter();
}

MalvorMenuSectionText::~MalvorMenuSectionText() = default;

void MalvorMenuSectionText::paint (juce::Graphics& g)
{
    if (auto painter = style->getPainter())
        painter->paint (g, *this);
}

void MalvorMenuSectionText::getIdealSize (int& idealWidth, int& idealHeight)
{
    idealWidth = velmo::layout::styleInt (style.get(), "preferredWidth", 0);
    idealHeight = velmo::layout::styleInt (style.get(), "preferredHeight", 0);
}

std::shared_ptr<velmo::layout::StylePainter> MalvorMenuSectionText::createDefaultStylePainter()
{
    return std::make_shared<velmo::layout::StylePainter> ([] (juce::Graphics& g, juce::Component& component) {
        if (auto* title = dynamic_cast<MalvorMenuSectionText*> (&component))
            title->paintTitle (g);
    });
}

void MalvorMenuSectionText::installDefaultStylePainter()
{
    // A painter that came with the style is kept. This writes to the clone, so the caller's style
    // keeps its own state.
    if (style->getPainter() == nullptr)
        style->setPainter (createDefaultStylePainter());
}

void MalvorMenuSectionText::paintTitle (juce::Graphics& g)
{
    // getItem() gives null while no menu item holds the component.
    const auto* item = getItem();
    if (item == nullptr || item->text.isEmpty())
        return;

    const auto margin = velmo::layout::styleNumber (style.get(), "margin", 0.0f);
    const auto top = velmo::layout::styleNumber (style.get(), "textTopMargin", 0.0f);
    const auto bottom = velmo::layout::styleNumber (style.get(), "textBottomMargin", 0.0f);
    const auto w = (float) getWidth(), h = (float) getHeight();

    g.setFont (font);
    g.setColour (style->getColour ("textColour"));
    // Width and height are clamped at zero, so large margins give an empty box, not a negative
    // one. A 200 by 24 row with margin 10, top 4 and bottom 2 leaves 180 by 18 at (10, 4).
    g.drawText (item->text,
                juce::Rectangle<float> (margin, top, juce::jmax (w - 2.0f * margin, 0.0f), juce::jmax (juce::jmax (h - bottom, 0.0f) - top, 0.0f))
                    .toNearestInt(),
                juce::Justification::left, false);
}

void addMalvorMenuSectionText (juce::PopupMenu& menu, const std::shared_ptr<const velmo::layout::Style>& style, const juce::String& text)
{
    juce::PopupMenu::Item item;
    // IDs start at 1 because JUCE reports 0 for a menu closed without a choice.
    item.itemID = menu.getNumItems() + 1;
    item.text = text;
    if (style != nullptr)
        item.customComponent = new MalvorMenuSectionText (*style);
    menu.addItem (std::move (item));
}
} // namespace velmo::malvor::common::layout
