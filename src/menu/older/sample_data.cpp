/*
 * Fills Kostyl, the player's items, the market and the room rows with values held in the
 * component's own fields. It does this on creation, whereas UILeaderboard reads the profile and
 * the leads only when it starts.
 */
#include "menu/older/marketplace.h"
#include "menu/older/server_room.h"
#include "platform/scene/type.h"
#include "profile/items/ks_item.h"
#include "profile/ks_player_info.h"
#include "services/back_end/kostyl.h"

namespace vantorra {
namespace {

struct SampleRoom {
    Ref<UIServerRoom> row;
    std::string name, level, newbie, prop;
    int players = 0;
    int playersMax = 0;

    static void Describe(Type<SampleRoom>& type) {
        DESCRIBE_FIELDS(row, name, level, newbie, prop, players, playersMax);
    }
};

// Gives the older screens of a developer scene what the older back end used to send.
class OlderSampleData : public Component {
public:
    ProfileFromServer profile;
    List<LeadsFromServer> leads;
    FleetsFromServer fleet;
    List<Ref<KS_Item>> owned;
    Ref<LoadOutMarketplace> market;
    List<Ref<KS_Item>> onMarket;
    List<SampleRoom> rooms;

    static void Describe(Type<OlderSampleData>& type) {
        type.Order(-1);
        DESCRIBE_FIELDS(profile, leads, fleet, owned, market, onMarket, rooms);
    }

private:
    void OnCreate() override {
        Kostyl::profile_from_json() = profile;
        Kostyl::fleets_from_json() = fleet;
        for (std::size_t place = 0; place < leads.size(); ++place) {
            // at() adds no slots, so there must be no more leads than the reply's container holds;
            // slots past the last lead keep their contents.
            Kostyl::leads_from_json().at(place) = leads.at(place);
        }
        for (const Ref<KS_Item>& item : owned) {
            KS_PlayerInfo::instance->AddItem(item->GetDBidx(), item->GetItemName(), 1);
        }
        for (const Ref<KS_Item>& item : onMarket) {
            // The sort number is the item's place in the list. IndexOf finds the first match, so
            // A, B, A gives 0, 1, 0.
            market->AddItemToMarket(item, onMarket.IndexOf(item));
        }
        for (const SampleRoom& room : rooms) {
            // Each room names the row it fills; no row is created here.
            room.row->SetServerProperty(room.name, room.level, room.players, room.playersMax, room.newbie, room.prop);
        }
    }
};

REGISTER_COMPONENT(OlderSampleData);

}  // namespace
}  // namespace vantorra
