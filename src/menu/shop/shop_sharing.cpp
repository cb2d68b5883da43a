/*
 * Unlocks an item in return for a post on the social network. UnlockByFacebook stores the request,
 * OnAuth sends the post once the player is logged in, and OnPost grants the item if the post
 * succeeded. The feed's events are shared with other screens, so needSnareFacebook and _sharedItem
 * tell this shop's request from theirs.
 */
#include "menu/shop/shop.h"

#include "menu/menu_support.h"
#include "menu/slider/item_selector.h"
#include "menu/windows/rate_us.h"
#include "platform/device/social_feed.h"
#include "platform/text/localization.h"
#include "platform/ui/control.h"
#include "platform/ui/text.h"
#include "profile/items/ks_item.h"
#include "profile/player_inventory.h"

namespace vantorra {

void MainMenuUiShopBehaviour::ListenToSocialNetwork() {
    device::SocialFeed::Get().loginCompleted.Add(this, [this](bool) { OnAuth(); });
    device::SocialFeed::Get().postCompleted.Add(this, [this](bool succeeded) { OnPost(succeeded); });
}

void MainMenuUiShopBehaviour::UnlockByFacebook() {
    needSnareFacebook = true;
    // Item and aircraft are kept now because the selection may change before the login and the
    // post finish.
    _sharedItem = _selector->bbItem;
    _sharedShipId = menu::CurrentShipId();
    if (device::SocialFeed::Get().IsLoggedIn()) {
        OnAuth();
    } else {
        device::SocialFeed::Get().LogIn();
    }
}

void MainMenuUiShopBehaviour::OnAuth() {
    if (!needSnareFacebook || !device::SocialFeed::Get().IsLoggedIn()) return;
    // Cleared before posting, because OnPost ignores every result that arrives while the flag is
    // set.
    needSnareFacebook = false;
    device::SocialFeed::Get().Post({.link = RateUsUI::Instance->marketUrl(),
                                    .linkName = text::Translate("FB_TEXT"),
                                    .caption = "Vantorra",
                                    .description = "",
                                    .picture = menu::SiteAddress(sharePicture)});
}

void MainMenuUiShopBehaviour::OnPost(bool succeeded) {
    // Ours still waits for the login, so this is another screen's post.
    if (needSnareFacebook) return;

    // Taking the item empties the field, so a later post by another screen grants nothing. A
    // failed post drops the request as well.
    const Ref<KS_Item> item = std::exchange(_sharedItem, nullptr);
    if (!succeeded || !item) return;
    facebookButton->Object().SetActive(false);
    facebookInfoText->Object().SetActive(false);
    _playerInventory->AddPlayerItem(item->IsPaint() ? menu::PaintId(_sharedShipId, *item) : item->GetDBidx(), 1, true);
    OnOfferTaken(item);
}

}  // namespace vantorra
