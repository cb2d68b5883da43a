#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/asset.h"

namespace vantorra {

// A recording. In content it is an asset's name. The file is only read when the sound is first needed.
class Sound {
public:
    struct Recording {
        int sampleRate = 0;
        int channels = 0;
        std::vector<int16_t> samples;
    };

    // Empty for an unknown name.
    static Asset<Sound> Find(std::string_view name);
    static Asset<Sound> Load(const content::Node& node);
    static Asset<Sound> Create(std::string name, Recording recording);

    const std::string& Name() const { return _name; }
    // In seconds.
    float Length() const;
    const Recording& GetRecording() const;

private:
    std::string _name;
    mutable std::string _unreadFile;
    mutable Recording _recording;
};

}  // namespace vantorra
