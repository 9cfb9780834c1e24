#pragma once

#include "velmo_mvc/mvc/properties/IndexPath.h"

#include <juce_core/juce_core.h>

#include <cstdint>

namespace velmo::layout::grid
{
/** What the grid widget asks of its editor, and the payloads its drags carry. Each payload is
    reference-counted so that the drag's juce::var description keeps it alive; receivers
    recognise a payload by its dynamic type (dynamic_cast of the description's object). */
class State
{
public:
    virtual ~State() = default;

    /** A block (kind 0) or a split or mix point (kind 1) dragged from its grid position. */
    struct DragAndDropData : public juce::ReferenceCountedObject
    {
        static constexpr std::int16_t slotKind = 0;
        static constexpr std::int16_t pointKind = 1;

        DragAndDropData (std::int16_t dragKind, const velmo::IndexPath& dragSource) : kind (dragKind), source (dragSource) {}

        std::int16_t kind = slotKind;
        velmo::IndexPath source;

        JUCE_LEAK_DETECTOR (DragAndDropData)
    };

    /** A model dragged from the model browser: its repository id and, for a capture or an
        impulse response, its key (empty for other models). */
    struct DeviceDragAndDropData : public juce::ReferenceCountedObject
    {
        DeviceDragAndDropData (std::uint32_t dragModelId, const juce::String& dragKey) : modelId (dragModelId), key (dragKey) {}

        std::uint32_t modelId = 0;
        juce::String key;

        JUCE_LEAK_DETECTOR (DeviceDragAndDropData)
    };

    /** An input or an output dragged from the input or output browser: its number, the name
        a port shows while the drag hovers it, and 1 for an input, 0 for an output. */
    struct PortDragAndDropData : public juce::ReferenceCountedObject
    {
        PortDragAndDropData (int portValue, const juce::String& portName, int input) : value (portValue), name (portName), isInput (input) {}

        int value = 0;
        juce::String name;
        int isInput = 0;

        JUCE_LEAK_DETECTOR (PortDragAndDropData)
    };
};
} // namespace velmo::layout::grid
