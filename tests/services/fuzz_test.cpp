// Every reader of outside input either takes a mutated input or refuses it in its own way.
#include <zip.h>

#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/temporary_folder.h"
#include "platform/device/bundle.h"
#include "protocol/encoding.h"
#include "protocol/messages.h"
#include "server/web/services.h"
#include "services/cloud/cloud_save_manager.h"
#include "services/promotion/cross_promo.h"
#include "support/fuzzer.h"
#include "support/scene_test.h"

namespace vantorra {
namespace {

using namespace protocol;
using FuzzTest = SceneTest;

std::string BundleOf(const std::string& folder, const std::string& path, const std::string& bytes) {
    const std::string file = folder + "/bundle.zip";
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    zip_file_add(archive, path.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
    zip_close(archive);
    return files::Read(file).value();
}

template <class Refusal>
void Try(const std::function<void()>& read) {
    try {
        read();
    } catch (const Refusal&) {
        return;
    }
}

TEST_F(FuzzTest, RoomMessages) {
    const ValueList values{1, 2.5F, "text", true, Vec3(1, 2, 3), math::kIdentity, std::int64_t{1} << 40, ValueList{{}}};
    const PlayerRecord player{1, "Ann", {{"TEAM", 1}, {"list", values}}};
    const RoomSettings room{.name = "Room", .properties = {{"prop", 2}}, .listedKeys = {"prop"}};
    const std::vector<std::string> samples{
        Encode({Hello{}}),
        Encode({CreateRoom{room, player}}),
        Encode({LobbyNews{{{.name = "Room"}}}}),
        Encode({RoomEntered{2, 1, room, {player}, {player}}}),
        Encode({Call{.name = "DamageMe", .arguments = values}}),
        Encode({Spawn{.templateName = "PlayerVehicle", .data = values}}),
        Encode({State{.views = {{10001, values}}}}),
    };
    Fuzz(samples, [](const std::string& bytes) {
        // The server passes on what it has understood, and the clients must understand that in turn.
        if (const std::optional<Message> message = Decode(bytes)) {
            EXPECT_TRUE(Decode(Encode(*message)));
        }
    });
}

TEST_F(FuzzTest, TableService) {
    const TemporaryFolder folder;
    server::Database database(folder.Path() + "/tables.sqlite");
    const server::Clock clock;
    const server::WebContext context{database, clock};
    server::Routes routes;
    AddTableService(routes, context);
    const auto ask = [&](const std::string& kind, std::string_view query, const std::string& arguments) {
        const server::WebRequest request{
            .parameters = {
                {"_table", "seasons"}, {"_request", kind}, {"_query", std::string(query)}, {"_arguments", arguments}}};
        Try<server::BadRequest>([&] { routes.get.at(std::string(kTableServicePath))(request); });
    };

    const std::string guid = NewPlayerGuid(context.keys.tag);
    const std::string row = json::Write(ValueTable{
        {"id", guid}, {"idMD5", Md5Hex(guid)}, {"nickname", "Ann"}, {"rank", "3"}, {"elo", "1000"}, {"season", "7"}});
    const std::string veiledRow = EncodeRow(json::Parse(row).AsTable(), context.keys.argument);
    Fuzz({row, veiledRow, "10,7", "7," + guid, guid + ",7"}, [&](const std::string& input) {
        const Value table = json::TryParse(input).value_or(Value());
        ask("set", "", table.Is(Value::Kind::Table) ? EncodeRow(table.AsTable(), context.keys.argument) : input);
        ask("get", "GET_ELO_LEADERBOARD_FOR_SEASON", input);
        ask("get", "GET_NEARBY_PLAYERS_IN_ELO_LEADERBOARD_FOR_SEASON", input);
        ask("get", "GET_POSITION_IN_ELO_LEADERBOARD_FOR_SEASON", input);
    });
}

TEST_F(FuzzTest, CloudSnapshot) {
    OpenWithPersistent();
    Step(2);
    Fuzz({CloudSaveManager::GrabJsonData()}, [this](const std::string& text) {
        Try<std::runtime_error>([&] { CloudSaveManager::LoadDataFromSnapshot(json::Parse(text).AsTable()); });
        Step();
        EXPECT_TRUE(json::TryParse(CloudSaveManager::GrabJsonData()));
        EXPECT_EQ(ClaimFaults(), 0);
    });
}

TEST_F(FuzzTest, PromotionDocument) {
    Fuzz({files::Read(files::ContentFolder() + "/documents/cross.xml").value()},
         [](const std::string& text) { Try<ParseError>([&] { CrossPromoCfg::LoadCfg(text); }); });
}

// The archive's sums would stop nearly every mutation, so an input is also tried as a file in a sound archive.
TEST_F(FuzzTest, Bundles) {
    const TemporaryFolder folder;
    const std::string yaml = "Lamp: {position: [0, 2, 0], children: {Bulb: {tag: \"a\", scale: 2}}}\n";
    Fuzz({yaml, BundleOf(folder.Path(), "templates/lamp.yaml", yaml)}, [&](const std::string& bytes) {
        Try<Error>([&] { device::Bundle::Open(bytes); });
        Try<Error>([&] { device::Bundle::Open(BundleOf(folder.Path(), "templates/lamp.yaml", bytes)); });
    });
}

}  // namespace
}  // namespace vantorra
