#pragma once

#include "velmo_layout/ViewModel.h"

#include <memory>

namespace velmo::mvc
{
/** The properties every component's view model has, whatever its class. */
class DefaultViewModel
{
public:
    /** Adds, after the fourteen anchors, the generic properties in this order: "bounds",
        "styleName", "name", "visible", "enabled", "opaque", "alpha", "alwaysOnTop",
        "tooltip", "hintText", "allowClicks", "allowClicksOnChildren", "wantsKeyboardFocus",
        "showFocusOutline", "focusGroup", "focusTraversal", "focusOrder",
        "focusContainerType", "shortcutGroup", "mainKeyCode", "tag", "longPressTimeMs",
        "longPressEnabled", "textHorizontalScale" (a plain value), "mouseCursor" and
        "isMouseOver" (a plain value the component writes). Every class's fill function
        calls it first; a class may then redefine a property by adding it again. */
    static void fillData (ViewModel::Data& data);

    /** A class's description, made by the class's getData once: these properties, then
        the ones its fill function adds. */
    static std::unique_ptr<ViewModel::Data> makeData (void (*fillClassData) (ViewModel::Data&));
    /** The one table of a widget class, made by makeData on first use and released with JUCE's
        other process-wide objects at shutdown (never by a static destructor after it). */
    static const ViewModel::Data& sharedData (void (*fillClassData) (ViewModel::Data&));
};
} // namespace velmo::mvc
