#pragma once

#include "menu/menu_fwd.h"
#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace vantorra {

// A tab that swaps its two colours when it is not the active one.
class CustomTab : public Component {
public:
    Color TextColor = colors::kBlack;
    Color BackgroundColor = colors::kWhite;
    Ref<ui::Image> _background;
    Ref<ui::Text> _text;

    bool Active() const { return _active; }
    void SetActive(bool active);

    static void Describe(Type<CustomTab>& type);

private:
    bool _active = false;
};

// Keeps the tabs of a toggle group coloured, and opens one by its number.
class CustomTabs : public Component {
public:
    List<Ref<CustomTab>> _customTabs;
    Ref<ui::ToggleGroup> _toogleGroup;

    void OpenCustomTab(int index);

    static void Describe(Type<CustomTabs>& type);

private:
    void OnFrame() override;
    Ref<ui::ToggleGroup> Group() const;
};

// Shows the page that stands at the same place among its siblings as the toggle that is on.
class TabPanel : public Component {
public:
    Ref<SceneObject> _pagesContainer;
    Ref<ui::ToggleGroup> _toggleGroup;

    static void Describe(Type<TabPanel>& type);

private:
    void OnStart() override { _pages = _pagesContainer->Children(); }
    void OnFrame() override;

    List<Ref<SceneObject>> _pages;
};

struct PanelObject {
    Ref<ui::Text> headerText;
    Ref<ui::Image> panelHeader;
    Ref<SceneObject> panelContent;
    // The number that opens it; by default its place in the list.
    int index = -1;

    static void Describe(Type<PanelObject>& type);
};

// Pages with a header each, opened by number.
class PanelManager : public Component {
public:
    ui::Sprite activeSprite;
    ui::Sprite noActiveSprite;
    Color activeColor;
    Color noActiveColor;
    Color noActiveTextColor;
    List<PanelObject> panels;
    // The one that is open.
    int forcedPanel = 0;

    virtual void OpenPanel(int index);

    static void Describe(Type<PanelManager>& type);

private:
    void OnStart() override { OpenPanel(forcedPanel); }
};

}  // namespace vantorra
