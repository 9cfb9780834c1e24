#pragma once

// The labels, buttons, switches and images built one at a time on the fixture clock, styled
// from one-off skins, drawn into images; with small SVG documents and PNG pictures that the
// fixture writes into a resource folder of its own.
#include "framework/layout_widgets/WidgetFixture.h"
#include "support/TestSupport.h"
#include "velmo_core/data/Resources.h"
#include "velmo_layout/BaseView.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/StyleFactory.h"
#include "velmo_layout/WidgetFrame.h"

#include <memory>
#include <vector>

namespace malvor::test
{
inline const bool widgetTypesRegistered = (velmo::layout::registerFrameworkLayoutTypes(), true);

/** A square SVG document of one colour ("#RRGGBB"), size x size. */
inline juce::String squareSvg (const juce::String& colour, int size = 10)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + juce::String (size) + "\" height=\"" + juce::String (size)
           + "\"><rect x=\"0\" y=\"0\" width=\"" + juce::String (size) + "\" height=\"" + juce::String (size) + "\" fill=\""
           + colour + "\"/></svg>";
}

struct BasicWidgetsFixture : WidgetFixture
{
    TemporaryFolder folder;
    std::vector<std::unique_ptr<velmo::layout::SkinManager>> skins;

    /** No embedded pictures: every resource comes from the fixture's folder. */
    static const char* noEmbeddedResource (const char*, int& size)
    {
        size = 0;
        return nullptr;
    }

    BasicWidgetsFixture()
    {
        velmo::data::Resources::getInstance()->addNamedResourceFunction (&noEmbeddedResource);
        velmo::data::Resources::getInstance()->getSearchFolders().add (folder.get().getFullPathName());
        velmo::layout::releaseUnusedImages();
    }

    ~BasicWidgetsFixture() override
    {
        velmo::data::Resources::getInstance()->getSearchFolders().removeString (folder.get().getFullPathName());
        velmo::layout::releaseUnusedImages();
    }

    /** A file of the resource folder. */
    void writeResource (const juce::String& name, const juce::String& text) { folder.getChildFile (name).replaceWithText (text); }

    /** A PNG of one colour. */
    void writePicture (const juce::String& name, juce::Colour colour, int width = 8, int height = 8)
    {
        juce::Image picture (juce::Image::ARGB, width, height, true);
        picture.clear (picture.getBounds(), colour);
        const auto file = folder.getChildFile (name);
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, out));
        out.flush();
    }

    /** The style of one style element ("<textButton name=... ><colours .../></textButton>"),
        read by a skin of its own that lives as long as the fixture. */
    std::shared_ptr<velmo::layout::Style> style (const juce::String& element)
    {
        auto manager = std::make_unique<velmo::layout::SkinManager>();
        manager->loadSkins (juce::ValueTree::fromXml ("<skins name=\"S\"><skin name=\"Default\" defaultSkin=\"true\"><colourPalette><colours/>"
                                                      "<defaultColours/></colourPalette><styles>"
                                                      + element + "</styles></skin></skins>"));
        const auto tree = juce::ValueTree::fromXml (element);
        auto found = manager->getDefaultSkin()->getStyle (tree.getType(), tree["name"].toString());
        skins.push_back (std::move (manager));
        return found;
    }

    /** Styles the widget with the element. */
    template <typename Widget>
    void applyStyle (Widget& widget, const juce::String& element)
    {
        auto s = style (element);
        ASSERT_NE (s, nullptr) << element;
        widget.setStyle (*s);
    }

    /** The component drawn alone into an image of its size on transparent black. */
    static juce::Image draw (juce::Component& c)
    {
        juce::Image picture (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
        juce::Graphics g (picture);
        c.paintEntireComponent (g, true);
        return picture;
    }

    /** Whether the component itself takes mouse clicks. */
    static bool takesClicks (juce::Component& c)
    {
        bool self = false, children = false;
        c.getInterceptsMouseClicks (self, children);
        return self;
    }

    /** Channel distance, alpha included. */
    static int distance (juce::Colour a, juce::Colour b)
    {
        return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue())
               + std::abs (a.getAlpha() - b.getAlpha());
    }
};

/** True when the pixel is within a small distance of the colour. */
#define EXPECT_PIXEL(picture, x, y, colour)                                                                                  \
    EXPECT_LT (malvor::test::BasicWidgetsFixture::distance ((picture).getPixelAt (x, y), (colour)), 12)                      \
        << "pixel (" << (x) << ", " << (y) << ") is " << (picture).getPixelAt (x, y).toDisplayString (true) << ", wanted "    \
        << juce::Colour (colour).toDisplayString (true)
} // namespace malvor::test
