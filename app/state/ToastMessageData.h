#pragma once

#include "velmo_mvc/mvc/notifications/ToastMessageBuilder.h"

namespace velmo::malvor::common
{
/** What a state controller or task posts to have a toast shown: a copy of the toast's
    description and where it goes, in the views' layout syntax. */
class ToastMessageData : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ToastMessageData>;

    static inline const juce::String defaultBounds { "rx:1%, ry:80%, w:98%, h:20%" };

    explicit ToastMessageData (const velmo::mvc::ToastMessageBuilder& builder) : toast (builder) {}

    const velmo::mvc::ToastMessageBuilder toast;
    const juce::String bounds { defaultBounds };
};
} // namespace velmo::malvor::common
