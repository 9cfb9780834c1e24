/*
 * Tells a popup press from a click by its modifiers.
 */
#include "velmo_layout/PopupClick.h"

namespace velmo::layout
{
bool isPopupClick (const juce::ModifierKeys& modifiers) noexcept
{
    return modifiers.isPopupMenu();
}
} // namespace velmo::layout
