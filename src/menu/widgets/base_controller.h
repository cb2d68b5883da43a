#pragma once

#include "platform/scene/component.h"

namespace vantorra {
namespace ui {
class Text;
}

// The base of a panel that shows whether something is in order, and whose controls depend on that.
class BaseController : public Component {
public:
    Ref<ui::Text> statusLabel;

    virtual bool IsStatusOK() const { return isStatusOK; }
    virtual void SetIsStatusOK(bool isOk);
    virtual std::string StatusName() const = 0;

    static void Describe(Type<BaseController>& type);

protected:
    void OnCreate() override;
    void OnStart() override;
    virtual void Init() = 0;
    virtual void RegisterEvents() = 0;
    virtual void UpdateControlsState() {}
    virtual void UpdateStatusLabel();

private:
    bool isStatusOK = false;
};

}  // namespace vantorra
