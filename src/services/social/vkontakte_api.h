#pragma once

#include "services/social/page_api.h"

namespace vantorra {

// One saved wall photo, as the network tells of it.
struct VKWallImage {
    std::string pid, id, aid, owner_id, src, src_big, src_small, src_xbig, width, height, text, created;

    static void Describe(Type<VKWallImage>& type);
};

// The back end for a game page on VKontakte: it identifies the player, loads users and posts to the player's wall.
class VKontakteAPI : public PageAPI {
public:
    std::string Name() const override { return "ВКонтакте"; }
    std::string UserIdPrefix() const override { return "vk_"; }
    bool IsSupportWallPost() const override { return true; }
    void SaveWallPost(PicturePost post, PostCallback onEndCallback) override;
    void SaveWallPost(SocialNetworkPost postData, PostCallback onEndCallback) override;
    static void ShowSettingsBox(int requiredSettings);

    static void Describe(Type<VKontakteAPI>& type);

private:
    SocialUser NewUser() const override;
    Dialect GetDialect() const override;
    Routine Initialize() override;
    std::string CallScript(const PageRequest& request) const override;
    std::pair<std::string, Value> UserQuery(const List<std::string>& uids) const override;
    void ParseUserList(const PageRequest& request) override;

    void VKApiInitialized();
    void VKApiSettingsChanged(const std::string& settings);
    Routine UploadAndPost(PicturePost post, PostCallback onEndCallback);

    int userSettings = 0;
};

}  // namespace vantorra
