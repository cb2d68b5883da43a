#pragma once

#include "platform/ui/element.h"

namespace vantorra::ui {

// The root of a tree of interface objects. It covers the screen and scales so that it is never smaller than
// 1280 x 720 units: 1280 x 960 at 4:3, 1600 x 720 at 20:9. Later children lie over earlier ones.
class Canvas : public Element {
public:
    static constexpr Vec2 kLeastSize{1280, 720};

    // From here on a canvas lies over the immediate-mode GUI, and from here on it holds windows.
    static constexpr int kPanelOrder = 20;
    static constexpr int kWindowOrder = 30;

    // A higher canvas lies over a lower one.
    int order = 0;

    // Pixels for one unit.
    static float Scale();
    static Vec2 Size();
    // From the lowest to the highest.
    static std::vector<Canvas*> Live();

    Role GetRole() const override { return Role::Canvas; }
    static void Describe(Type<Canvas>& type);

private:
    void OnEnable() override;
};

// Fades, disables or lets the pointer through an object and all below it.
class Group : public Element {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksPointer = true;

    Role GetRole() const override { return Role::Group; }
    static void Describe(Type<Group>& type);
};

// Cuts off whatever its children draw outside its rectangle.
class Mask : public Element {
public:
    Role GetRole() const override { return Role::Mask; }
    static void Describe(Type<Mask>& type);
};

}  // namespace vantorra::ui
