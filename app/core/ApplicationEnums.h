/*
 * Fills the enumeration registry during static initialisation, so that code holding an
 * enumeration's name can work with its constants without including them. A namespace stands for
 * one enumeration: its identifier keys the type's registration and ties the constants to it, and a
 * second object beside a constant registers that constant under a text name. The variables are
 * inline, so a program has one copy of them and registers once however many sources include the
 * header. Their order matters, because inline variables defined in the same order everywhere are
 * initialised in that order.
 */
#pragma once

// The enumerations the application declares. Each enumeration registers its name and value
// type first, then its constants in declaration order (the index counts them from 0).
#include "velmo_mvc/mvc/properties/EnumFactory.h"
#include "velmo_mvc/mvc/properties/PropertyFactory.h"

namespace velmo::mvc
{
namespace CaptureJobCanUse
{
    // Must stay first in the namespace: the initialisers below read it while they are being
    // constructed.
    inline const juce::Identifier enumName { "captureJobCanUse" };
    inline const EnumFactory::EnumInitializer initializer { enumName, PropertyTypeKeys::intProperty };

    // The arguments are enumeration, stored value, then index. Value and index differ here:
    // Uninitialized is value -1 at index 0, so Yes is value 1 at index 2. Passing one where the
    // other is expected selects a neighbouring constant.
    inline const EnumBase Uninitialized { enumName, -1, 0 };
    inline const EnumFactory::EnumValueInitializer UninitializedInitializer { enumName, "Uninitialized", Uninitialized };
    inline const EnumBase No { enumName, 0, 1 };
    inline const EnumFactory::EnumValueInitializer NoInitializer { enumName, "No", No };
    // Compare with this constant instead of testing for non-zero: Uninitialized (-1), Loading (2)
    // and BadResponse (3) would also count as true.
    inline const EnumBase Yes { enumName, 1, 2 };
    inline const EnumFactory::EnumValueInitializer YesInitializer { enumName, "Yes", Yes };
    inline const EnumBase Loading { enumName, 2, 3 };
    inline const EnumFactory::EnumValueInitializer LoadingInitializer { enumName, "Loading", Loading };
    inline const EnumBase BadResponse { enumName, 3, 4 };
    inline const EnumFactory::EnumValueInitializer BadResponseInitializer { enumName, "BadResponse", BadResponse };
} // namespace CaptureJobCanUse

namespace CloudTransferStateInferredState
{
    inline const juce::Identifier enumName { "cloudTransferStateInferredState" };
    inline const EnumFactory::EnumInitializer initializer { enumName, PropertyTypeKeys::intProperty };

    // Values equal indices in this enumeration, and there is no constant for an unset state: a
    // plain 0 reads as NotTransferred.
    inline const EnumBase NotTransferred { enumName, 0, 0 };
    inline const EnumFactory::EnumValueInitializer NotTransferredInitializer { enumName, "NotTransferred", NotTransferred };
    inline const EnumBase Transferred { enumName, 1, 1 };
    inline const EnumFactory::EnumValueInitializer TransferredInitializer { enumName, "Transferred", Transferred };
    inline const EnumBase Canceled { enumName, 2, 2 };
    inline const EnumFactory::EnumValueInitializer CanceledInitializer { enumName, "Canceled", Canceled };
} // namespace CloudTransferStateInferredState

namespace CloudLoginScreen
{
    inline const juce::Identifier enumName { "cloudLoginScreen" };
    inline const EnumFactory::EnumInitializer initializer { enumName, PropertyTypeKeys::intProperty };

    // Value and index run together from 0 to 4, so a screen inserted in the middle would renumber
    // those after it, in both numbers.
    inline const EnumBase SignIn { enumName, 0, 0 };
    inline const EnumFactory::EnumValueInitializer SignInInitializer { enumName, "SignIn", SignIn };
    inline const EnumBase SignUp { enumName, 1, 1 };
    inline const EnumFactory::EnumValueInitializer SignUpInitializer { enumName, "SignUp", SignUp };
    inline const EnumBase ResetPassword { enumName, 2, 2 };
    inline const EnumFactory::EnumValueInitializer ResetPasswordInitializer { enumName, "ResetPassword", ResetPassword };
    inline const EnumBase ViewProfile { enumName, 3, 3 };
    inline const EnumFactory::EnumValueInitializer ViewProfileInitializer { enumName, "ViewProfile", ViewProfile };
    inline const EnumBase EditProfile { enumName, 4, 4 };
    inline const EnumFactory::EnumValueInitializer EditProfileInitializer { enumName, "EditProfile", EditProfile };
} // namespace CloudLoginScreen

namespace SpecialPresetType
{
    inline const juce::Identifier enumName { "specialPresetType" };
    // The one enumeration here whose values are text, so its type key has to be the string one to
    // agree with the constants below.
    inline const EnumFactory::EnumInitializer initializer { enumName, PropertyTypeKeys::stringProperty };

    inline const EnumBase VirtualDevicePreset { enumName, "virtualDevicePreset", 0 };
    inline const EnumFactory::EnumValueInitializer VirtualDevicePresetInitializer { enumName, "VirtualDevicePreset", VirtualDevicePreset };
    // The value can't be derived from the registered name by lowering its first letter: that would
    // give "iOPreset", while the value is "ioPreset".
    inline const EnumBase IOPreset { enumName, "ioPreset", 1 };
    inline const EnumFactory::EnumValueInitializer IOPresetInitializer { enumName, "IOPreset", IOPreset };
    inline const EnumBase GlobalEQPreset { enumName, "globalEQPreset", 2 };
    inline const EnumFactory::EnumValueInitializer GlobalEQPresetInitializer { enumName, "GlobalEQPreset", GlobalEQPreset };
    inline const EnumBase VelmoCapturePreset { enumName, "velmoCapturePreset", 3 };
    inline const EnumFactory::EnumValueInitializer VelmoCapturePresetInitializer { enumName, "VelmoCapturePreset", VelmoCapturePreset };
    inline const EnumBase VelmoCapture2Preset { enumName, "velmoCapture2Preset", 4 };
    inline const EnumFactory::EnumValueInitializer VelmoCapture2PresetInitializer { enumName, "VelmoCapture2Preset", VelmoCapture2Preset };
} // namespace SpecialPresetType

namespace PresetMidiOutMessageType
{
    inline const juce::Identifier enumName { "presetMidiOutMessageType" };
    inline const EnumFactory::EnumInitializer initializer { enumName, PropertyTypeKeys::intProperty };

    // Undefined (-1) and None (0) are separate values, so a test for zero finds None but misses
    // Undefined.
    inline const EnumBase Undefined { enumName, -1, 0 };
    inline const EnumFactory::EnumValueInitializer UndefinedInitializer { enumName, "Undefined", Undefined };
    inline const EnumBase None { enumName, 0, 1 };
    inline const EnumFactory::EnumValueInitializer NoneInitializer { enumName, "None", None };
    inline const EnumBase CCAbsolute { enumName, 1, 2 };
    inline const EnumFactory::EnumValueInitializer CCAbsoluteInitializer { enumName, "CCAbsolute", CCAbsolute };
    inline const EnumBase CCToggle { enumName, 2, 3 };
    inline const EnumFactory::EnumValueInitializer CCToggleInitializer { enumName, "CCToggle", CCToggle };
    inline const EnumBase PC { enumName, 3, 4 };
    inline const EnumFactory::EnumValueInitializer PCInitializer { enumName, "PC", PC };
    // The values jump from 3 to 11 while the index goes on from 4 to 5. Looping over values up to
    // the number of constants, or using the value as a list position, would miss this one.
    inline const EnumBase CCRelative { enumName, 11, 5 };
    inline const EnumFactory::EnumValueInitializer CCRelativeInitializer { enumName, "CCRelative", CCRelative };
} // namespace PresetMidiOutMessageType
} // namespace velmo::mvc
