#pragma once

#include "velmo_layout/Menu.h"

namespace malvor::test
{
/** Counts the menus the layout's menus would show while it lives, dismissing each at once;
    the menus show as usual again after it. */
struct MenuCounter
{
    MenuCounter()
    {
        velmo::layout::Menu::setPresenter ([this] (juce::PopupMenu&, const juce::PopupMenu::Options&, std::function<void (int)> done) {
            ++shown;
            done (0);
        });
    }
    ~MenuCounter() { velmo::layout::Menu::setPresenter ({}); }

    MenuCounter (const MenuCounter&) = delete;
    MenuCounter& operator= (const MenuCounter&) = delete;

    int shown = 0;
};
} // namespace malvor::test
