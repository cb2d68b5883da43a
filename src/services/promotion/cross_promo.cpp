/*
 * Turns the cross-promotion XML into plain records and answers lookups on them. LoadCfg checks the
 * root, reads its games with their language entries, and keeps the result as the shared instance.
 */
#include "services/promotion/cross_promo.h"

#include "platform/base/strings.h"
#include "platform/base/xml.h"

namespace vantorra {
namespace {

bool ReadFlag(const xml::Element& element) {
    const std::string_view text = strings::Trim(element.text);
    // An element without a name is false before its text is looked at. "0" and "1" are settled
    // here, and ParseBool gets the rest.
    if (element.name.empty() || text == "0") return false;
    return text == "1" || strings::ParseBool(text);
}

promotion::Lang ReadLang(const xml::Element& lang) {
    return {lang["LangId"].text,
            lang["Name"].text,
            lang["Text"].text,
            lang["PicturePortraitURL"].text,
            lang["PictureLandscapeURL"].text,
            lang["IconURL"].text};
}

promotion::Game ReadGame(const xml::Element& element) {
    promotion::Game game{
        .BundleId = element["BundleId"].text,
        .PlayMarketId = element["PlayMarketId"].text,
        .IOSMarketId = element["IOSMarketId"].text,
        .AmazonMarketId = element["AmazonMarketId"].text,
        .ForceUpdateVersion = element["ForceUpdateVersion"].text,
        .LatestVersion = element["LatestVersion"].text,
        .Featured = ReadFlag(element["Featured"]),
        .Enabled = ReadFlag(element["Enabled"]),
        .ShowIcon = ReadFlag(element["ShowIcon"]),
    };
    for (const xml::Element& lang : element["Langs"].children) {
        if (lang.name == "Lang") game.Lang.Add(ReadLang(lang));
    }
    return game;
}

}  // namespace

bool promotion::Game::HasPlainId() const {
    // The parameter is unsigned because std::isalnum is undefined for negative values. "com.a-b_1"
    // passes, while "a/b" and an empty id do not.
    const auto isPlain = [](unsigned char letter) {
        return std::isalnum(letter) != 0 || letter == '.' || letter == '_' || letter == '-';
    };
    return !BundleId.empty() && std::all_of(BundleId.begin(), BundleId.end(), isPlain);
}

const promotion::Lang* promotion::Game::FindLang(std::string_view language) const {
    const promotion::Lang* found = nullptr;
    for (const promotion::Lang& lang : Lang) {
        // Only the entry's side is lowered, so callers must pass lower case. The search goes on
        // after a match, because "EN" and "en" together must raise the error.
        if (strings::LowerAscii(lang.LangId) != language) continue;
        if (found != nullptr) throw Error(BundleId + " has two entries of one language");
        found = &lang;
    }
    return found;
}

const CrossPromo& CrossPromoCfg::LoadCfg(std::string_view text) {
    xml::Element root = xml::Parse(text);
    if (root.name != "CrossPromo" || root.attributes["xmlns"] != "TW")
        throw ParseError("not a cross-promotion document");
    // The document is built locally and stored last, so an exception on the way leaves the earlier
    // instance in place.
    CrossPromo document;
    for (const xml::Element& game : root["Games"].children) {
        if (game.name == "Game") document.Game.Add(ReadGame(game));
    }
    return _instance.emplace(std::move(document));
}

}  // namespace vantorra
