#pragma once

#include "app/program/ModelService.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

#include <cstdint>
#include <memory>

namespace velmo::malvor::usb
{
/** What the settings receivers share: where their main model comes from, and the test
    that tells the unit's answer to the application's reset request from its echoes of
    the application's own changes. */
namespace settings
{
    /** The given main model, or the application's when none was given. */
    inline std::shared_ptr<mvc::ModelNode> mainModelOr (mvc::ModelNode* given)
    {
        auto* main = given != nullptr ? given : ModelService::getCurrentMainModel();
        return main != nullptr ? main->shared_from_this() : nullptr;
    }

    /** The id the reset request carried: the main model's "resetSettingsRequestId", read as a
        signed 32-bit number and widened with its sign, so that its default -1 matches an
        id of all ones. */
    std::uint64_t resetRequestId (const mvc::ModelNode* main);

    /** Whether a message that carries a request id answers some request other than the
        reset; such a message is an echo and is left alone. */
    template <typename Message>
    bool isEchoOfOtherRequest (const Message& message, const mvc::ModelNode* main)
    {
        return message.has_request_id() && message.request_id() != resetRequestId (main);
    }

    /** A sub-model, or null for a null parent. */
    inline std::shared_ptr<mvc::ModelNode> subModel (const std::shared_ptr<mvc::ModelNode>& parent, const char* name)
    {
        return parent != nullptr ? parent->getSubModel (name) : nullptr;
    }

    /** The item of a collection node, or null out of range. */
    std::shared_ptr<mvc::ModelNode> itemAt (const mvc::ModelNode* collection, std::int64_t index);
    std::size_t itemCount (const mvc::ModelNode* collection);
} // namespace settings
} // namespace velmo::malvor::usb
