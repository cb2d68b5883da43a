/*
 * Plain records for a player's profile, a row of the leaders and a fleet, and one component that
 * holds a set of them for the whole run. Screens reach the set through static accessors that go by
 * way of I, so the component has to be created before the first access. Numbers start at 0 and
 * texts empty, which means that an untouched record looks the same as a reply full of zeros.
 */
#pragma once

#include <array>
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
    // How many the player has of each item of the older store.
    int item_c_ch = 0, item_c_xa = 0, item_c_su27 = 0, item_c_yf23 = 0, item_c_f22 = 0;
    int item_c_f35 = 0, item_c_su = 0, item_c_f117 = 0, item_c_f184 = 0, item_c_pakfa = 0;
    int item_c_x12 = 0, item_c_x12b = 0;
    int item_h_m201 = 0, item_h_m2013 = 0, item_h_m301 = 0, item_h_m401 = 0, item_h_atw = 0;
    int item_h_atw2 = 0, item_h_at1 = 0, item_h_at2 = 0, item_h_gau16 = 0, item_h_gaud = 0;
    int item_h_x1 = 0, item_h_x2 = 0, item_h_x3 = 0, item_h_gauh = 0, item_h_gaudp = 0;
    int item_h_gauss = 0, item_h_rail = 0, item_h_hf1 = 0, item_h_stg = 0, item_h_stg2 = 0;
    int item_h_stg3 = 0, item_h_tpst = 0, item_h_tpst2 = 0, item_h_tpst3 = 0, item_h_m2 = 0;
    int item_h_m3 = 0, item_h_m4 = 0, item_h_f1 = 0, item_h_ax4 = 0, item_h_r1 = 0;
    int item_h_r2 = 0, item_h_c12 = 0;
    int item_a_sr = 0, item_a_sr2 = 0, item_a_ik2 = 0;
    int item_h_clr_r = 0, item_h_clr_b = 0, item_h_clr_camo1 = 0, item_h_clr_yel = 0, item_c_clr_ak = 0;
    int item_yf23_clr_b = 0, item_su_clr_w = 0, item_f184_clr_ph = 0, item_f184_clr_w = 0, item_pakfa_clr_r = 0;
    int item_rkit = 0;
    // Kept as numbers here, while LeadsFromServer has its status_vip as text.
    int status_ban = 0;
    int status_vip = 0;
    int status_adm = 0;
    // The last equipment.
    std::string smx;
    std::string rnd, responseHash;

    static void Describe(Type<ProfileFromServer>& type);
};

struct LeadsFromServer {
    // All of these are text, frags included, so convert before comparing or sorting: as text, "9"
    // comes after "10".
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

    // Empty until the first OnCreate has run.
    static inline Ref<Kostyl> I;

    static ProfileFromServer& profile_from_json() { return I->_profile_from_json; }
    static Leads& leads_from_json() { return I->_leads_from_json; }
    static FleetsFromServer& fleets_from_json() { return I->_fleets_from_json; }
    static void CancelFullScreenForPopup();

    static void Describe(Type<Kostyl>& type);

private:
    void OnCreate() override;

    ProfileFromServer _profile_from_json;
    // Has 51 places, with indexes 0 to 50. Each starts out empty, so test a place before reading
    // it.
    Leads _leads_from_json;
    FleetsFromServer _fleets_from_json;
};

}  // namespace vantorra
