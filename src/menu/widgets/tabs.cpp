/*
 * Three ways of showing one choice out of several. CustomTabs and TabPanel ask their toggle group
 * each frame which toggle is on, and colour the tabs or switch the pages to match. PanelManager
 * has no such poll: it changes its panels when OpenPanel is called, the first time from OnStart.
 */
#include "menu/widgets/tabs.h"

#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace vantorra {

REGISTER_COMPONENT(CustomTab);

void CustomTab::Describe(Type<CustomTab>& type) {
    DESCRIBE_FIELDS(TextColor, BackgroundColor, _background, _text);
    DESCRIBE_PROPERTIES(Active);
}

void CustomTab::SetActive(bool active) {
    _active = active;
    // With the default colours an active tab is black on white, and an inactive one is white on
    // black.
    _background->color = active ? BackgroundColor : TextColor;
    _text->color = active ? TextColor : BackgroundColor;
}

REGISTER_COMPONENT(CustomTabs);

void CustomTabs::Describe(Type<CustomTabs>& type) {
    DESCRIBE_FIELDS(_customTabs, _toogleGroup);
    DESCRIBE_OPERATIONS(OpenCustomTab);
}

Ref<ui::ToggleGroup> CustomTabs::Group() const {
    return _toogleGroup ? _toogleGroup : Get<ui::ToggleGroup>();
}

void CustomTabs::OpenCustomTab(int index) {
    const Ref<ui::Toggle> toggle = _customTabs[index]->Get<ui::Toggle>();
    // The others go off first, so that FirstOn finds the chosen toggle. The colours follow in the
    // next OnFrame.
    Group()->SetAllOff();
    toggle->Focus();
    toggle->SetOn(true);
}

void CustomTabs::OnFrame() {
    const Ref<ui::Toggle> toggle = Group() ? Group()->FirstOn() : nullptr;
    // With no toggle on, the tabs keep their last colours.
    if (!toggle) return;
    for (const Ref<CustomTab>& tab : _customTabs) {
        tab->SetActive(tab == toggle->Get<CustomTab>());
    }
}

REGISTER_COMPONENT(TabPanel);

void TabPanel::Describe(Type<TabPanel>& type) {
    DESCRIBE_FIELDS(_pagesContainer, _toggleGroup);
}

void TabPanel::OnFrame() {
    const Ref<ui::Toggle> toggle = _toggleGroup->FirstOn();
    if (!toggle) return;
    for (const Ref<SceneObject>& page : _pages) {
        // The toggle at sibling index 2 opens the page at sibling index 2, so toggles and pages
        // must stand in the same order in the scene.
        const bool isOpen = page->SiblingIndex() == toggle->Object().SiblingIndex();
        page->SetActive(isOpen);
        if (const Ref<CustomTab> tab = page->Get<CustomTab>()) tab->SetActive(isOpen);
    }
}

void PanelObject::Describe(Type<PanelObject>& type) {
    DESCRIBE_FIELDS(headerText, panelHeader, panelContent, index);
}

REGISTER_COMPONENT(PanelManager);

void PanelManager::Describe(Type<PanelManager>& type) {
    DESCRIBE_FIELDS(activeSprite, noActiveSprite, activeColor, noActiveColor, noActiveTextColor, panels, forcedPanel);
    DESCRIBE_OPERATIONS(OpenPanel);
}

void PanelManager::OpenPanel(int index) {
    forcedPanel = index;
    for (int place = 0; place < panels.Count(); ++place) {
        const PanelObject& panel = panels[place];
        // A panel with index -1 in third place opens with 2; one with index 7 opens with 7
        // wherever it stands. A number that no panel has closes them all.
        const bool isOpen = (panel.index == -1 ? place : panel.index) == index;
        panel.panelHeader->sprite = isOpen ? activeSprite : noActiveSprite;
        panel.panelHeader->color = isOpen ? activeColor : noActiveColor;
        if (panel.headerText) panel.headerText->color = isOpen ? activeColor : noActiveTextColor;
        if (panel.panelContent) panel.panelContent->SetActive(isOpen);
    }
}

}  // namespace vantorra
