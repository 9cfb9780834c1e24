#pragma once

#include "app/ui/layout/grid/SlotMove.h"
#include "velmo_core/gui/VelmoDragAndDropContainer.h"
#include "velmo_mvc/mvc/properties/IndexPath.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstdint>
#include <vector>

namespace velmo::layout::grid
{
class Slot;
class SplitMixPoint;
struct SlotModelStyle;

/** The grid's positions that mean something other than a slot. */
inline constexpr velmo::IndexPath noPosition { -1, -1 };
/** A bottom chain's split point, at its input. */
inline constexpr juce::int64 splitHome = -3;
/** A bottom chain's mix point, at its output. */
inline constexpr juce::int64 mixHome = -2;

/** What the grid widget asks of its editor and tells it, with the drag state every grid
    widget shares. Every operation has a harmless default so that an editor overrides only
    what it handles. Message thread. */
class State
{
public:
    /** A block (kind 0) or a split or mix point (kind 1) dragged from its grid position. */
    struct DragAndDropData : public juce::ReferenceCountedObject
    {
        static constexpr std::int16_t slotKind = 0;
        static constexpr std::int16_t pointKind = 1;

        DragAndDropData (std::int16_t dragKind, const velmo::IndexPath& dragSource) : kind (dragKind), source (dragSource) {}

        /** The drag description and the drag image at scale 2. */
        static std::pair<juce::var, juce::ScaledImage> build (std::int16_t kind, const velmo::IndexPath& source, const juce::Image& image)
        {
            return { juce::var (new DragAndDropData (kind, source)), juce::ScaledImage (image, 2.0) };
        }

        /** Starts the drag of a grid widget in the container: the built description and image,
            the widget as the source, the event's input source, nothing beyond this window. */
        static void startDrag (velmo::VelmoDragAndDropContainer& container, std::int16_t kind, const velmo::IndexPath& source,
                               const juce::Image& image, juce::Component& widget, const juce::MouseEvent& e)
        {
            auto [description, scaled] = build (kind, source, image);
            velmo::VelmoDragAndDropContainer::DragRequest request;
            request.sourceDescription = description;
            request.sourceComponent = &widget;
            request.dragImage = scaled;
            request.inputSourceCausingDrag = &e.source;
            container.startDragging (request);
        }

        std::int16_t kind = slotKind;
        velmo::IndexPath source;

        JUCE_LEAK_DETECTOR (DragAndDropData)
    };

    /** A model dragged from the model browser: its repository id and, for a capture or an
        impulse response, its key (empty for other models). */
    struct DeviceDragAndDropData : public juce::ReferenceCountedObject
    {
        DeviceDragAndDropData (std::uint32_t dragModelId, const juce::String& dragKey) : modelId (dragModelId), key (dragKey) {}

        static juce::var build (std::uint32_t modelId, const juce::String& key) { return juce::var (new DeviceDragAndDropData (modelId, key)); }

        std::uint32_t modelId = 0;
        juce::String key;

        JUCE_LEAK_DETECTOR (DeviceDragAndDropData)
    };

    /** An input or an output dragged from the input or output browser: its number, the name
        a port shows while the drag hovers it, and 1 for an input, 0 for an output. */
    struct PortDragAndDropData : public juce::ReferenceCountedObject
    {
        PortDragAndDropData (int portValue, const juce::String& portName, int input) : value (portValue), name (portName), isInput (input) {}

        static juce::var build (int value, const juce::String& name, int isInput) { return juce::var (new PortDragAndDropData (value, name, isInput)); }

        int value = 0;
        juce::String name;
        int isInput = 0;

        JUCE_LEAK_DETECTOR (PortDragAndDropData)
    };

    /** One shared item (a slot or a point) with the listeners told when it is replaced. */
    template <typename T>
    class ItemData
    {
    public:
        class Listener
        {
        public:
            virtual ~Listener() = default;
            virtual void itemChanged() = 0;
        };

        void addListener (Listener* listener) { listeners.add (listener); }
        void removeListener (Listener* listener) { listeners.remove (listener); }
        T* get() const noexcept { return item; }

        void set (T* newItem)
        {
            item = newItem;
            listeners.call ([] (Listener& l) { l.itemChanged(); });
        }

    private:
        juce::ListenerList<Listener> listeners;
        T* item = nullptr;
    };

    using Moves = std::vector<SlotMove>;

    virtual ~State() = default;

    virtual void beginDragAndDrop() {}
    virtual void endDragAndDrop() {}
    virtual void clearHover() {}
    virtual void cancelAuditioning() {}
    virtual void selectInputPort (int) {}
    virtual void setChainInput (int, int) {}
    virtual bool canDropInput (int, int) { return false; }
    virtual void selectOutputPort (int) {}
    virtual void setChainOutput (int, int) {}
    virtual bool canDropOutput (unsigned long, unsigned) { return false; }
    virtual void showSlotMenu (juce::Component&, const velmo::IndexPath&, bool) {}
    virtual juce::String getSlotTooltip (const velmo::IndexPath&) { return {}; }
    virtual void setHoveredSlot (const velmo::IndexPath&) {}
    virtual void selectSlot (const velmo::IndexPath&, bool) {}
    virtual void toggleSlotBypass (const velmo::IndexPath&) {}
    virtual void setSlotModel (const velmo::IndexPath&, unsigned, juce::String) {}
    virtual void clearSlot (const velmo::IndexPath&) {}
    virtual void showGlobalBypassSettings (const velmo::IndexPath&) {}
    virtual void moveSlots (const Moves&, const velmo::IndexPath&) {}
    virtual void dropDevice (const Moves&, const DeviceDragAndDropData&, const velmo::IndexPath&) {}
    virtual bool canStartSlotDrag (const velmo::IndexPath&) { return true; }
    virtual bool canDropDevice (const velmo::IndexPath&, const DeviceDragAndDropData&) { return false; }
    virtual void selectPoint (const velmo::IndexPath&) {}
    virtual void clearPointSelection() {}
    virtual bool moveSplitMixPoint (unsigned long, bool, int) { return false; }
    virtual bool resetSplitMixPoint (unsigned long, bool) { return false; }
    virtual void selectChainSplit (unsigned long) {}

    // ---- the shared drag state ----
    void setSelectedDeviceStyle (SlotModelStyle* style) { selectedDeviceStyle = style; }
    void setDraggedSlot (Slot* slot, SlotModelStyle* look);
    void setDropTargetSlot (Slot* slot);
    void setDraggedPoint (SplitMixPoint* point);
    void setDropTargetPoint (SplitMixPoint* point);
    bool isSlotPressActive() const { return slotPressActive.load(); }
    /** Sets the press flag; answers the previous value. */
    bool exchangeSlotPressActive (bool active) { return slotPressActive.exchange (active); }

    SlotModelStyle* selectedDeviceStyle = nullptr;
    ItemData<Slot> draggedSlot;
    SlotModelStyle* draggedSlotIcon = nullptr;
    ItemData<Slot> dropTargetSlot;
    ItemData<SplitMixPoint> draggedPoint;
    ItemData<SplitMixPoint> dropTargetPoint;

private:
    std::atomic<bool> slotPressActive { false };
};
} // namespace velmo::layout::grid
