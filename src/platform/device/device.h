#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/list.h"

// What a phone or a page would supply, in its desktop form. Results arrive on a later frame.
namespace vantorra::device {

// `serverName` tells the accounts of several servers apart. Unless `isInteractive`, nothing opens outside the game.
void Start(std::string serverName, bool isInteractive);
// Delivers the results that have come. The frame loop calls it.
void Pump();
void Stop();

// Editor mode, which only a developer scene switches on.
bool IsEditor();
void SetEditor(bool isEditor);
// Tells this machine from others without giving away anything about it.
std::string UniqueId();

void KeepScreenAwake(bool awake);
// A plain message window of the system's, for when the game's own interface cannot be relied on.
void ShowAlert(const std::string& message);

// The maker's site, which is the game's server, ending in a slash.
std::string SiteRoot();
bool IsWebAddress(std::string_view address);
// Hands an http or https address to the desktop's opener. One that starts with "/" is a page of the maker's site.
// False when the address is refused or no opener can be started. When no opener can be started, or the one started
// ends with a failure, `whenNotOpened` runs on a later frame with the full address, for the player to open it by hand.
bool OpenAddress(std::string_view address, std::function<void(const std::string& address)> whenNotOpened = {});

// Saves a PNG or JPEG picture to the user's pictures folder with its caption in a text file beside it, and then tells
// where; the empty text when it could not.
void SharePicture(std::string bytes, std::string_view caption, std::function<void(const std::string& path)> done = {});

// The ids of the desktop entries of the XDG folders.
List<std::string> InstalledPackages();
void AskOwnPackageName(std::function<void(const std::string&)> done);

}  // namespace vantorra::device
