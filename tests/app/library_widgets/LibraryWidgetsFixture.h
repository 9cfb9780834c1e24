#pragma once

// The library's list widgets built on the fixture clock, with layout files written into a
// resource folder of the fixture's own, the application's layout types, and painting into
// images: nothing here needs a window on the screen.
#include "Product/Resources/ApplicationResources.h"
#include "framework/layout_widgets/WidgetFixture.h"
#include "support/LayoutTypes.h"
#include "support/TestSupport.h"
#include "velmo_core/data/Resources.h"
#include "velmo_layout/AnimationLayer.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/SkinManager.h"

namespace malvor::test
{
struct LibraryWidgetsFixture : WidgetFixture
{
    LayoutTypes types;
    juce::Component rootView;
    velmo::layout::Factory factory { rootView };
    velmo::layout::AnimationLayer layer { animations };
    TemporaryFolder folder;

    LibraryWidgetsFixture()
    {
        rootView.setBounds (0, 0, 1000, 800);
        factory.getSkinManager().loadSkins (juce::ValueTree::fromXml (R"(<skins name="S"><skin name="Default" defaultSkin="true">
            <colourPalette><colours/><defaultColours/></colourPalette><styles><view name="plain"/><textLabel name="plain"/>
            <comboBox name="plain"><colours arrowIconOriginalColour="00000000" buttonNormalBackgroundColour="00000000" buttonNormalBorderColour="00000000"
              buttonNormalArrowColour="00000000" buttonNormalTextColour="00000000"/></comboBox></styles></skin></skins>)"));
        // The fixture's files are found before the embedded ones.
        velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
        velmo::data::Resources::getInstance()->getSearchFolders().add (folder.get().getFullPathName());
        velmo::layout::releaseUnusedImages();
    }

    ~LibraryWidgetsFixture() override
    {
        velmo::data::Resources::getInstance()->getSearchFolders().removeString (folder.get().getFullPathName());
        velmo::layout::releaseUnusedImages();
    }

    /** Cells and browsers are painted into images: no window is needed. */
    void SetUp() override {}

    /** A file of the resource folder. */
    void writeResource (const juce::String& name, const juce::String& text) { folder.getChildFile (name).replaceWithText (text); }

    /** A layout file whose root view holds the given subviews (each with styleName "plain"). */
    void writeLayout (const juce::String& name, const juce::String& subviews)
    {
        writeResource (name, R"(<layout><view name="root" styleName="plain" bounds="rx:0px, ry:0px, w:100%, h:100%"><subviews>)" + subviews
                                 + "</subviews></view></layout>");
    }

    /** The component drawn alone into an image of its size on transparent black. */
    static juce::Image draw (juce::Component& c)
    {
        juce::Image picture (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
        juce::Graphics g (picture);
        c.paintEntireComponent (g, true);
        return picture;
    }

    /** A press at (x, y) of the target, as its event component. */
    static juce::MouseEvent mouseAt (juce::Component& target, juce::Point<float> at, juce::ModifierKeys mods = left())
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (source, at, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now, at, now, 1, false);
    }
};
} // namespace malvor::test
