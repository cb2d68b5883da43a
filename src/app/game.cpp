/*
 * Builds one run of the game from its options, plays it frame by frame and takes it down again.
 * The constructor fills the optional parts one after another, because later ones lean on earlier
 * ones: the store, the log and the private server all use the data folder settled first. Step then
 * leads one frame through input, network, physics, interface, callbacks and drawing. Which parts
 * exist depends on the display, so Step asks for graphics and mixer before it uses them.
 */
#include "app/game.h"

#include <cstdio>
#include <random>

#include "app/network.h"
#include "menu/windows/pop_up_message.h"
#include "platform/audio/mixer.h"
#include "platform/base/date_time.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/temporary_folder.h"
#include "platform/content/library.h"
#include "platform/device/device.h"
#include "platform/input/feed.h"
#include "platform/math/random.h"
#include "platform/physics/physics.h"
#include "platform/render/graphics.h"
#include "platform/render/screen.h"
#include "platform/scene/frame.h"
#include "platform/store/store_file.h"
#include "platform/text/localization.h"
#include "platform/ui/system.h"

namespace vantorra {
namespace {

void TellPlayer(const std::string& problem) {
    log::Error(problem);
    std::fprintf(stderr, "error: %s\n", problem.c_str());
    device::ShowAlert(problem);
}

// In the game's own window, since the game is running by then.
void TellOfUntrustedServer(const Network::Untrusted& server) {
    log::Error(server.problem);
    std::fprintf(stderr, "error: %s\n", server.problem.c_str());
    PopUpMessage::ShowAcrossScenes(text::Translate("startup/untrusted_title"),
                                   text::Translate("startup/untrusted_text", server.address, server.reason),
                                   text::Translate("message/ok"));
}

}  // namespace

// In the order in which they start; they stop in reverse.
struct Game::Parts {
    // First, so that it outlives the store and the private server, whose files may lie in it.
    std::optional<TemporaryFolder> scratch;
    std::optional<store::StoreFile> store;
    std::optional<Network> network;
    std::optional<Graphics> graphics;
    std::optional<Mixer> mixer;
};

Game::Game(Options options) : _options(std::move(options)), _parts(std::make_unique<Parts>()) {
    device::Start(_options.server.empty() ? "private" : _options.server, _options.display == Display::Window);
    // The new path goes back into the options, where Network finds it for its private server.
    if (_options.dataFolder.empty()) _options.dataFolder = _parts->scratch.emplace().Path();
    _parts->store.emplace(_options.dataFolder, TellPlayer);
    files::SetDataFolder(_options.dataFolder);
    log::OpenFile(_options.dataFolder + "/vantorra.log");
    _parts->network.emplace(_options, TellOfUntrustedServer);

    application::SetDevice(_options.device);
    Random() = RandomSource(_options.seed ? *_options.seed : std::random_device()());
    Screen::SetSize(_options.width, _options.height);
    Screen::SetFullScreen(_options.fullScreen);
    // Window and SteppedWindow pass false here, Offscreen passes true, and None builds no
    // graphics.
    if (_options.display != Display::None) _parts->graphics.emplace(_options.display == Display::Offscreen, ui::Draw);
    if (_options.display == Display::Window) _parts->mixer.emplace(Mixer::Output::Device);
    input::SetPhoneEmulation(application::IsMobile());
}

Game::~Game() {
    // This body runs before _parts is destroyed, so the frame system shuts down while store,
    // network and graphics still exist.
    frame::Shutdown();
    device::Stop();
}

void Game::OpenFirstScene() {
    frame::OpenFirstScene(_options.scene.empty() ? content::SceneNames().front() : _options.scene, true);
}

void Game::Step(float realSeconds) {
    const bool hasWindow = _options.display == Display::Window;
    // Here the date moves by the length of the step: 60 steps of 1/60 second add one second,
    // however long they really took.
    if (!hasWindow) DateTime::Advance(Duration::FromSeconds(realSeconds));
    if (_parts->graphics) _parts->graphics->BeginFrame();
    if (hasWindow && !input::PumpWindowEvents(Vec2(Screen::Width(), Screen::Height()))) application::Quit();
    // A script plays this window, and only the window's own changes count.
    if (_options.display == Display::SteppedWindow) input::DiscardWindowEvents();
    input::BeginFrame(realSeconds);

    frame::Begin(realSeconds);
    _parts->network->Dispatch();
    device::Pump();
    frame::RunPhysicsSteps(physics::Step);
    ui::DispatchEvents();
    frame::RunCallbacks();
    ui::RunGuiPass();
    if (_parts->mixer) _parts->mixer->Update();
    if (_parts->graphics) _parts->graphics->DrawFrame();
    frame::End();
    // Comes after the callbacks and the interface, so that one commit covers what both changed in
    // this frame.
    _parts->store->Commit();
}

}  // namespace vantorra
