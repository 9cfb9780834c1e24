#pragma once

#include "app/ui/layout/ListBrowser.h"

namespace velmo::malvor::common::layout
{
/** The "ioBrowser" layout type: the frame of the input and output browsers and of the list
    of plugged units, around one top-level multi list that fills it. Its screen gives the list
    its data and state sources. The frame paints its style's "backgroundColour" and gives the
    labels inside it "fontName" at "fontHeight" (11 by default). Message thread. */
class IOBrowser final : public ListBrowser<IOBrowser, velmo::layout::MultiList>
{
public:
    explicit IOBrowser (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~IOBrowser() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IOBrowser)
};
} // namespace velmo::malvor::common::layout
