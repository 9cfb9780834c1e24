#pragma once

#include "app/ui/layout/ListBrowser.h"

namespace velmo::malvor::common::layout
{
/** The "deviceBrowser" layout widget: the model browser's frame around one navigation list
    that fills it and can shrink to an icon column ("minWidth", "maxWidth", "collapsable").
    It paints its style's "backgroundColour", gives the labels inside it "fontName" at
    "fontHeight" (11 by default), and tells a state source whether the pointer is over its
    rightmost 19 pixels, where the quick-scroll strip appears. Message thread. */
class DeviceBrowser final : public ListBrowser<DeviceBrowser, velmo::layout::NavigationList>
{
public:
    /** Told of every pointer move over the browser or its list. */
    class StateSource
    {
    public:
        virtual ~StateSource() = default;
        /** The pointer is within the rightmost 19 pixels. */
        virtual void pointerEnteredEdge (DeviceBrowser& browser) = 0;
        /** The pointer is anywhere else over the browser. */
        virtual void pointerLeftEdge (DeviceBrowser& browser) = 0;
    };

    explicit DeviceBrowser (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~DeviceBrowser() override;

    /** Not owned; null stops the reports. */
    void setDataSource (StateSource* source) noexcept { stateSource = source; }
    velmo::layout::NavigationList& getNavigationList() noexcept { return getList(); }

    void mouseMove (const juce::MouseEvent& e) override;

private:
    StateSource* stateSource = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceBrowser)
};
} // namespace velmo::malvor::common::layout
