#pragma once

#include "velmo_mvc_controllers/controllers/ModalWrapperOptions.h"
#include "velmo_mvc_controllers/controllers/ViewControllerFactory.h"

namespace velmo::malvor::common::shell
{
/** The request of a full-window screen: no modal wrapper, every text empty, every flag
    cleared but the two focus flags; the child is loaded and attached at once inside the
    container its definition names. */
inline velmo::mvc::ModalWrapperControllerOptions plainChildOptions()
{
    velmo::mvc::ModalWrapperControllerOptions options;
    options.wrapInModal = false;
    options.focusContentOnAppear = true;
    options.restoreFocus = true;
    return options;
}

/** Whether the factory can make controllers of the type: a screen whose controller class is
    not in the program yet is left out quietly. */
inline bool isRegistered (const juce::String& type)
{
    auto* factory = velmo::mvc::ViewControllerFactory::getInstance();
    return factory != nullptr && factory->isRegistered (juce::Identifier (type));
}
} // namespace velmo::malvor::common::shell
