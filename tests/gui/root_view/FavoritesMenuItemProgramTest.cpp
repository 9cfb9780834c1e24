// The favourites entry of the library and grid menus in the program: its button reads "Add to
// Favorites" or "Remove from Favorites" from the predicate on the list, follows the list while
// the menu is open, and is added enabled or not as asked.
#include "TopBarProgram.h"

#include "app/ui/layout/MalvorAddRemoveToFavoritesMenuItem.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/TextButton.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
// Reads the button's text back out of the menu after each change to the list, so the whole path
// from list through predicate to text is checked. Nothing steps the message queue between a change
// and its check: the text has to be right as soon as the list call returns.
TEST_F (TopBarProgram, TheFavoritesItemFollowsThePredicateOnItsListWhileTheMenuIsOpen)
{
    auto bar = bootToTopBar();
    ASSERT_NE (bar, nullptr);
    auto* factory = bar->getManager().getLayoutFactory();
    ASSERT_NE (factory, nullptr);
    auto style = factory->getSkinManager().getSkin()->getStyle ("malvorAddRemoveToFavoritesMenuItem", "gridAddRemoveToFavoritesMenuItem");
    ASSERT_NE (style, nullptr);
    // The cast gives null when the definition makes some other kind of node, so the check below
    // covers that as well as a failed creation.
    auto list = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (
        velmo::mvc::ModelFactory::getInstance()->createModel (juce::String ("folderModel.xml")));
    ASSERT_NE (list, nullptr);
    // An empty list gives "Add to Favorites", one item or more gives "Remove from Favorites".
    const auto favourite = [] (velmo::mvc::ListModelNode& l) { return l.getNumItems() > 0; };

    // Goes through the menu and keeps the text of the last favourites button found. Without such
    // an item or button the result is an empty string, which fails the comparisons below.
    const auto buttonText = [] (const juce::PopupMenu& menu) {
        juce::PopupMenu::MenuItemIterator it (menu);
        juce::String last;
        while (it.next())
            if (auto* item = dynamic_cast<layout::MalvorAddRemoveToFavoritesMenuItem*> (it.getItem().customComponent.get()))
                if (auto button = item->getLayoutTree()->getComponent<velmo::layout::TextButton> ("addRemoveFavoritesButton"))
                    last = button->getButtonText();
        return last;
    };

    juce::PopupMenu menu;
    // Takes ID 1, so the favourites entry has to get 2.
    menu.addItem (1, "first");
    layout::addMalvorAddRemoveToFavoritesMenuItem (menu, *style, "addRemoveToFavoritesMenuItemView.xml", "Add to Favorites",
                                                   "Remove from Favorites", *factory, list, juce::Identifier ("favoritesTest"), true,
                                                   favourite, *bar->getInterpreter());
    EXPECT_EQ (buttonText (menu), "Add to Favorites");
    // The iterator starts before the first item: one step reaches "first", the second the
    // favourites entry.
    juce::PopupMenu::MenuItemIterator it (menu);
    it.next();
    it.next();
    EXPECT_EQ (it.getItem().itemID, 2) << "numbered after the menu's items";
    EXPECT_TRUE (it.getItem().isEnabled);
    EXPECT_TRUE (it.getItem().text.isEmpty());
    EXPECT_FALSE ((bool) it.getItem().action);

    list->addListItem (velmo::mvc::ModelFactory::getInstance()->createModel (juce::String ("captureModel.xml")), nullptr);
    EXPECT_EQ (buttonText (menu), "Remove from Favorites") << "the text follows the list";
    list->removeListItem (0, nullptr);
    EXPECT_EQ (buttonText (menu), "Add to Favorites");

    // Disabled as asked; a list gone before the menu closes changes nothing and is not touched.
    juce::PopupMenu disabled;
    layout::addMalvorAddRemoveToFavoritesMenuItem (disabled, *style, "addRemoveToFavoritesMenuItemView.xml", "Add to Favorites",
                                                   "Remove from Favorites", *factory, list, juce::Identifier ("favoritesTest2"), false,
                                                   favourite, *bar->getInterpreter());
    juce::PopupMenu::MenuItemIterator d (disabled);
    // This menu holds nothing else, so a single step reaches the entry.
    ASSERT_TRUE (d.next());
    EXPECT_FALSE (d.getItem().isEnabled);
    // The flag on the menu item and the state of its component are separate, and both have to be
    // off.
    EXPECT_FALSE (d.getItem().customComponent->isEnabled());
    // The test lets go of its list before either menu is emptied; the item components go
    // afterwards, with the assignments below. The iterators walk the old items and must not be
    // used from here on.
    list.reset();
    disabled = juce::PopupMenu();
    menu = juce::PopupMenu();
}
} // namespace
