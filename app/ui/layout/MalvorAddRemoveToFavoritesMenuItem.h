#pragma once

#include "app/ui/layout/MalvorMenuItem.h"

#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

namespace velmo::malvor::common::layout
{
/** The add-to / remove-from favourites item of the library and grid menus: a menu item
    background under a small layout whose button "addRemoveFavoritesButton" reads the first
    text while the predicate on the list is false and the second while it is true. It
    follows the list while the menu is open. Message thread. */
class MalvorAddRemoveToFavoritesMenuItem : public MalvorMenuItem
{
public:
    using Predicate = std::function<bool (velmo::mvc::ListModelNode&)>;

    MalvorAddRemoveToFavoritesMenuItem (const velmo::layout::Style& style, const juce::String& layoutFile, const juce::String& firstText,
                                        const juce::String& secondText, velmo::layout::Factory& factory,
                                        const std::shared_ptr<velmo::mvc::ModelNode>& list, const juce::Identifier& treeIdentifier,
                                        Predicate predicate, velmo::mvc::vlang::MVCVarASTInterpreter& interpreter);
    ~MalvorAddRemoveToFavoritesMenuItem() override;

    void resized() override;
    /** The button's text from the predicate on the list, while the list exists. */
    void updateButtonText();

    velmo::layout::Tree* getLayoutTree() const noexcept { return layoutTree.get(); }

private:
    unsigned long observerId = 0;
    bool observerRegistered = false;
    std::weak_ptr<velmo::mvc::ModelNode> list;
    juce::String texts[2];
    Predicate predicate;
    std::unique_ptr<velmo::layout::Tree> layoutTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MalvorAddRemoveToFavoritesMenuItem)
};

/** Appends a favourites item numbered after the menu's items, enabled (component and menu
    item alike) as asked. */
void addMalvorAddRemoveToFavoritesMenuItem (juce::PopupMenu& menu, const velmo::layout::Style& style, const juce::String& layoutFile,
                                            const juce::String& firstText, const juce::String& secondText, velmo::layout::Factory& factory,
                                            const std::shared_ptr<velmo::mvc::ModelNode>& list, const juce::Identifier& treeIdentifier,
                                            bool isEnabled, MalvorAddRemoveToFavoritesMenuItem::Predicate predicate,
                                            velmo::mvc::vlang::MVCVarASTInterpreter& interpreter);
} // namespace velmo::malvor::common::layout
