// The window-size and render-engine selectors the window dock hands to the user interface.
#include "velmo_mvc/mvc/configuration/RenderEngineSelector.h"
#include "velmo_mvc/mvc/configuration/SizeSelector.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using velmo::layout::RenderEngineSelector;
using velmo::layout::SizeSelector;

// Setting a size compares both name and scale with the stored size. Of the first three calls the
// first and third notify, which makes two.
TEST (SizeSelectorTest, OnlyAChangedNameOrScaleIsStoredAndNotified)
{
    std::vector<SizeSelector::Size> calls;
    SizeSelector selector ([&] (SizeSelector::Size size) { calls.push_back (size); });

    selector.setSize ({ "Medium", 1.0f }, true);
    selector.setSize ({ "Medium", 1.0f }, true); // the current size again: silent
    selector.setSize ({ "Medium", 1.25f }, true); // another scale is another size
    ASSERT_EQ (calls.size(), 2u);
    EXPECT_EQ (calls[1], (SizeSelector::Size { "Medium", 1.25f }));
    EXPECT_TRUE (selector.isCurrent ({ "Medium", 1.25f }));
    EXPECT_FALSE (selector.isCurrent ({ "Medium", 1.0f }));

    // The flag only silences the callback; the new size still becomes the current one.
    selector.setSize ({ "Large", 1.5f }, false); // stored without a word
    EXPECT_EQ (calls.size(), 2u);
    EXPECT_TRUE (selector.isCurrent ({ "Large", 1.5f }));
    // Names are compared with regard to case.
    EXPECT_FALSE (selector.isCurrent ({ "large", 1.5f }));

    SizeSelector silent; // no callback
    // A new selector holds an empty name and scale 0, so the first real size counts as a change.
    EXPECT_TRUE (silent.isCurrent ({ "", 0.0f }));
    // Asking for a notification without a callback still stores the size.
    silent.setSize ({ "Small", 0.75f }, true);
    EXPECT_TRUE (silent.isCurrent ({ "Small", 0.75f }));
}

TEST (RenderEngineSelectorTest, CallsTheOwnersFunctionsAndKnowsFourEngines)
{
    // The owner keeps the value: both functions share this string, so what setEngine passes on
    // shows up in the next getEngine.
    juce::String engine = "Software Renderer";
    RenderEngineSelector selector ([&] { return engine; },
                                   [&] (const juce::String& name)
                                   {
                                       engine = name;
                                       return juce::Result::ok();
                                   });
    EXPECT_EQ (selector.getEngine(), "Software Renderer");
    EXPECT_TRUE (selector.setEngine ("OpenGL Renderer").wasOk());
    EXPECT_EQ (selector.getEngine(), "OpenGL Renderer");

    for (const auto* name : { "Software Renderer", "Direct2D", "CoreGraphics Renderer", "OpenGL Renderer" })
        EXPECT_TRUE (RenderEngineSelector::isKnownEngine (name)) << name;
    // Only a whole name in the exact case matches; a shortened, lower-case or empty one is
    // unknown.
    for (const auto* name : { "opengl renderer", "OpenGL", "", "Vulkan Renderer" })
        EXPECT_FALSE (RenderEngineSelector::isKnownEngine (name)) << name;
}
} // namespace
