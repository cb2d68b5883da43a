#pragma once

#include "services/social/social_api.h"

namespace vantorra {

struct CustomParams {
    std::string key;
    std::string value;

    static void Describe(Type<CustomParams>& type);
};

// A back end for where there is no network's page. It talks to nobody; it only names the player, and can supply page
// parameters for code that reads them.
class PagelessAPI : public SocialAPI {
public:
    List<CustomParams> customUrlParams;

    std::string Name() const override { return "Offline"; }
    std::string UserIdPrefix() const override { return "offline_"; }

    static void Describe(Type<PagelessAPI>& type);

private:
    // Nothing where this back end is not the one to use.
    virtual std::optional<std::string> PlayerId() const = 0;

    void OnStart() override { StartRoutine(Initialize()); }
    Routine Initialize();
};

// For phones and desktops: the player is the device.
class MobileAPI : public PagelessAPI {
public:
    static void Describe(Type<MobileAPI>& type);

private:
    SocialUser NewUser() const override;
    std::optional<std::string> PlayerId() const override;
};

// For editor mode: the player has a fixed id.
class OfflineAPI : public PagelessAPI {
public:
    std::string defaultUserId = "user";

    static void Describe(Type<OfflineAPI>& type);

private:
    SocialUser NewUser() const override;
    std::optional<std::string> PlayerId() const override;
};

}  // namespace vantorra
