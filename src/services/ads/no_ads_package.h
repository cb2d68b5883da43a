#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {

// The window of the offer that ends the forced ads and doubles battle earnings.
class NoAdsPackage : public Component {
public:
    static constexpr const char* SKU = "noads";
    static constexpr const char* kDisableForcedAdsKey = "DisableForcedAds";
    static constexpr const char* kDoubleAmountKey = "DoubleAmount";
    static inline Ref<NoAdsPackage> Instance;

    Ref<SceneObject> Window;
    Ref<ui::Text> Price;

    void Open();
    void Close();
    void BuyCompleted(const std::string& sku);
    void Reset();

    static void Describe(Type<NoAdsPackage>& type);

private:
    void OnCreate() override { Instance = this; }
};

}  // namespace vantorra
