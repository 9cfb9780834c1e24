#pragma once

#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"

namespace velmo::malvor::common
{
/** For a window whose view has just been loaded: when its layout document could not be read,
    logs it and closes the window again, rather than leaving an empty modal over the
    application that nothing can close. Answers whether it closed it. */
inline bool closeWindowWithoutLayout (velmo::mvc::ViewController& window, const juce::String& what)
{
    if (window.isViewLoaded())
        return false;

    VELMO_LOG_ERROR ("The " << what << " window has no layout (" << window.getViewFile() << "): it closes again");
    window.closeSelf (velmo::mvc::ViewController::AllowClosing::AnyLevel);
    return true;
}
} // namespace velmo::malvor::common
