/*
 * Checks how a configuration tree is turned into window, scale, render engine and text settings.
 * One test reads the shipped document, and the others parse small documents written in place, so
 * that each default or filter shows up alone. A configuration is built from a tree plus, where
 * needed, a loader that fetches further documents by name, and the getters are then compared with
 * fixed values. The size calculation is static and needs no document.
 */
#include "ShellTestSupport.h"
#include "velmo_mvc/mvc/configuration/Configuration.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

using velmo::mvc::Configuration;

namespace
{
// Text that does not parse gives a tree of type error instead of an invalid tree, the same form
// that the loader in the custom data test uses for a missing document.
juce::ValueTree parse (const juce::String& xml)
{
    if (auto element = juce::parseXML (xml))
        return juce::ValueTree::fromXml (*element);
    return juce::ValueTree ("error");
}

// The loading function is passed on as well as the main tree, because the configuration fetches
// the document named by its customData attribute through it.
Configuration shipped()
{
    using malvor::test::loadShippedConfigurationDocument;
    return Configuration (loadShippedConfigurationDocument ("configuration.xml"), loadShippedConfigurationDocument);
}
} // namespace

TEST (Configuration, ShippedDocumentGivesTheWindowOfTheProduct)
{
    const auto c = shipped();
    EXPECT_EQ (c.getIdentity().product, "Pentar Malvor Control");
    EXPECT_FALSE (c.isMultipleInstancesAllowed());
    EXPECT_FALSE (c.isAddedToDesktopOnCreation());
    EXPECT_TRUE (c.isUsingContinuousResize());
    EXPECT_TRUE (c.isForcingMacOSNoZoom());
    EXPECT_EQ (c.getTitleBarButtons(), 5);
    EXPECT_FALSE (c.areTitleBarButtonsOnLeft());
    EXPECT_TRUE (c.isUsingNativeTitleBar());
    EXPECT_EQ (c.getWindowSize(), std::pair (1064, 758));
    EXPECT_FLOAT_EQ (c.getMinScaleFactor(), 0.715f);
    EXPECT_FLOAT_EQ (c.getMaxScaleFactor(), 30.0f);
    // This stops the test before the pointer is used in the lines below.
    ASSERT_NE (c.getWindowSettings(), nullptr);
    EXPECT_TRUE (c.getWindowSettings()->showFocusOutline);
    EXPECT_FALSE (c.getWindowSettings()->showDebugWindow);
    EXPECT_EQ (c.getWindowSettings()->tipDelayMs, 500);
    EXPECT_EQ (c.getDoubleClickTimeout(), 200);
    EXPECT_FALSE (c.isMiddleButtonClickAllowed());
    EXPECT_EQ (c.getRootViewControllerName(), "applicationViewController.xml");
    EXPECT_EQ (c.getStylesName(), "styles.xml");
    EXPECT_EQ (c.getApplicationModelFilename(), "applicationModel.xml");
    EXPECT_EQ (c.getApplicationModelName(), "appModel");
    EXPECT_TRUE (c.getAboutUrl().startsWith ("https://"));
    EXPECT_TRUE (c.getManualUrl().startsWith ("https://"));

    const std::vector<Configuration::Scale> scales { { "Small", 0.715f }, { "Medium", 1.0f }, { "Large", 1.285f },
                                                     { "X Large", 1.5f }, { "XX Large", 1.725f } };
    EXPECT_EQ (c.getScales(), scales);
    // The size has to be certain before the entry at index 3 is read.
    ASSERT_EQ (c.getWindowSizes().size(), 5u);
    EXPECT_EQ (c.getWindowSizes()[3].name, "X Large");

    const std::vector<Configuration::RenderEngine> engines { { "Software Renderer", "Software Renderer" } };
    EXPECT_EQ (c.getRenderEngines(), engines);

    // The debug message list is attached as the last child, and the attribute is gone.
    const auto& tree = c.getConfigurationTree();
    EXPECT_FALSE (tree.hasProperty ("customData"));
    // With no children the index would be -1, for which JUCE returns an invalid tree, so the type
    // check that follows fails cleanly instead of reading past the end.
    const auto custom = tree.getChild (tree.getNumChildren() - 1);
    ASSERT_TRUE (custom.hasType ("customData"));
    const auto messages = custom.getChildWithName ("debug").getChildWithName ("malvorMessages");
    EXPECT_EQ (messages.getNumChildren(), 71);
    EXPECT_EQ (messages.getChild (0)["type"].toString(), "Grid");
    // Index 70 is the last of the 71 entries, and its value is 72, so a message's value cannot be
    // taken from its position. The cast is needed because attributes read from XML are held as
    // text.
    EXPECT_EQ ((int) messages.getChild (70)["value"], 72);
}

TEST (Configuration, MissingWindowElementAndEmptyWindowElementHaveDifferentDefaults)
{
    // Without a window element the size is zero, no button is set and both scale limits are 1, so
    // scaling has no room to move.
    const Configuration none (parse ("<configuration/>"));
    EXPECT_TRUE (none.isUsingNativeTitleBar());
    EXPECT_TRUE (none.areTitleBarButtonsOnLeft());
    EXPECT_EQ (none.getTitleBarButtons(), 0);
    EXPECT_EQ (none.getWindowSize(), std::pair (0, 0));
    EXPECT_FLOAT_EQ (none.getMinScaleFactor(), 1.0f);
    EXPECT_FLOAT_EQ (none.getMaxScaleFactor(), 1.0f);
    EXPECT_FALSE (none.isUsingContinuousResize());
    EXPECT_TRUE (none.getScales().empty());
    // The expected value is asked from JUCE instead of written as a number, because the fallback
    // is whatever timeout JUCE currently uses.
    EXPECT_EQ (none.getDoubleClickTimeout(), juce::MouseEvent::getDoubleClickTimeout());
    EXPECT_TRUE (none.isMiddleButtonClickAllowed());

    // An empty window element counts as present, so each missing attribute takes its own default:
    // 1003 by 735, scale limits 0.5 to 30 and button value 7, instead of the zeros above.
    const Configuration empty (parse ("<configuration><window/></configuration>"));
    EXPECT_EQ (empty.getTitleBarButtons(), 7);
    EXPECT_EQ (empty.getWindowSize(), std::pair (1003, 735));
    EXPECT_FLOAT_EQ (empty.getMinScaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ (empty.getMaxScaleFactor(), 30.0f);
    EXPECT_TRUE (empty.areTitleBarButtonsOnLeft());
}

TEST (Configuration, LaterWindowElementReplacesTheEarlierOneWhole)
{
    const Configuration c (parse (R"(<configuration>
        <window width="800" hasCloseButton="false"/><window height="600"/></configuration>)"));
    // Nothing is merged from the first element. The width is the default 1003 and not 800, the
    // height 600 comes from the second, and the button value 7 equals that of an empty window
    // element, so hasCloseButton="false" is lost too.
    EXPECT_EQ (c.getWindowSize(), std::pair (1003, 600));
    EXPECT_EQ (c.getTitleBarButtons(), 7);
}

TEST (Configuration, ScaleAndRenderEngineEntriesAreFiltered)
{
    const Configuration c (parse (R"(<configuration>
        <scaling><scale scaleName="" factor="2"/><scale scaleName="Big"/><other scaleName="No"/></scaling>
        <rendering>
          <windows><renderEngine juceName="Direct2D" friendlyName="D2D"/></windows>
          <linuxOS>
            <renderEngine juceName="OpenGL Renderer" friendlyName="GL"/>
            <renderEngine juceName="Metal" friendlyName="Metal"/>
            <renderEngine juceName="Software Renderer" friendlyName="Soft"/>
          </linuxOS>
        </rendering></configuration>)"));
    // The entry with an empty name is dropped although it has a factor, the one without a factor
    // gets 1, and the element that is not called scale is ignored.
    const std::vector<Configuration::Scale> scales { { "Big", 1.0f } };
    EXPECT_EQ (c.getScales(), scales);
    // The windows block adds nothing, and within linuxOS the Metal entry is left out. The
    // remaining entries keep their document order.
    const std::vector<Configuration::RenderEngine> engines { { "OpenGL Renderer", "GL" },
                                                             { "Software Renderer", "Soft" } };
    EXPECT_EQ (c.getRenderEngines(), engines);
}

TEST (Configuration, CustomDataNamingAMissingResourceAddsAnEmptyChild)
{
    // This loader answers every name with an error tree. That tree must not end up in the
    // configuration: the attribute is still replaced by a customData child, but an empty one,
    // placed after the web element.
    const Configuration c (parse (R"(<configuration customData="absent.xml"><web aboutUrl="x"/></configuration>)"),
                           [] (const juce::String&) { return juce::ValueTree ("error"); });
    const auto& tree = c.getConfigurationTree();
    EXPECT_FALSE (tree.hasProperty ("customData"));
    ASSERT_EQ (tree.getNumChildren(), 2);
    const auto custom = tree.getChild (1);
    EXPECT_TRUE (custom.hasType ("customData"));
    EXPECT_EQ (custom.getNumChildren(), 0);
    EXPECT_EQ (custom.getNumProperties(), 0);
    EXPECT_EQ (c.getAboutUrl(), "x");
}

TEST (Configuration, SecondCallbackForANameIsRefused)
{
    Configuration c (parse ("<configuration/>"));
    // The name window is refused on a fresh object, so the configuration has already taken it for
    // itself. The name extra is free once and refused the second time.
    EXPECT_FALSE (c.registerInitializationCallback ("window", [] (const juce::ValueTree&) {}));
    EXPECT_TRUE (c.registerInitializationCallback ("extra", [] (const juce::ValueTree&) {}));
    EXPECT_FALSE (c.registerInitializationCallback ("extra", [] (const juce::ValueTree&) {}));
}

TEST (Configuration, NamedSizesOfTheDesignSize)
{
    struct Case
    {
        float scale;
        int width, height;
    };
    // Both sides are rounded to the nearest whole number from unrounded values. At 1.725 the width
    // is 1835.4, giving 1835, and the height 1307.55, giving 1308; a height worked out from the
    // rounded width would be 1307.
    for (const auto& [scale, width, height] : { Case { 0.715f, 761, 542 }, Case { 1.0f, 1064, 758 },
                                                Case { 1.285f, 1367, 974 }, Case { 1.5f, 1596, 1137 },
                                                Case { 1.725f, 1835, 1308 }, Case { 30.0f, 31920, 22740 } })
        EXPECT_EQ (Configuration::scaleSize (1064, 758, scale), std::pair (width, height)) << scale;

    EXPECT_EQ (Configuration::scaleSize (0, 0, 2.0f), std::pair (0, 0));
    EXPECT_EQ (Configuration::scaleSize (100, 0, 2.0f), std::pair (200, 200)); // no height: aspect 1
}

TEST (Configuration, AboutText)
{
    const Configuration c (parse ("<configuration/>"));
    // With the flag off and both texts empty, only the line with product and version remains.
    EXPECT_EQ (c.getAboutText (false, {}, {}), "Pentar Malvor Control 4.2.0\n");
    // The build text gets a line of its own with a space before it, while the last text is
    // appended as it stands, which is why it brings its own leading space.
    const auto full = c.getAboutText (true, "build 17", " Extra.");
    EXPECT_TRUE (full.startsWith ("Pentar Malvor Control 4.2.0\n build 17\n")) << full;
    EXPECT_TRUE (full.contains ("Brantel")) << full;
    EXPECT_TRUE (full.endsWith (" Extra.")) << full;
}
