#pragma once

#include "velmo_layout/Menu.h"

namespace malvor::test
{
/** A menu shown while it lives answers with the item at once; its entries are kept as
    "id text", with " *" when ticked. The menus show as usual again after it. */
struct MenuAnswer
{
    explicit MenuAnswer (int chosen)
    {
        velmo::layout::Menu::setPresenter ([this, chosen] (juce::PopupMenu& menu, const juce::PopupMenu::Options&, std::function<void (int)> done) {
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
                entries.add (juce::String (it.getItem().itemID) + " " + it.getItem().text + (it.getItem().isTicked ? " *" : ""));
            done (chosen);
        });
    }
    ~MenuAnswer() { velmo::layout::Menu::setPresenter ({}); }

    MenuAnswer (const MenuAnswer&) = delete;
    MenuAnswer& operator= (const MenuAnswer&) = delete;

    juce::StringArray entries;
};
} // namespace malvor::test
