#pragma once

#include <map>
#include <string>

#include "protocol/value.h"

namespace vantorra::relay {

// One client's copy of a table that several clients write. Its own writes show at once. Until the server has confirmed
// them, others' writes to the same keys are older in the server's order and are passed over, so all copies end equal.
class SharedTable {
public:
    const ValueTable& Values() const { return _values; }

    void WriteLocally(const ValueTable& changes);
    // Notes that these changes are on their way to the server.
    void Await(const ValueTable& changes);
    void Confirm(const ValueTable& changes);
    // Applies another client's write and returns the part of it that took effect.
    ValueTable Receive(const ValueTable& changes);
    void ForgetUnconfirmed() { _unconfirmed.clear(); }

private:
    ValueTable _values;
    std::map<std::string, int> _unconfirmed;
};

}  // namespace vantorra::relay
