#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/list.h"
#include "platform/content/asset.h"

namespace vantorra {
class Texture;

// The records of the cross-promotion document.
namespace promotion {

struct Lang {
    std::string LangId;
    std::string Name;
    std::string Text;
    std::string PicturePortraitURL;
    std::string PictureLandscapeURL;
    std::string IconURL;
};

struct Game {
    std::string BundleId;
    std::string PlayMarketId;
    std::string IOSMarketId;
    std::string AmazonMarketId;
    std::string ForceUpdateVersion;
    std::string LatestVersion;
    bool Featured = false;
    bool Enabled = false;
    bool ShowIcon = false;
    List<promotion::Lang> Lang;

    // The id goes into file names, so only a game with a plain one is promoted.
    bool HasPlainId() const;
    // Null when there is none. Two entries of one language are an error.
    const promotion::Lang* FindLang(std::string_view language) const;
};

}  // namespace promotion

struct CrossPromo {
    List<promotion::Game> Game;
};

class CrossPromoCfg {
public:
    // Raises ParseError for a malformed document.
    static const CrossPromo& LoadCfg(std::string_view text);
    static const std::optional<CrossPromo>& GetInstance() { return _instance; }

private:
    static inline std::optional<CrossPromo> _instance;
};

// A promotion that has been chosen. Its pictures arrive later.
struct Promo {
    std::string Name;
    std::string Text;
    std::string PlayMarketId;
    std::string IOSMarketId;
    std::string AmazonMarketId;
    std::string BundleId;
    bool ShowIcon = false;
    Asset<vantorra::Texture> Texture;
    Asset<vantorra::Texture> Icon;

    bool IsLoaded() const { return !Name.empty() && Texture; }
};

}  // namespace vantorra
