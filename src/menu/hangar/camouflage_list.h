#pragma once

#include "core/camouflage.h"
#include "menu/slider/scroll_view.h"

namespace vantorra {

// One entry of a camouflage list, showing its pattern.
class MainMenuUiCamouflageItem : public MainMenuUiScrollViewItem {
public:
    Ref<ui::Image> _spriteImage;

    const Camouflage& GetCamouflage() const { return _camouflage; }
    void SetCamouflage(Camouflage camouflage);
    void OnClick() override;

    static void Describe(Type<MainMenuUiCamouflageItem>& type);

private:
    Camouflage _camouflage;
};

// A list of camouflages placed in the scene by hand. Pressing one paints the aircraft without equipping anything.
class MainMenuUIAircraftCamoCustomization : public MainMenuUiScrollViewBehaviour {
public:
    Asset<Sound> _paintSound;

    void SelectItem(Ref<MainMenuUiCamouflageItem> entry);
    void GenerateScrollView() override {}

    static void Describe(Type<MainMenuUIAircraftCamoCustomization>& type);
};

}  // namespace vantorra
