#pragma once

#include "app/ui/shell/MalvorDialogViewController.h"

namespace velmo::malvor::common
{
/** The capture's IR picker: the dialog in which the user picks one of their own impulse
    responses for a parameter of the capture's IR loader. The wizard opens it for the
    parameter that its IR step's load button names. Message thread. */
class VelmoCapturePickIrViewController : public MalvorDialogViewController
{
public:
    static constexpr const char* defaultChildType = "velmoCapturePickIrViewController";

    using MalvorDialogViewController::MalvorDialogViewController;
    ~VelmoCapturePickIrViewController() override = default;

    /** The capture parameter that a pick writes. */
    virtual void setCaptureParameterIndex (int index) { captureParameterIndex = index; }
    int getCaptureParameterIndex() const noexcept { return captureParameterIndex; }

private:
    int captureParameterIndex = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoCapturePickIrViewController)
};
} // namespace velmo::malvor::common
