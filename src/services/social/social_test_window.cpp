#include "platform/render/texture.h"
#include "platform/scene/type.h"
#include "platform/ui/gui.h"
#include "services/social/social_network.h"

namespace vantorra {
namespace {

// A developer's view of the social hub: its back ends, the users that it knows, and a post to try.
class SocialTestWindow : public Component {
    static constexpr float kLine = 24;
    static constexpr float kColumn = 400;

    void OnGui() override {
        _cursor = {kLine, kLine};
        ShowHub();
        ShowPosting();
        _cursor = {kLine + kColumn, kLine};
        ShowUsers();
    }

    Rect NextLine() {
        _cursor.y += kLine;
        return {_cursor.x, _cursor.y, kColumn - kLine, kLine - 2};
    }

    void ShowHub() {
        const SocialUser player = SocialNetwork::CurrentUser();
        gui::Label(NextLine(), "Status: " + ToString(SocialNetwork::Status()));
        gui::Label(NextLine(), "API: " + (SocialNetwork::GetAPI() ? SocialNetwork::GetAPI()->Name() : "none"));
        gui::Label(NextLine(), "Player: " + (player ? player->FullName() : "none"));
        gui::Label(NextLine(), fmt::format("Friends: {}, in game: {}", SocialNetwork::Friends.size(),
                                           SocialNetwork::FriendsInGame.size()));
        for (const Ref<SocialAPI>& api : SocialNetwork::GetAPIs()) {
            gui::Label(NextLine(), fmt::format("    {}: {}", api->Name(), ToString(api->Status)));
        }
    }

    void ShowPosting() {
        const PostCallback report = WhileAlive(
            [this](bool success, const std::string& text) { _outcome = (success ? "Done: " : "Failed: ") + text; });
        if (gui::Button(NextLine(), "Post a picture")) {
            SocialNetwork::SaveWallPost(
                PicturePost{EncodePng(Texture::White()->Pixels()), "Vantorra", SocialNetwork::AppUrl()}, report);
        }
        if (gui::Button(NextLine(), "Post an empty picture")) SocialNetwork::SaveWallPost(PicturePost{}, report);
        if (gui::Button(NextLine(), "Post without a picture")) SocialNetwork::SaveWallPost(SocialNetworkPost{}, report);
        if (gui::Button(NextLine(), "Ask for user 3")) SocialNetwork::GetUser("3");
        gui::Label(NextLine(), _outcome);
    }

    void ShowUsers() {
        for (const auto& [id, user] : SocialNetwork::Users) {
            const Rect line = NextLine();
            const Asset<Texture> avatar = user->AvatarSmall();
            gui::DrawSprite({line.x, line.y, line.height, line.height}, avatar);
            gui::Label({line.x + kLine, line.y, line.width, line.height},
                       fmt::format("{} ({} px) {}", user->FullName(), avatar->Width(), id));
        }
    }

    Vec2 _cursor;
    std::string _outcome;
};

REGISTER_COMPONENT(SocialTestWindow);

}  // namespace
}  // namespace vantorra
