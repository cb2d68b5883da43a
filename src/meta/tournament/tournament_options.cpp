/*
 * Fills three arrow pickers with the items in KS_LodoutData and writes the host's choices into
 * static fields of MainMenuUiTournament, where the rest of the tournament code can read them. On
 * start each Load method attaches its change handler, lists the matching items and selects the
 * entry that equals the stored default. A change then runs through Choose, which updates the
 * stored id and the picture together. The pickers, and the item list behind
 * KS_LodoutData::instance, must exist by the time OnStart runs.
 */
#include "menu/widgets/arrow_button.h"
#include "meta/tournament/tournament.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "profile/items/ks_item.h"
#include "profile/ks_lodout_data.h"
#include "vehicles/model/ship.h"
#include "vehicles/weapons/veh_weapon.h"

namespace vantorra {

// Lets the host of a tournament room pick the aircraft, the cannon and the missiles that everybody will fly with.
class MainMenuUiTournamentOptions : public Component {
public:
    Ref<ui::Image> AicraftImage;
    Ref<ArrowButton> AircraftArrowButton;
    Ref<ui::Image> GunImage;
    Ref<ArrowButton> GunArrowButton;
    Ref<ui::Image> MissilesImage;
    Ref<ArrowButton> MissilesArrowButton;

    void LoadShips();
    void LoadGuns();
    void LoadMissiles();
    void OnAircraftChanged(const ArrowButtonContent& content);
    void OnGunChanged(const ArrowButtonContent& content);
    void OnMissilesChanged(const ArrowButtonContent& content);
    // Nothing is selected when no entry has that name.
    static void SelectArrowButtonByItem(ArrowButton& button, const std::string& contentName);

    static void Describe(Type<MainMenuUiTournamentOptions>& type);

private:
    void OnStart() override;
};

namespace {

template <class Test>
void ListItems(ArrowButton& picker, Test belongs) {
    // Emptied first, so loading again replaces the entries rather than listing every item twice.
    picker.Content.clear();
    for (const Ref<SceneObject>& object : KS_LodoutData::instance->Items) {
        const Ref<KS_Item> item = object->Get<KS_Item>();
        // Objects without a KS_Item are dropped before the test runs, which is why `belongs` can
        // take a reference and needs no null check of its own.
        if (item && belongs(*item)) picker.Content.Add({item->GetDBidx(), item->GetDisplayName()});
    }
}

void ListWeapons(ArrowButton& picker, std::string_view itemClass) {
    // An item must both carry a VehWeapon and have the wanted class. The captured view does not
    // own its characters, which is enough here because ListItems finishes with the predicate
    // before it returns.
    ListItems(picker, [=](const KS_Item& item) { return item.Get<VehWeapon>() && item.GetClass() == itemClass; });
}

// An unknown item keeps the old choice and shows no picture.
void Choose(const std::string& itemId, std::string& choice, Ref<ui::Image> picture) {
    // `choice` refers straight to one of the static tournament defaults, so assigning to it
    // changes the shared setting at once.
    const Ref<KS_Item> item = KS_LodoutData::instance->FindDefinition(itemId);
    if (item) choice = itemId;
    if (picture) picture->sprite = item ? item->GetIcon() : ui::Sprite();
}

}  // namespace

REGISTER_COMPONENT(MainMenuUiTournamentOptions);

void MainMenuUiTournamentOptions::Describe(Type<MainMenuUiTournamentOptions>& type) {
    DESCRIBE_FIELDS(AicraftImage, AircraftArrowButton, GunImage, GunArrowButton, MissilesImage, MissilesArrowButton);
}

void MainMenuUiTournamentOptions::OnStart() {
    LoadShips();
    LoadGuns();
    LoadMissiles();
}

void MainMenuUiTournamentOptions::LoadShips() {
    // Attached before the list is filled and the default selected, so that a change raised by
    // either step already finds its handler.
    AircraftArrowButton->OnContenChanged = WhileAlive([this](const auto& entry) { OnAircraftChanged(entry); });
    ListItems(*AircraftArrowButton, [](const KS_Item& item) { return static_cast<bool>(item.Get<Ship>()); });
    SelectArrowButtonByItem(*AircraftArrowButton, MainMenuUiTournament::DefaultAicraft);
}

void MainMenuUiTournamentOptions::LoadGuns() {
    GunArrowButton->OnContenChanged = WhileAlive([this](const auto& entry) { OnGunChanged(entry); });
    ListWeapons(*GunArrowButton, "PrimaryWeapon");
    SelectArrowButtonByItem(*GunArrowButton, MainMenuUiTournament::DefaultGun);
}

void MainMenuUiTournamentOptions::LoadMissiles() {
    MissilesArrowButton->OnContenChanged = WhileAlive([this](const auto& entry) { OnMissilesChanged(entry); });
    ListWeapons(*MissilesArrowButton, "SecondaryWeapon");
    SelectArrowButtonByItem(*MissilesArrowButton, MainMenuUiTournament::DefaultMissiles);
}

void MainMenuUiTournamentOptions::OnAircraftChanged(const ArrowButtonContent& content) {
    Choose(content.Name, MainMenuUiTournament::DefaultAicraft, AicraftImage);
}

void MainMenuUiTournamentOptions::OnGunChanged(const ArrowButtonContent& content) {
    Choose(content.Name, MainMenuUiTournament::DefaultGun, GunImage);
}

void MainMenuUiTournamentOptions::OnMissilesChanged(const ArrowButtonContent& content) {
    Choose(content.Name, MainMenuUiTournament::DefaultMissiles, MissilesImage);
}

void MainMenuUiTournamentOptions::SelectArrowButtonByItem(ArrowButton& button, const std::string& contentName) {
    // Names are compared exactly, and the first entry wins if two share one.
    const auto named = [&](const ArrowButtonContent& entry) { return entry.Name == contentName; };
    const auto entry = std::find_if(button.Content.begin(), button.Content.end(), named);
    // `contentName` may refer to the very default that a change handler overwrites, so it is not
    // read again after the selection.
    if (entry != button.Content.end()) button.SelectContent(*entry);
}

}  // namespace vantorra
