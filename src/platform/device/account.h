#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "protocol/value.h"

// The player's account on the back end. It is made at the first sign-in, and its token is a user-only file beside the
// settings store: whoever has that file has the account.
namespace vantorra::device::account {

struct Reply {
    // 0 when the back end did not answer in time.
    int status = 0;
    // Empty on success.
    std::string error;
    ValueTable body;
};

void SignIn(std::function<void(const Reply&)> done);
// Posts a JSON object to one of the account's services.
void Call(std::string_view path, const ValueTable& arguments, std::function<void(const Reply&)> done);

}  // namespace vantorra::device::account
