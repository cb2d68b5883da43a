#include "services/back_end/kostyl.h"

#include "platform/render/screen.h"
#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(Kostyl);

void ProfileFromServer::Describe(Type<ProfileFromServer>& type) {
    DESCRIBE_FIELDS(uid, fleet, name, nick, money, frags, gold, vip_gun1, items, status_ban, status_vip, status_adm,
                    smx, rnd, responseHash);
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

void Kostyl::CancelFullScreenForPopup() {
    Screen::SetFullScreen(false);
}

}  // namespace vantorra
