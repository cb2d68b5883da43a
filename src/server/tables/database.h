#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/value.h"

namespace vantorra::server {

// The back end's tables, in SQLite or PostgreSQL behind the same statements. Each "?" of a statement is bound to the
// next value, an integer or a text. Any thread may call; a failure raises std::runtime_error, whose text holds no
// value.
class Database {
public:
    // Every column comes back as text, and NULL as the empty text.
    using Row = std::vector<std::string>;

    // A connection string that starts with "postgresql://" or "postgres://", or else the path of a SQLite file.
    explicit Database(const std::string& location);
    ~Database();

    // Returns how many rows it changed.
    std::int64_t Execute(std::string_view sql, const ValueList& values = {});
    std::vector<Row> Query(std::string_view sql, int columns, const ValueList& values = {});
    // The statements that `work` runs on this thread take effect all or, when it raises, not at all. One transaction
    // inside another is part of it.
    void Transaction(const std::function<void()>& work);

private:
    struct Connections;

    std::unique_ptr<Connections> _connections;
};

// A location as a log may show it: which kind of database, and where, with any password of a connection string
// replaced by "***".
std::string DescribeLocation(std::string_view location);

}  // namespace vantorra::server
