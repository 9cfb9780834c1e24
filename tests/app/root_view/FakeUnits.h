/*
 * Lets a test play the device side by writing plain fields: a FakeConnection holds the FakeUnits
 * and answers the controllers' questions from them. Answers are worked out at the moment of the
 * call, so a changed field is seen by the next question, but nobody is notified and the test has
 * to trigger the update itself. In the other direction the connection only records which units
 * were selected and how often it was asked. The test then makes a unit current or moves its state
 * to continue the story.
 */
#pragma once
// A connection state controller and units whose states the test sets, for the connection
// screen's decisions without a bus. Message thread only.

#include "app/state/IConnectionStateController.h"

#include <memory>
#include <vector>

namespace malvor::test
{
/** Device states by the numbers of the device model's "deviceState". */
enum UnitState
{
    // The values 1 and 2 have no name here. A unit set to one of them answers false to every
    // question about its state.
    undefinedState = 0,
    invalidState = 3,
    disconnectedState = 4,
    buildingState = 5,
    initializingState = 6,
    bootingState = 7,
    connectedState = 8,
    failedState = 9
};

// The questions about state, version and error compare one field each, so no two states can be
// true at the same time. A version above 3 or an error code above 6 answers false to all questions
// of its group.
struct FakeUnit final : velmo::malvor::common::IDeviceStateController
{
    // Without arguments this is a unit ready to be chosen: disconnected, version 3 and with no
    // boot pending.
    explicit FakeUnit (int s = disconnectedState, int v = 3, bool pending = false) : state (s), version (v), bootPending (pending) {}

    const juce::String& getDevicePath() const override { return path; }
    bool isDevicePath (const juce::String& p) const override { return p == path; }
    // Not owned: the test keeps the model alive for as long as the unit points to it, and null
    // means a unit without a model.
    velmo::mvc::ModelNode* getDeviceModel() const override { return model; }
    int getErrorCode() const override { return errorCode; }
    bool hasNoError() const override { return errorCode == 0; }
    bool isErrorCode1() const override { return errorCode == 1; }
    bool isErrorCode2() const override { return errorCode == 2; }
    bool isErrorCode3() const override { return errorCode == 3; }
    bool isErrorCode4() const override { return errorCode == 4; }
    bool isErrorCode5() const override { return errorCode == 5; }
    bool isErrorCode6() const override { return errorCode == 6; }
    int getDeviceVersion() const override { return version; }
    bool hasNoVersion() const override { return version == 0; }
    bool isVersion1() const override { return version == 1; }
    bool isVersion2() const override { return version == 2; }
    bool isVersion3() const override { return version == 3; }
    int getDeviceState() const override { return state; }
    bool isInvalid() const override { return state == invalidState; }
    bool isDisconnected() const override { return state == disconnectedState; }
    bool isBuilding() const override { return state == buildingState; }
    bool isInitializing() const override { return state == initializingState; }
    bool isBooting() const override { return state == bootingState; }
    bool isConnected() const override { return state == connectedState; }
    bool isFailed() const override { return state == failedState; }
    // Independent of the state, so a unit can be disconnected and have a boot pending at the same
    // time.
    bool isBootPending() const override { return bootPending; }
    bool isUndefined() const override { return state == undefinedState; }
    bool isDevCloudEndpoint() const override { return false; }
    bool isCloudEndpointKind1() const override { return false; }
    bool isProdCloudEndpoint() const override { return true; }
    juce::String getDeviceIconName() const override { return {}; }
    juce::String getDeviceIconBounds() const override { return {}; }
    juce::String getLinuxKernelVersion() const override { return {}; }
    juce::String getKiposGitHash() const override { return "4.2.0-b7c1"; }
    juce::String getKipwirelessFwVersion() const override { return {}; }
    juce::String getUbootVersion() const override { return {}; }
    juce::String getAppFwVersion() const override { return {}; }
    juce::String getBootloaderFwVersion() const override { return {}; }
    juce::String getDeviceSerialNumber() const override { return serial; }
    juce::String getMacAddress() const override { return {}; }
    juce::String getKipcoderFwApp() const override { return {}; }
    juce::String getKipcoderFwBootloader() const override { return {}; }
    juce::String getDeviceTypeName() const override { return "Pentar Malvor"; }
    juce::String getDeviceName() const override { return deviceName; }
    juce::String getDeviceCustomName() const override { return customName; }
    // Refuses the rename and leaves customName as it is; a test renames a unit by writing the
    // field.
    bool setDeviceCustomName (const juce::String&) override { return false; }
    // There is no main state behind a fake unit, so whatever depends on one has to cope with null.
    velmo::malvor::common::MainStateController* getMainStateController() const override { return nullptr; }

    // getDevicePath() returns a reference to this field. The default is the same for each unit, so
    // a test with several units gives them different paths.
    juce::String path { "/dev/fake" };
    int state;
    int version;
    bool bootPending;
    int errorCode = 0;
    juce::String customName { "Malvor" };
    juce::String deviceName { "Malvor" };
    juce::String serial;
    velmo::mvc::ModelNode* model = nullptr;
};

struct FakeConnection final : velmo::malvor::common::IConnectionStateController
{
    bool canChangeDevice() const override { return true; }
    void setUseNetworkInterfaceCheck (bool) override {}
    bool getConnectionState() const override
    {
        // Counted in a const method, which is why the counter is mutable.
        ++queries;
        return waiting;
    }
    size_t getNumDevices() const override { return units.size(); }
    std::shared_ptr<velmo::malvor::common::IDeviceStateController> getDevice (size_t index) const override
    {
        // An index past the end gives null, so a stale index after units.clear() is answered like
        // a unit that has gone.
        return index < units.size() ? units[index] : nullptr;
    }
    std::shared_ptr<velmo::malvor::common::IDeviceStateController> getCurrentDevice() const override
    {
        // Null for -1 and also for an index past the end, so `current` may stay set while the
        // units are taken away. The sign is checked before the cast to an unsigned type.
        return current >= 0 && (size_t) current < units.size() ? units[(size_t) current] : nullptr;
    }
    // Only a record: neither `current` nor the unit's state changes. The entries keep the order of
    // the calls and repeats, so a test can tell one selection from two.
    void selectDevice (size_t index) override { selections.push_back ((int) index); }
    juce::String getLastConnectedDeviceName() const override { return lastConnected; }

    bool waiting = false;
    std::vector<std::shared_ptr<FakeUnit>> units;
    int current = -1;
    juce::String lastConnected;
    std::vector<int> selections;
    /** One per decision: every decision asks first whether the units are still settling. */
    mutable int queries = 0;
};
} // namespace malvor::test
