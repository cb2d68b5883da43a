/*
 * Runs a save client's start-up step: a routine waits for the player's inventory, calls BeginStep,
 * and EndStep marks the step as done.
 */
#include "services/cloud/save_client.h"

#include "platform/scene/type.h"
#include "profile/player_inventory.h"

namespace vantorra {
namespace {

constexpr float kInventoryPollSeconds = 0.1F;

}  // namespace

void SaveClient::Describe(Type<SaveClient>& type) {
    DESCRIBE_OPERATIONS(ManualStartInit, ManualSkipInit, CreateNewSnapshot);
    DESCRIBE_PROPERTIES(doneAction, Synchronized, debugIndex);
}

void SaveClient::ManualStartInit() {
    StartRoutine(Init());
}

void SaveClient::Reopen() {
    // Routines stop before the flags are reset, so a step still under way cannot set them again.
    StopAllRoutines();
    doneAction = false;
    Synchronized = false;
    debugIndex = kCreated;
}

void SaveClient::EndStep() {
    debugIndex = kEnded;
    doneAction = true;
}

Routine SaveClient::Init() {
    while (!PlayerInventory::Instance || !PlayerInventory::Instance->IsReady) {
        co_await Seconds(kInventoryPollSeconds);
    }
    try {
        BeginStep();
    } catch (const std::exception& error) {
        // A BeginStep that throws still sets doneAction here.
        log::Error(error.what());
        EndStep();
    }
}

}  // namespace vantorra
