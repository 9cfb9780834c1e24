#pragma once

#include "velmo_layout/WebView.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace velmo::mvc
{
class PersistentComponentManager;
class ViewController;

/** How a persistent web view goes into a controller's view: made on the first request and
    set up by onFirstCreation, configured and inserted under the container on every one. */
struct PersistentComponentBuilder
{
    /** Run on every insertion, before the component joins the layout. */
    std::function<void (juce::Component&)> configure;
    /** Run once, after the first insertion of a new component. */
    std::function<void (velmo::layout::WebView&)> onFirstCreation;
    juce::String componentId;
    juce::String styleName;
    juce::String containerId;
    int zOrder = 0;
    bool visible = true;

    /** Puts the component into the controller's view (nothing is inserted while the view has
        no layout); the component, or null when there is none to insert. */
    std::shared_ptr<velmo::layout::WebView> build (ViewController* viewController, PersistentComponentManager& manager) const;
};
} // namespace velmo::mvc
