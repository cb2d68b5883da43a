#include "services/social/social_users.h"

#include "core/helpers/json_extender.h"
#include "platform/content/library.h"
#include "platform/web/back_end.h"
#include "platform/web/request.h"
#include "services/social/facebook_js_api.h"

namespace vantorra {
namespace {

constexpr const char* kUnknownName = "Игрок";
constexpr int kSmallSide = 64;
constexpr int kBigSide = 128;

std::string Address(std::string_view setting) {
    return web::ServerUrl(content::Table("social")[setting].Text());
}

}  // namespace

void VKontakteUser::Describe(Type<VKontakteUser>& type) {
    DESCRIBE_FIELDS(uid, firstName, lastName, sex, deactivated, bdate, photo50, photo100);
}

VKontakteUser::VKontakteUser() : photo50(Address("vkSmallPicture")), photo100(Address("vkBigPicture")) {
    firstName = kUnknownName;
}

void VKontakteUser::Load(const ValueTable& data) {
    JSONExtender::LoadInto(data, *this);
}

Asset<Texture> VKontakteUser::AvatarSmall() {
    if (_avatarSmall.IsStale(photo50)) log::Info("Load avatar for User " + uid + ": " + photo50);
    if (!photo50.starts_with("http")) photo50 = Address("vkPictureFolder") + photo50;
    return Refresh(_avatarSmall, photo50);
}

Asset<Texture> VKontakteUser::AvatarBig() {
    if (_avatarBig.IsStale(photo100)) log::Info("Load avatar for User " + uid + ": " + photo100);
    return Refresh(_avatarBig, photo100);
}

void MMUserPlace::Describe(Type<MMUserPlace>& type) {
    DESCRIBE_FIELDS(id, name);
}
void MMUserLocation::Describe(Type<MMUserLocation>& type) {
    DESCRIBE_FIELDS(country, region, city);
}

void MMUser::Describe(Type<MMUser>& type) {
    DESCRIBE_FIELDS(uid, firstName, lastName, sex, birthday, nick, appInstalled, link, isVerified, isOnline, isFriend);
    DESCRIBE_FIELDS(statusText, age, vip, lastVisit, refererId, refererType, friendsCount, location);
    DESCRIBE_FIELDS(hasPic, pic, picBig, picSmall, pic22, pic32, pic40, pic180, pic190, pic50, pic128);
}

MMUser::MMUser() {
    firstName = kUnknownName;
}

void MMUser::Load(const ValueTable& data) {
    JSONExtender::LoadInto(data, *this);
}

Asset<Texture> MMUser::AvatarSmall() {
    const std::string address = pic50 + "?avatar.jpg";
    if (_avatarSmall.IsStale(address)) log::Info("Load avatar: " + pic50);
    return Refresh(_avatarSmall, address);
}

Asset<Texture> MMUser::AvatarBig() {
    return Refresh(_avatarBig, pic128 + "?avatar.jpg");
}

void AgeRange::Describe(Type<AgeRange>& type) {
    DESCRIBE_FIELDS(min, max);
}

void FacebookJSUser::Describe(Type<FacebookJSUser>& type) {
    type.Field("id", &FacebookJSUser::uid);
    DESCRIBE_FIELDS(firstName, lastName, gender, locale, installed, ageRange);
}

FacebookJSUser::FacebookJSUser() {
    firstName = kUnknownName;
}

void FacebookJSUser::Load(const ValueTable& data) {
    JSONExtender::LoadInto(data, *this);
}
Asset<Texture> FacebookJSUser::AvatarSmall() {
    return PictureOfSide(_avatarSmall, kSmallSide);
}
Asset<Texture> FacebookJSUser::AvatarBig() {
    return PictureOfSide(_avatarBig, kBigSide);
}

Asset<Texture> FacebookJSUser::PictureOfSide(Avatar& avatar, int side) {
    const std::string address =
        fmt::format("{0}{1}/picture?width={2}&height={2}", FacebookJSAPI::BaseUrl(), web::Escape(uid), side);
    if (avatar.IsStale(address)) log::Info("Load avatar: " + address);
    return Refresh(avatar, address);
}

void OdnoklassnikiUser::Describe(Type<OdnoklassnikiUser>& type) {
    DESCRIBE_FIELDS(uid, locale, firstName, lastName, age, gender, birthday, currentStatus, currentStatusId);
    DESCRIBE_FIELDS(currentStatusDate, online, lastOnline, pic1, pic2, photoId);
}

void OdnoklassnikiUser::Load(const ValueTable& data) {
    JSONExtender::LoadInto(data, *this);
}

Asset<Texture> OdnoklassnikiUser::AvatarSmall() {
    if (_avatarSmall.IsStale(pic1)) log::Info("Load avatar: " + pic1);
    return Refresh(_avatarSmall, pic1);
}

Asset<Texture> MobileUser::AvatarSmall() {
    return Refresh(_avatarSmall, Address("defaultPicture"));
}
Asset<Texture> MobileUser::AvatarBig() {
    return Refresh(_avatarBig, Address("defaultPicture"));
}

OfflineUser::OfflineUser() {
    firstName = "Offline";
    lastName = "User";
}

}  // namespace vantorra
