#pragma once

#include "velmo_mvc_controllers/controllers/ModalWrapperOptions.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"

#include <functional>

namespace velmo::mvc
{
/** Presents one child in a full-size transparent view ("modalWrapperView.xml"): its
    "contentView" holds the child's view. Modal wrappers lock the keyboard focus inside,
    blocking ones swallow clicks outside the content, others let them through. */
class ModalWrapperController : public ViewController
{
public:
    using Options = ModalWrapperControllerOptions;

    static constexpr const char* identifierPrefix = "vjfModalWrapperController";
    static constexpr const char* viewFileName = "modalWrapperView.xml";

    ModalWrapperController (const Options& options, Manager& manager, ViewController* parent);
    ~ModalWrapperController() override;

    const Options& getOptions() const noexcept { return options; }
    std::shared_ptr<ViewController> getContent() const { return content; }

    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewDidDisappear() override;

private:
    Options options;
    std::shared_ptr<ViewController> content;
};
} // namespace velmo::mvc
