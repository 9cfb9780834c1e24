#pragma once
// Reading and clicking the library's windows in tests: a named label's, button's or text runs'
// text, whether a named component shows or is enabled, a click on a named button.

#include "support/TestSupport.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"

namespace malvor::test
{
struct DialogReading
{
    /** The text of the named label, button or text runs; "(missing)" without one. */
    static juce::String text (velmo::mvc::ViewController& dialog, const char* name)
    {
        auto* tree = dialog.getView()->getTree();
        if (auto label = tree->getComponent<velmo::layout::TextLabel> (name))
            return label->getText();
        if (auto button = tree->getComponent<velmo::layout::TextButton> (name))
            return button->getButtonText();
        if (auto runs = tree->getComponent<velmo::layout::MultiTextLabel> (name))
            return runs->getText();
        return "(missing)";
    }

    static bool shown (velmo::mvc::ViewController& dialog, const char* name)
    {
        auto component = dialog.getComponent (name);
        return component != nullptr && component->isVisible();
    }

    static bool enabled (velmo::mvc::ViewController& dialog, const char* name)
    {
        auto component = dialog.getComponent (name);
        return component != nullptr && component->isEnabled();
    }

    /** Clicks the named button, when it is one, and lets the messages it posts run. */
    static void click (velmo::mvc::ViewController& dialog, const char* name)
    {
        if (auto* button = dynamic_cast<juce::Button*> (dialog.getComponent (name).get()))
            button->triggerClick();
        drainMessageQueue();
    }
};
} // namespace malvor::test
