#pragma once

#include <map>

#include "core/item_class.h"
#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace vantorra {

struct Nation {
    vantorra::NationType NationType = vantorra::NationType::NONE;
    ui::Sprite NationIco;

    static void Describe(Type<Nation>& type);
};

// The nations' flags. One lasts for the whole run; find it by type.
class KS_NationBehaviour : public Component {
public:
    List<Nation> NationList;

    // Null for a nation that is not listed.
    const Nation* GetNation(NationType nation) const;

    static void Describe(Type<KS_NationBehaviour>& type);

private:
    void OnCreate() override;

    std::map<NationType, Nation> _nationDictionary;
};

}  // namespace vantorra
