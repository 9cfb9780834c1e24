#pragma once

#include "velmo_core/data/FontResources.h"
#include "velmo_layout/Action.h"
#include "velmo_layout/List.h"
#include "velmo_layout/PopupClick.h"
#include "velmo_layout/TreeComponent.h"
#include "velmo_layout/WidgetFrame.h"

#include <limits>
#include <memory>
#include <type_traits>

namespace velmo::malvor::common::layout
{
/** What the browser widgets (the library's and the model, I/O and expression browsers) share:
    a layout node that owns one top-level list, its only child, which fills it. The browser
    turns its style into settings of the list (the background colour "backgroundColour") and
    of the labels drawn inside it (a
    look-and-feel of the browser's own giving every label "fontName" at "fontHeight", 11 by
    default); a style that brings a painter of its own leaves the browser without a
    look-and-feel, so it inherits its parent's. A browser over a navigation list also takes
    "minWidth", "maxWidth" and "collapsable" from its element.

    Derived is the browser class: only a component of exactly that class is painted by the
    default painter, and each browser class has a BrowserLookAndFeel class of its own.
    Message thread. */
template <typename Derived, typename ListType>
class ListBrowser : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    /** Gives every label it draws the browser's font; everything else is LookAndFeel_V4's. */
    class BrowserLookAndFeel final : public juce::LookAndFeel_V4
    {
    public:
        explicit BrowserLookAndFeel (juce::Font fontToUse) : font (std::move (fontToUse)) {}

        juce::Font getLabelFont (juce::Label&) override { return font; }

        const juce::Font font;

    private:
        JUCE_DECLARE_NON_COPYABLE (BrowserLookAndFeel)
    };

    explicit ListBrowser (const velmo::layout::Factory::BuilderCallbackArgs& args)
        : velmo::mvc::TreeComponent<juce::Component> (args),
          list (std::make_unique<ListType> (*args.animationManager, std::numeric_limits<size_t>::max()))
    {
        addAndMakeVisible (*list);
    }

    ~ListBrowser() override
    {
        juce::Component::setLookAndFeel (nullptr);
        lookAndFeel.reset();
        list.reset();
    }

    /** The owned list, for the screen to give it its data and state sources and drive it. */
    ListType& getList() noexcept { return *list; }

    /** The browser's own look-and-feel; null until a style without a painter is applied,
        and again after a style with its own painter. */
    BrowserLookAndFeel* getBrowserLookAndFeel() const noexcept { return lookAndFeel.get(); }

    SetupPropertyMap getSetupPropertyMap() override
    {
        if constexpr (std::is_same_v<ListType, velmo::layout::NavigationList>)
        {
            SetupPropertyMap map;
            map.max_load_factor (1.0f);
            map.emplace ("minWidth", [this] (const juce::var& value) { list->setMinimumWidth (static_cast<int> (value)); });
            map.emplace ("maxWidth", [this] (const juce::var& value) { list->setMaximumWidth (static_cast<int> (value)); });
            map.emplace ("collapsable", [this] (const juce::var& value) { list->setCollapsable (static_cast<bool> (value)); });
            return map;
        }
        else
        {
            return velmo::mvc::TreeComponent<juce::Component>::getSetupPropertyMap();
        }
    }

    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override
    {
        const auto* style = getComponentStyle();
        list->setColour (velmo::layout::List::backgroundColourId, backgroundColour());

        const auto fontName = velmo::layout::styleText (style, "fontName");
        const auto fontHeight = velmo::layout::styleNumber (style, "fontHeight", 11.0f);
        auto font = velmo::font::FontResources::getInstance()->getFont (fontName).withHeight (fontHeight);

        auto fresh = std::make_unique<BrowserLookAndFeel> (std::move (font));
        juce::Component::setLookAndFeel (fresh.get());
        lookAndFeel = std::move (fresh);
        ownLookAndFeelInstalled = true;

        return velmo::layout::makeExactPainter<Derived> ([] (juce::Graphics& g, Derived& browser) {
            g.fillAll (velmo::layout::styleColour (browser.getComponentStyle(), "backgroundColour"));
        });
    }

    /** The browser alone chooses its look-and-feel, in createDefaultStylePainter. */
    void setLookAndFeel (const velmo::layout::Style&) override
    {
        juce::Component::setLookAndFeel (nullptr);
        ownLookAndFeelInstalled = false;
    }

    void styleApplied (bool usesDefaultPainter) override
    {
        // A style with a painter of its own: the owned look-and-feel is no longer used. A
        // second pass over a style whose default painter this browser made keeps it.
        if (! usesDefaultPainter && ! ownLookAndFeelInstalled)
            lookAndFeel.reset();
        list->setColour (velmo::layout::List::backgroundColourId, backgroundColour());
        list->setBounds (getLocalBounds());
    }

    void resized() override { list->setBounds (getLocalBounds()); }

protected:
    /** Runs the node's "mousePopupMenu" actions for a popup click and its "mouseDown"
        actions for any other press, while the browser and all its parents are enabled. */
    void triggerPressActions (const juce::MouseEvent& e)
    {
        if (! isEnabled())
            return;
        triggerAction ((int) (velmo::layout::isPopupClick (e.mods) ? velmo::layout::Action::mousePopupMenu : velmo::layout::Action::mouseDown));
    }

private:
    juce::Colour backgroundColour() const { return velmo::layout::styleColour (getComponentStyle(), "backgroundColour"); }

    std::unique_ptr<ListType> list;
    std::unique_ptr<BrowserLookAndFeel> lookAndFeel;
    bool ownLookAndFeelInstalled = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ListBrowser)
};
} // namespace velmo::malvor::common::layout
