/*
 * Keeps a menu button's text in step with a predicate on a list. The constructor loads the layout
 * first and then observes the list, because each reported change runs updateButtonText, which
 * looks the button up in that layout. The list is held weakly, so an open menu does not keep it
 * alive.
 */
#include "app/ui/layout/MalvorAddRemoveToFavoritesMenuItem.h"

#include "app/ui/layout/MenuItemLayoutTree.h"
#include "velmo_layout/TextButton.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common::layout
{
MalvorAddRemoveToFavoritesMenuItem::MalvorAddRemoveToFavoritesMenuItem (
    const velmo::layout::Style& itemStyle, const juce::String& layoutFile, const juce::String& firstText, const juce::String& secondText,
    velmo::layout::Factory& factory, const std::shared_ptr<velmo::mvc::ModelNode>& listNode, const juce::Identifier& treeIdentifier,
    Predicate isFavourite, velmo::mvc::vlang::MVCVarASTInterpreter& interpreter)
    : MalvorMenuItem (itemStyle), list (listNode), texts { firstText, secondText }, predicate (std::move (isFavourite))
{
    layoutTree = loadMenuItemLayout (*this, layoutFile, factory, treeIdentifier, &interpreter);
    installDefaultStylePainter();

    // A node of another type is not observed, and the button keeps the text its layout gave it.
    if (auto node = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (listNode))
    {
        // The callback holds a bare this, so the observer must be removed before the item goes,
        // which the destructor does.
        const auto changed = [this] (int) { updateButtonText(); };
        observerId = node->addObserver (velmo::mvc::ModelObserverSpec (velmo::mvc::ModelObserverSpec::didChangeLate, changed, changed, {}));
        observerRegistered = true;
        // Sets the first text at once instead of waiting for a change to the list.
        updateButtonText();
    }
}

MalvorAddRemoveToFavoritesMenuItem::~MalvorAddRemoveToFavoritesMenuItem()
{
    // The flag is needed because the node may exist without having been observed, in which case
    // observerId is just its initial 0.
    if (auto node = list.lock(); node != nullptr && observerRegistered)
        node->removeObserver (observerId);
}

void MalvorAddRemoveToFavoritesMenuItem::resized()
{
    layOutMenuItemTree (*this, layoutTree.get());
}

void MalvorAddRemoveToFavoritesMenuItem::updateButtonText()
{
    auto node = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (list.lock());
    if (node == nullptr || layoutTree == nullptr)
        return;
    // An empty predicate counts as false and gives the first text.
    const bool favourite = predicate != nullptr && predicate (*node);
    if (auto button = layoutTree->getComponent<velmo::layout::TextButton> ("addRemoveFavoritesButton"))
        button->setButtonText (texts[favourite ? 1 : 0]);
}

void addMalvorAddRemoveToFavoritesMenuItem (juce::PopupMenu& menu, const velmo::layout::Style& style, const juce::String& layoutFile,
                                            const juce::String& firstText, const juce::String& secondText, velmo::layout::Factory& factory,
                                            const std::shared_ptr<velmo::mvc::ModelNode>& list, const juce::Identifier& treeIdentifier,
                                            bool isEnabled, MalvorAddRemoveToFavoritesMenuItem::Predicate predicate,
                                            velmo::mvc::vlang::MVCVarASTInterpreter& interpreter)
{
    auto* item = new MalvorAddRemoveToFavoritesMenuItem (style, layoutFile, firstText, secondText, factory, list, treeIdentifier,
                                                         std::move (predicate), interpreter);
    item->setEnabled (isEnabled);
    juce::PopupMenu::Item entry;
    // Numbering starts at 1, as JUCE keeps 0 for a menu closed without a choice.
    entry.itemID = menu.getNumItems() + 1;
    entry.isEnabled = isEnabled;
    // The menu item's reference-counted pointer takes over the new component, so it is not deleted
    // here.
    entry.customComponent = item;
    menu.addItem (std::move (entry));
}
} // namespace velmo::malvor::common::layout
