#pragma once

#include "velmo_mvc_controllers/controls/ControlDefinition.h"

#include <memory>

namespace velmo::mvc
{
class ViewController;

/** The base of every control: its definition, the view controller it belongs to (not
    owned) and whether it is connected to its widget. */
class Control
{
public:
    Control (std::shared_ptr<const ControlDefinition> definitionToUse, ViewController& ownerToUse)
        : definition (std::move (definitionToUse)), owner (&ownerToUse)
    {
    }

    virtual ~Control() = default;

    virtual void connect() { connected = true; }
    virtual void disconnect() { connected = false; }

    bool isConnected() const noexcept { return connected; }
    const std::shared_ptr<const ControlDefinition>& getDefinition() const noexcept { return definition; }
    ViewController& getOwner() const noexcept { return *owner; }

protected:
    std::shared_ptr<const ControlDefinition> definition;
    ViewController* owner;
    bool connected = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Control)
};
} // namespace velmo::mvc
