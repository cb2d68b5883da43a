#pragma once

#include <string>

namespace vantorra {

// A new, empty folder that is removed with all it holds when this goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

}  // namespace vantorra
