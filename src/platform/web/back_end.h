#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "protocol/address.h"

namespace vantorra::web {

// The game's server: the one named by --server, or the private one inside this process.
const protocol::Address& Server();
void SetServer(protocol::Address address);
// A path such as "/cross.xml" becomes its full address on the game's server; any other text stays as it is.
std::string ServerUrl(std::string_view pathOrUrl);

// Finishes the requests, time queries and probes whose answers have come. The frame loop calls it.
void Pump();
// For runs whose frames outrun real time: Pump then waits for everything that is under way.
void SetLockstep(bool lockstep);
// Gives what is under way a moment to get out, and drops the rest. For quitting.
void Drain();

// Called from Pump, once for each server set, when an exchange with it has failed because this machine does not trust
// the certificate of its web back end. The reason is the TLS library's ("self-signed certificate").
void OnUntrustedServer(std::function<void(const std::string& reason)> call);

}  // namespace vantorra::web
