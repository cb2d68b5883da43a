#pragma once

#include <string>

// What back_end.cpp drives once a frame. Private to this folder.
namespace vantorra::web {

// Each finishes what has been answered, after waiting up to that long for an answer, and tells whether more is to come.
bool AdvanceRequests(int patienceMilliseconds);
bool AdvanceTimeQueries(int patienceMilliseconds);
void CancelRequests();
void AdvanceReachability();
void ForgetReachability();
// An exchange with the game's server ended because this machine does not trust its certificate, for that reason.
void NoteUntrustedServer(std::string reason);

}  // namespace vantorra::web
