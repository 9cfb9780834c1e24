#pragma once

#include <cstdint>
#include <functional>

namespace velmo::malvor
{
/** A four-character permission code as the system reports it. */
constexpr std::uint32_t makeRecordPermissionCode (const char (&code)[5]) noexcept
{
    return ((std::uint32_t) (unsigned char) code[0] << 24) | ((std::uint32_t) (unsigned char) code[1] << 16)
         | ((std::uint32_t) (unsigned char) code[2] << 8) | (std::uint32_t) (unsigned char) code[3];
}

/** The operating system's record-permission service. The permission is one of the
    four-character codes below, or any other value the system may report. */
class IRecordPermissionSource
{
public:
    static constexpr std::uint32_t undetermined = makeRecordPermissionCode ("undt");
    static constexpr std::uint32_t denied = makeRecordPermissionCode ("deny");
    static constexpr std::uint32_t granted = makeRecordPermissionCode ("grnt");

    virtual ~IRecordPermissionSource() = default;

    /** Whether the service exists on this system. */
    virtual bool isAvailable() const = 0;
    virtual std::uint32_t getRecordPermission() const = 0;
    /** Asks the user; the completion may run on any thread. */
    virtual void requestRecordPermission (std::function<void (bool granted)> completion) = 0;
};
} // namespace velmo::malvor
