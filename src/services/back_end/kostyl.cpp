/*
 * Lists the fields of the three reply records by name for the type system, and keeps a single
 * Kostyl alive across scene changes. The first instance to be created publishes itself in I,
 * through which the static accessors reach the replies.
 */
#include "services/back_end/kostyl.h"

#include "platform/render/screen.h"
#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(Kostyl);

void ProfileFromServer::Describe(Type<ProfileFromServer>& type) {
    // The names are matched as they are spelled in the struct, so a renamed or added field has to
    // be changed here too.
    DESCRIBE_FIELDS(uid, fleet, name, nick, money, frags, gold, vip_gun1);
    DESCRIBE_FIELDS(item_c_ch, item_c_xa, item_c_su27, item_c_yf23, item_c_f22, item_c_f35, item_c_su, item_c_f117,
                    item_c_f184, item_c_pakfa, item_c_x12, item_c_x12b);
    DESCRIBE_FIELDS(item_h_m201, item_h_m2013, item_h_m301, item_h_m401, item_h_atw, item_h_atw2, item_h_at1,
                    item_h_at2, item_h_gau16, item_h_gaud, item_h_x1, item_h_x2);
    DESCRIBE_FIELDS(item_h_x3, item_h_gauh, item_h_gaudp, item_h_gauss, item_h_rail, item_h_hf1, item_h_stg,
                    item_h_stg2, item_h_stg3, item_h_tpst, item_h_tpst2, item_h_tpst3);
    DESCRIBE_FIELDS(item_h_m2, item_h_m3, item_h_m4, item_h_f1, item_h_ax4, item_h_r1, item_h_r2, item_h_c12);
    DESCRIBE_FIELDS(item_a_sr, item_a_sr2, item_a_ik2);
    DESCRIBE_FIELDS(item_h_clr_r, item_h_clr_b, item_h_clr_camo1, item_h_clr_yel, item_c_clr_ak, item_yf23_clr_b,
                    item_su_clr_w, item_f184_clr_ph, item_f184_clr_w, item_pakfa_clr_r);
    DESCRIBE_FIELDS(item_rkit);
    DESCRIBE_FIELDS(status_ban, status_vip, status_adm, smx, rnd, responseHash);
}

void LeadsFromServer::Describe(Type<LeadsFromServer>& type) {
    DESCRIBE_FIELDS(user_id, nick, fleet, frags, status_vip);
}
void FleetsFromServer::Describe(Type<FleetsFromServer>& type) {
    DESCRIBE_FIELDS(fleet_id, name, user0);
}
void Kostyl::Describe(Type<Kostyl>& type) {
    DESCRIBE_OPERATIONS(CancelFullScreenForPopup);
}

void Kostyl::OnCreate() {
    if (I) return Destroy(this);
    I = this;
    KeepAcrossScenes(Object());
}

// Touches no member, so it works even before a Kostyl exists.
void Kostyl::CancelFullScreenForPopup() {
    Screen::SetFullScreen(false);
}

}  // namespace vantorra
