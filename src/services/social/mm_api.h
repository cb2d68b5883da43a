#pragma once

#include "services/social/page_api.h"

namespace vantorra {

// The back end for a game page on Moi Mir. It asks for the game's installation when that is needed, and loads the
// friends.
class MMAPI : public PageAPI {
public:
    std::string privateKey;
    bool installApplication = true;
    List<std::string> permissions{"notification"};

    std::string Name() const override { return "Мой Мир"; }
    std::string UserIdPrefix() const override { return "mm_"; }

    static void Describe(Type<MMAPI>& type);

private:
    SocialUser NewUser() const override;
    Dialect GetDialect() const override;
    Routine Initialize() override;
    std::string CallScript(const PageRequest& request) const override;
    std::pair<std::string, Value> UserQuery(const List<std::string>& uids) const override;
    void ParseUserList(const PageRequest& request) override;
    void LogTestResult(bool found) const override;
    void OnStrayReply(bool hasId) const override;

    void MMApiInitialized() { _apiInitialized = true; }
    static void MMPermissionsChange(const std::string& text) { log::Info("MMPermissionsChange: " + text); }
    static void MMFriendsInvitation(const std::string& text) { log::Info("MMFriendsInvitation: " + text); }
    bool NeedsInstallation() const;
    void LoadFriends(const PageRequest& request);
};

}  // namespace vantorra
