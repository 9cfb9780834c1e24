#include "Product/Resources/ApplicationResources.h"
#include "XDisplay.h"
#include "app/core/MalvorManager.h"
#include "support/TestSupport.h"
#include "velmo_application/Application.h"

#include <gtest/gtest.h>

/** Puts the main window on the X server and takes a picture of it as the screen shows it.
    With MALVOR_SCREENSHOT_DIR set, the picture is kept there as window.png. */
TEST (Screenshot, MainWindowShowsItsDesignSize)
{
    malvor::test::XDisplay x;
    if (! x.isOpen())
        GTEST_SKIP() << "no X display";

    velmo::application::setResourceLookupFunction (velmo::malvor::getApplicationResource);
    velmo::mvc::Configuration::resetInstance(); // read from the embedded catalogue

    velmo::application::Application<velmo::malvor::MalvorManager> application;
    application.initialise ({});
    auto* window = application.getWindow();
    ASSERT_NE (window, nullptr);
    window->toFront (false);

    std::optional<malvor::test::XDisplay::WindowId> id;
    ASSERT_TRUE (malvor::test::runMessageLoopUntil (
        [&] { return (id = x.findWindow ("Pentar Malvor Control", (int) getpid())).has_value(); }, 5000));
    const auto picture = x.grabSettled (*id);
    EXPECT_EQ (picture.getWidth(), 1064);
    EXPECT_EQ (picture.getHeight(), 758);
    EXPECT_EQ (picture.getPixelAt (532, 379).withAlpha ((juce::uint8) 255), juce::Colours::black); // the empty root view

    if (auto* folder = std::getenv ("MALVOR_SCREENSHOT_DIR"))
    {
        const auto file = juce::File (folder).getChildFile ("window.png");
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::FileOutputStream out (file);
        EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, out));
    }

    application.shutdown();
}
