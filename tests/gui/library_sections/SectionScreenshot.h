#pragma once
// The program over a simulated unit with the stock library, its window on the X display: what
// the library sections' screenshot tests share (start-up, areas in the window, pictures).
#include "app/ui/shell/ApplicationViewController.h"
#include "gui/shell/XDisplay.h"
#include "support/program/InProcessProgram.h"
#include "support/simulated_unit/SimulatedUnitLibrary.h"

#include <gtest/gtest.h>

namespace malvor::test
{
struct SectionScreenshot : ::testing::Test
{
    /** Starts the program over the unit and finds its window; false when it did not show. */
    bool startProgram()
    {
        auto unit = program.plug ("/dev/hidraw-a");
        library.stock();
        library.teach (*unit);
        program.start();
        program.getWindow()->toFront (false);
        return InProcessProgram::until ([&] { return program.isShowingMainScreen(); })
               && InProcessProgram::until ([&] { return (id = x.findWindow ("Pentar Malvor Control", (int) getpid())).has_value(); });
    }

    /** The section's controller from its definition, a modal child of the root. */
    template <typename Section>
    std::shared_ptr<Section> openSection (const char* definition)
    {
        return std::dynamic_pointer_cast<Section> (
            program.getRoot()->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions().withDefinition (definition).attachedToRoot().asModal()));
    }

    juce::Rectangle<int> inWindow (juce::Component* component) const
    {
        return component != nullptr ? program.getWindow()->getLocalArea (component, component->getLocalBounds()) : juce::Rectangle<int>();
    }

    juce::Image grab() { return id.has_value() ? x.grabSettled (*id) : juce::Image(); }

    XDisplay x;
    std::optional<XDisplay::WindowId> id;
    InProcessProgram program;
    SimulatedUnitLibrary library;
};
} // namespace malvor::test
