#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "platform/scene/component.h"

namespace vantorra {

// The replies of the older back end.

struct ProfileFromServer {
    std::string uid, fleet, name, nick;
    int money = 0;
    int frags = 0;
    int gold = 0;
    int vip_gun1 = 0;
    // The counters of the older store's items, by names such as "item_h_gau16". One that is not here is 0.
    std::map<std::string, int> items;
    int status_ban = 0;
    int status_vip = 0;
    int status_adm = 0;
    // The last equipment.
    std::string smx;
    std::string rnd, responseHash;

    static void Describe(Type<ProfileFromServer>& type);
};

struct LeadsFromServer {
    std::string user_id, nick, fleet, frags, status_vip;

    static void Describe(Type<LeadsFromServer>& type);
};

struct FleetsFromServer {
    std::string fleet_id, name, user0;

    static void Describe(Type<FleetsFromServer>& type);
};

// Holds those replies for the older screens. Nothing in the game fills it.
class Kostyl : public Component {
public:
    using Leads = std::array<std::optional<LeadsFromServer>, 51>;

    static inline Ref<Kostyl> I;

    static ProfileFromServer& profile_from_json() { return I->_profile_from_json; }
    static Leads& leads_from_json() { return I->_leads_from_json; }
    static FleetsFromServer& fleets_from_json() { return I->_fleets_from_json; }
    static void CancelFullScreenForPopup();

    static void Describe(Type<Kostyl>& type);

private:
    void OnCreate() override;

    ProfileFromServer _profile_from_json;
    Leads _leads_from_json;
    FleetsFromServer _fleets_from_json;
};

}  // namespace vantorra
