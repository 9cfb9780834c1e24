#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmo::malvor::common
{
/** The payload of "didStartDragAndDropNotification" and "didEndDragAndDropNotification":
    whether the pointer was over one of the application's components when the record was
    made, and the component the drag started from. The source is held weakly: it reads null
    once that component has gone, however long an observer keeps the record. */
class AppDragAndDropData : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<AppDragAndDropData>;

    AppDragAndDropData (bool isOverApplication, juce::Component* source) : overApplication (isOverApplication), sourceComponent (source) {}

    /** A record for the drag's source made now: over the application when the desktop finds
        one of the application's components under the main mouse position. */
    static Ptr makeForCurrentMousePosition (juce::Component* source)
    {
        const auto mouse = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt();
        return new AppDragAndDropData (juce::Desktop::getInstance().findComponentAt (mouse) != nullptr, source);
    }

    const bool overApplication;
    const juce::Component::SafePointer<juce::Component> sourceComponent;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppDragAndDropData)
};
} // namespace velmo::malvor::common
