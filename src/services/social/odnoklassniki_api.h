#pragma once

#include "services/social/page_api.h"

namespace vantorra {

// The back end for a game page on Odnoklassniki. It also loads the friend lists, and posts pictures to a group's album.
class OdnoklassnikiAPI : public PageAPI {
public:
    static constexpr const char* UserFields = "uid,first_name,last_name,pic_1,pic_2";

    std::string albumId;
    std::string groupId;

    std::string Name() const override { return "Одноклассники"; }
    std::string UserIdPrefix() const override { return "odk_"; }
    bool IsSupportWallPost() const override { return true; }
    using PageAPI::SaveWallPost;
    void SaveWallPost(PicturePost post, PostCallback onEndCallback) override;

    static void Describe(Type<OdnoklassnikiAPI>& type);

private:
    SocialUser NewUser() const override;
    Dialect GetDialect() const override;
    Routine Initialize() override;
    std::string CallScript(const PageRequest& request) const override;
    std::pair<std::string, Value> UserQuery(const List<std::string>& uids) const override;
    void ParseUserList(const PageRequest& request) override;

    void ODKApiInitialized();
    static void ODKApiCallback(const std::string& text) { log::Info("ODKApiCallback: " + text); }
    void Enlist(const ValueList& ids, std::map<std::string, SocialUser>& registry);
    // Sets `isPosted` when all three steps succeed.
    Routine UploadToAlbum(PicturePost post, bool& isPosted);
    Routine PostAndReport(PicturePost post, PostCallback onEndCallback);
};

}  // namespace vantorra
