#pragma once

#include "services/social/social_network_user.h"

// Each network's kind of user: the fields that it tells about, and where its pictures are.
namespace vantorra {
template <class T>
class Type;

class VKontakteUser : public SocialNetworkUser {
public:
    static constexpr const char* UserFields = "uid,first_name,last_name,sex,bdaate,photo_50,photo_100";

    int sex = 0;
    bool deactivated = false;
    std::string bdate;
    std::string photo50;
    std::string photo100;

    VKontakteUser();
    Asset<Texture> AvatarSmall() override;
    Asset<Texture> AvatarBig() override;
    void Load(const ValueTable& data) override;
    static void Describe(Type<VKontakteUser>& type);
};

struct MMUserPlace {
    std::string id;
    std::string name;

    static void Describe(Type<MMUserPlace>& type);
};

struct MMUserLocation {
    MMUserPlace country;
    MMUserPlace region;
    MMUserPlace city;

    static void Describe(Type<MMUserLocation>& type);
};

class MMUser : public SocialNetworkUser {
public:
    int sex = 0;
    int age = 0;
    int friendsCount = 0;
    bool isVerified = false;
    bool isOnline = false;
    bool isFriend = false;
    MMUserLocation location;
    std::string birthday, nick, appInstalled, link, statusText, vip, lastVisit, refererId, refererType;
    std::string hasPic, pic, picBig, picSmall, pic22, pic32, pic40, pic180, pic190, pic50, pic128;

    MMUser();
    Asset<Texture> AvatarSmall() override;
    Asset<Texture> AvatarBig() override;
    void Load(const ValueTable& data) override;
    static void Describe(Type<MMUser>& type);
};

struct AgeRange {
    int min = 0;
    int max = 0;

    static void Describe(Type<AgeRange>& type);
};

class FacebookJSUser : public SocialNetworkUser {
public:
    static constexpr const char* UserFields = "id,first_name,last_name,gender,locale,installed,age_range";

    std::string gender;
    std::string locale;
    bool installed = false;
    AgeRange ageRange;

    FacebookJSUser();
    Asset<Texture> AvatarSmall() override;
    Asset<Texture> AvatarBig() override;
    void Load(const ValueTable& data) override;
    static void Describe(Type<FacebookJSUser>& type);

private:
    Asset<Texture> PictureOfSide(Avatar& avatar, int side);
};

class OdnoklassnikiUser : public SocialNetworkUser {
public:
    int age = 0;
    bool online = false;
    std::string locale, gender, birthday, currentStatus, currentStatusId, currentStatusDate, lastOnline;
    std::string pic1, pic2, photoId;

    Asset<Texture> AvatarSmall() override;
    Asset<Texture> AvatarBig() override { return Refresh(_avatarBig, pic2); }
    void Load(const ValueTable& data) override;
    static void Describe(Type<OdnoklassnikiUser>& type);
};

class MobileUser : public SocialNetworkUser {
public:
    Asset<Texture> AvatarSmall() override;
    Asset<Texture> AvatarBig() override;
};

class OfflineUser : public MobileUser {
public:
    OfflineUser();
};

}  // namespace vantorra
