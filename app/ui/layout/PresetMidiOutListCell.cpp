/*
 * Fills a list row from a layout file and gives typed access to the widgets inside it. The lookups
 * go through the tree held by the layout member, so they find nothing until loadLayout has
 * produced one. Callers reach the MIDI combo boxes one by one or all together through
 * forEachMidiComboBox.
 */
#include "app/ui/layout/PresetMidiOutListCell.h"

#include "velmo_core/data/FontResources.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_layout/TextLabel.h"

namespace velmo::malvor::common::layout
{
PresetMidiOutListCell::PresetMidiOutListCell (const velmo::IndexPath& indexPath, juce::Point<int> size)
    : velmo::layout::ListCell (indexPath)
{
    // The lambda captures nothing, so it does not depend on this cell's lifetime.
    getCustomLookAndFeel().setFontFunction ([] {
        return velmo::font::FontResources::getInstance()->getWithStyle (1, "IBMPlexSans").withHeight (17.0f);
    });
    setCellSize (size.x, size.y);
}

PresetMidiOutListCell::~PresetMidiOutListCell() = default;

void PresetMidiOutListCell::loadLayout (const juce::String& layoutFileName, velmo::layout::Factory& layoutContext,
                                        const juce::Identifier& ownerPath, velmo::mvc::vlang::MVCVarASTInterpreter* interpreter)
{
    layout.load (layoutFileName, layoutContext, ownerPath, interpreter, "CANNOT LOAD PRESET MIDI OUT LIST ITEM VIEW LAYOUT: ");
}

std::shared_ptr<velmo::layout::TextLabel> PresetMidiOutListCell::getTextLabel (const juce::Identifier& id) const
{
    auto* tree = layout.getTree();
    return tree != nullptr ? tree->getComponent<velmo::layout::TextLabel> (id) : nullptr;
}

std::shared_ptr<velmo::layout::ComboBox> PresetMidiOutListCell::getComboBox (const juce::Identifier& id) const
{
    auto* tree = layout.getTree();
    if (tree == nullptr)
        return nullptr;
    auto found = tree->getComponent<velmo::layout::ComboBox> (id);
    // typeid compares the object's real type, so a class derived from ComboBox is turned down
    // although the typed lookup accepts it.
    return found != nullptr && typeid (*found) == typeid (velmo::layout::ComboBox) ? found : nullptr;
}

void PresetMidiOutListCell::forEachMidiComboBox (const std::function<void (velmo::layout::ComboBox&)>& callback) const
{
    auto* tree = layout.getTree();
    // An empty std::function would throw when called, so it is refused before the loop.
    if (! callback || tree == nullptr)
        return;
    // This order is the one callers see; an id that is absent, or whose component is not exactly a
    // combo box, is skipped and the rest still run.
    for (const char* id : { "midiTypeComboBox", "midiChannelComboBox", "midiParam1ComboBox", "midiParam2ComboBox", "midiParam3ComboBox" })
        if (tree->findComponent (id) != nullptr)
            if (auto box = getComboBox (id))
                callback (*box);
}
} // namespace velmo::malvor::common::layout
